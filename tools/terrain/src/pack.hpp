// Assembles a terrain pack's files from a site definition.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "image_io.hpp"
#include "relief.hpp"
#include "site.hpp"

namespace terrain {

struct PackOptions {
  Size heights;           // zero: the site's heights_size
  Size texture;           // zero: the site's texture_size
  int jpeg_quality = 0;   // zero: the site's choice
  bool with_texture = true;
  bool with_viewsheds = true;
};

struct Pack {
  Relief relief;
  std::map<std::string, Bytes> files;  // path inside the pack directory -> contents
};

Pack build_pack(const Site& site, const PackOptions& options);

// Writes every file of the pack under dir, replacing what was there.
void write_pack(const Pack& pack, const std::filesystem::path& dir);

// JSON texts, exposed for the checks.
std::string meta_json(const Site& site, Size heights);
std::string los_facts_json(const Site& site, const HeightGrid& grid);
std::string map_terrain_json(const Site& site, const HeightGrid& grid);

constexpr const char* kImageryAttribution = "Synthetic rendering (tools/terrain)";
constexpr const char* kElevationAttribution = "Synthetic relief modelled on published maps — not survey data";

}  // namespace terrain
