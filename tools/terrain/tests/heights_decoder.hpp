// The interface's reading of heights.png, restated for the checks: walk the chunks without
// verifying signature or checksums, insist on 16-bit greyscale, inflate the IDAT stream, undo the
// row filters with 2 bytes per pixel, read big-endian samples, map them onto the metadata's
// elevation range and flip the rows so that row 0 is the south edge.
#pragma once

#include <cstdint>
#include <vector>

namespace terrain_test {

struct DecodedGrid {
  int cols = 0;
  int rows = 0;
  double min_elev = 0;
  double max_elev = 0;
  std::vector<float> data;             // metres, row 0 south
  std::vector<std::uint16_t> samples;  // raw values, row 0 south
  double at(int c, int r_from_south) const { return data[std::size_t(r_from_south) * cols + c]; }
};

DecodedGrid decode_heights(const std::vector<std::uint8_t>& png, double min_m, double max_m);

}  // namespace terrain_test
