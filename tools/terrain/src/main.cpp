// terrain_gen: writes one terrain pack from a site definition.
//
//   terrain_gen SITE.json OUT_DIR [--los-copy FILE] [--hillshade FILE.png] [--report]
//               [--heights WxH] [--texture WxH] [--quality N] [--no-texture]

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "pack.hpp"
#include "texture.hpp"

namespace {

// Splits at the first 'x', so "1024x768" gives {1024, 768}. std::stoi throws on non-numeric parts,
// and main reports that as an error.
terrain::Size parse_size(const std::string& text) {
  const auto x = text.find('x');
  if (x == std::string::npos) throw std::runtime_error("size must be WxH: " + text);
  return {std::stoi(text.substr(0, x)), std::stoi(text.substr(x + 1))};
}

// Exit status 2 marks a bad command line, apart from the 1 returned when the run itself fails.
int usage() {
  std::cerr << "usage: terrain_gen SITE.json OUT_DIR [--los-copy FILE] [--hillshade FILE.png] [--report]\n"
               "                   [--heights WxH] [--texture WxH] [--quality N] [--no-texture]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The site file and the output directory are required positional arguments. Everything after
  // them is optional.
  if (argc < 3) return usage();
  try {
    const terrain::Site site = terrain::load_site(argv[1]);
    const std::filesystem::path out = argv[2];
    terrain::PackOptions opt;
    std::string los_copy, hillshade;
    bool report = false;
    for (int i = 3; i < argc; ++i) {
      const std::string a = argv[i];
      // Returns the argument after the current option and moves i past it. It throws when the
      // option is the last argument.
      auto next = [&]() -> std::string {
        if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
        return argv[++i];
      };
      if (a == "--los-copy") los_copy = next();
      else if (a == "--hillshade") hillshade = next();
      else if (a == "--report") report = true;
      else if (a == "--heights") opt.heights = parse_size(next());
      else if (a == "--texture") opt.texture = parse_size(next());
      else if (a == "--quality") opt.jpeg_quality = std::stoi(next());
      else if (a == "--no-texture") opt.with_texture = false;
      else return usage();
    }
    const terrain::Pack pack = terrain::build_pack(site, opt);
    terrain::write_pack(pack, out);
    // The copy comes from the in-memory pack, so it matches the written los_facts.json byte for
    // byte. That file exists only for sites with authoring data.
    if (!los_copy.empty()) {
      const auto it = pack.files.find("los_facts.json");
      if (it == pack.files.end()) throw std::runtime_error(site.id + " has no line-of-sight facts to copy");
      terrain::write_file(los_copy, it->second);
    }
    if (!hillshade.empty()) {
      const auto& g = pack.relief.grid;
      // The hillshade uses the relief grid decoded from the 16-bit samples, i.e. the heights as
      // stored in heights.png.
      terrain::write_file(hillshade, terrain::encode_png_gray8(g.w, g.h, terrain::hillshade_gray(g)));
    }
    for (const auto& [name, bytes] : pack.files) std::printf("%-36s %10zu bytes\n", (out / name).c_str(), bytes.size());
    if (report) {
      // design_surface is rebuilt at the relief grid's size (or the site default if that grid is
      // empty), before range fitting and pinning. So these extremes are the designed ones, not the
      // stored ones.
      const auto d = terrain::design_surface(site, pack.relief.grid.w > 0 ? terrain::Size{pack.relief.grid.w, pack.relief.grid.h} : site.heights_size);
      const auto [lo, hi] = std::minmax_element(d.z.begin(), d.z.end());
      // A flat index i maps to column i % w and row i / w.
      const auto ilo = std::size_t(lo - d.z.begin()), ihi = std::size_t(hi - d.z.begin());
      std::printf("designed surface: lowest %.2f at (%.0f, %.0f), highest %.2f at (%.0f, %.0f)\n", *lo, d.x_of(int(ilo % d.w)),
                  d.y_of(int(ilo / d.w)), *hi, d.x_of(int(ihi % d.w)), d.y_of(int(ihi / d.w)));
      std::printf("named heights (target, designed, achieved):\n");
      for (const auto& a : pack.relief.anchors)
        std::printf("  %-26s %9.2f %9.2f %9.2f\n", a.place.c_str(), a.target_m, a.designed_m, a.achieved_m);
    }
  } catch (const std::exception& e) {
    std::cerr << "terrain_gen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
