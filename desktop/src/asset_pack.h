// Build-time side of the asset table: compresses every file of a folder with brotli into one blob
// plus an index, and writes the index as C++ source that the shell compiles in (the blob itself is
// linked with an assembler `.incbin`, so rebuilding with many megabytes of fonts and terrain stays
// quick).
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace varnok::desktop {

struct PackedEntry {
  std::string path;  // "/" + path relative to the packed folder, with "/" separators
  std::size_t offset = 0;
  std::size_t compressed_size = 0;
  std::size_t size = 0;
};

struct PackedAssets {
  std::vector<PackedEntry> entries;  // sorted by path
  std::string blob;                  // the compressed data of all entries, back to back
};

// Compresses every regular file below `folder` (recursively).
// Throws std::runtime_error if the folder cannot be read or a file cannot be compressed.
PackedAssets pack_directory(const std::filesystem::path& folder);

// Writes the index as the body of a C++ brace initialiser of AssetEntry values, one per line.
void write_index(const PackedAssets& assets, std::ostream& out);

}  // namespace varnok::desktop
