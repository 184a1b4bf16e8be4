/*
 * Decodes a heights.png into an elevation grid for tests. It walks the PNG chunks, keeps the IHDR
 * size and format, gathers all IDAT bytes, inflates them with zlib, undoes each row's filter and
 * maps every 16-bit sample linearly onto [min_m, max_m]. Rows are stored flipped so that grid row
 * 0 is the southernmost image row. Anything other than 16-bit grayscale throws.
 */
#include "heights_decoder.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace terrain_test {

namespace {

// Returns 0 when fewer than four bytes remain, so a truncated chunk header yields length 0 instead
// of an out-of-range read.
std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  if (at + 4 > b.size()) return 0;
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

std::vector<std::uint8_t> inflate_all(const std::vector<std::uint8_t>& in) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) throw std::runtime_error("inflateInit failed");
  std::vector<std::uint8_t> out;
  std::uint8_t buf[65536];
  zs.next_in = const_cast<Bytef*>(in.data());
  zs.avail_in = uInt(in.size());
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    zs.next_out = buf;
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      inflateEnd(&zs);
      throw std::runtime_error("corrupt zlib stream");
    }
    out.insert(out.end(), buf, buf + (sizeof buf - zs.avail_out));
    // With input used up and output space left over, inflate has nothing more to give; this
    // returns what was decoded rather than looping on a stream without its end marker.
    if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) break;
  }
  inflateEnd(&zs);
  return out;
}

// PNG Paeth predictor: returns whichever of a, b, c is nearest to a+b-c, with ties going to a,
// then b.
int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

DecodedGrid decode_heights(const std::vector<std::uint8_t>& png, double min_m, double max_m) {
  std::uint32_t width = 0, height = 0;
  int bit_depth = 0, colour_type = 0;
  std::vector<std::uint8_t> idat;
  // Starts after the 8-byte signature; each chunk is a length, a type, the data, then a 4-byte CRC
  // that is skipped.
  for (std::size_t at = 8; at + 8 <= png.size();) {
    const std::uint32_t len = be32(png, at);
    const std::string type(png.begin() + long(at) + 4, png.begin() + long(at) + 8);
    const std::size_t data = at + 8;
    // A chunk claiming more bytes than remain ends the walk.
    if (data + len > png.size()) break;
    if (type == "IHDR" && len >= 13) {
      width = be32(png, data);
      height = be32(png, data + 4);
      bit_depth = png[data + 8];
      colour_type = png[data + 9];
    } else if (type == "IDAT") {
      idat.insert(idat.end(), png.begin() + long(data), png.begin() + long(data + len));
    } else if (type == "IEND") {
      break;
    }
    at = data + len + 4;
  }
  if (colour_type != 0 || bit_depth != 16)
    throw std::runtime_error("heights.png must be 16-bit grayscale (got colorType " + std::to_string(colour_type) + ", bitDepth " +
                             std::to_string(bit_depth) + ")");
  const std::vector<std::uint8_t> raw = inflate_all(idat);
  const std::size_t stride = std::size_t(width) * 2;
  // Each row is one filter byte plus width*2 sample bytes; for example, width 3 needs 7 bytes per
  // row.
  if (raw.size() < (stride + 1) * height) throw std::runtime_error("heights.png image data is short");

  std::vector<std::uint8_t> cur(stride), prev(stride, 0);
  DecodedGrid g;
  g.cols = int(width);
  g.rows = int(height);
  g.data.resize(std::size_t(width) * height);
  g.samples.resize(g.data.size());
  for (std::uint32_t r = 0; r < height; ++r) {
    const std::uint8_t* row = raw.data() + r * (stride + 1);
    const int filter = row[0];
    for (std::size_t i = 0; i < stride; ++i) {
      const int x = row[1 + i];
      // Neighbours sit two bytes back because each pixel is two bytes; on the first row prev is
      // all zeros.
      const int left = i >= 2 ? cur[i - 2] : 0, up = prev[i], ul = i >= 2 ? prev[i - 2] : 0;
      int v = x;
      if (filter == 1) v = x + left;
      else if (filter == 2) v = x + up;
      else if (filter == 3) v = x + (left + up) / 2;
      else if (filter == 4) v = x + paeth(left, up, ul);
      // Filters add modulo 256; filter 0 and unknown values keep the byte as read.
      cur[i] = std::uint8_t(v & 0xff);
    }
    // Image row 0 is north, so with height 4, image row 0 lands in grid row 3.
    const std::uint32_t south_row = height - 1 - r;
    for (std::uint32_t c = 0; c < width; ++c) {
      const std::uint16_t s = std::uint16_t(cur[2 * c] << 8 | cur[2 * c + 1]);
      g.samples[std::size_t(south_row) * width + c] = s;
      // Sample 0 maps to min_m and 65535 maps to max_m.
      g.data[std::size_t(south_row) * width + c] = float(min_m + s / 65535.0 * (max_m - min_m));
    }
    // The row just decoded becomes the up neighbour for the next row.
    std::swap(cur, prev);
  }
  const auto [lo, hi] = std::minmax_element(g.data.begin(), g.data.end());
  g.min_elev = *lo;
  g.max_elev = *hi;
  return g;
}

}  // namespace terrain_test
