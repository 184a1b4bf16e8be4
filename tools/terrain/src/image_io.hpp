// PNG and JPEG encoding into memory, so packs can be compared byte for byte before they are written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace terrain {

using Bytes = std::vector<std::uint8_t>;

// 16-bit greyscale PNG (colour type 0, bit depth 16, not interlaced), row 0 first.
Bytes encode_png_gray16(int w, int h, const std::vector<std::uint16_t>& samples);
// 8-bit greyscale PNG.
Bytes encode_png_gray8(int w, int h, const std::vector<std::uint8_t>& samples);
// Baseline colour JPEG from packed RGB rows, row 0 first.
Bytes encode_jpeg_rgb(int w, int h, const std::vector<std::uint8_t>& rgb, int quality);

// Greyscale PNG of 8 or 16 bits, decoded with libpng (for checks of the quality images).
std::vector<std::uint16_t> decode_png_gray(const Bytes& data, int& w, int& h, int& bit_depth);

struct JpegInfo {
  int w = 0;
  int h = 0;
  int components = 0;
  bool progressive = false;
};
JpegInfo read_jpeg_info(const Bytes& data);
// Full decode to packed RGB (used by checks and previews).
std::vector<std::uint8_t> decode_jpeg_rgb(const Bytes& data, int& w, int& h);

Bytes read_file(const std::filesystem::path& p);
void write_file(const std::filesystem::path& p, const Bytes& data);
void write_text(const std::filesystem::path& p, const std::string& text);

}  // namespace terrain
