// Ground images (texture.jpg): a shaded-relief rendering or a synthetic aerial view drawn from the
// height grid and the site's named places.
#pragma once

#include <cstdint>
#include <vector>

#include "geom.hpp"
#include "site.hpp"

namespace terrain {

struct RgbImage {
  int w = 0;
  int h = 0;
  std::vector<std::uint8_t> rgb;  // packed, row 0 north
};

RgbImage render_texture(const Site& site, const HeightGrid& grid, Size size);

// Plain hillshade of a grid (one pixel per sample), for looking at the relief itself.
std::vector<std::uint8_t> hillshade_gray(const HeightGrid& grid);

}  // namespace terrain
