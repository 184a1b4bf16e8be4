#include "asset_pack.h"

#include <brotli/encode.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string_view>

namespace varnok::desktop {

namespace {

// Formats that are compressed already gain nothing from brotli's slow high levels; storing them at
// a low level keeps the build quick when terrain imagery and fonts run to many megabytes.
constexpr std::array<std::string_view, 9> PRECOMPRESSED{".png",   ".jpg", ".jpeg", ".webp", ".woff",
                                                        ".woff2", ".gz",  ".br",   ".zip"};
constexpr int PRECOMPRESSED_QUALITY = 1;
// Measured on the interface's 1.2 MB of scripts and styles: level 5 packs them in about 0.2 s to
// within 15 % of level 11's size, which needs about 6 s; decompression speed is the same either
// way.
constexpr int TEXT_QUALITY = 5;

int quality_for(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::ranges::find(PRECOMPRESSED, extension) != PRECOMPRESSED.end() ? PRECOMPRESSED_QUALITY
                                                                            : TEXT_QUALITY;
}

std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw std::runtime_error("cannot read " + file.string());
  return bytes;
}

std::string compress(const std::string& bytes, int quality, const std::filesystem::path& file) {
  std::string out(BrotliEncoderMaxCompressedSize(bytes.size()), '\0');
  std::size_t encoded = out.size();
  const bool ok =
      BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                            reinterpret_cast<const std::uint8_t*>(bytes.data()), &encoded,
                            reinterpret_cast<std::uint8_t*>(out.data()));
  if (!ok) throw std::runtime_error("cannot compress " + file.string());
  out.resize(encoded);
  return out;
}

// Every byte outside a small safe set is written as an octal escape, so any file name becomes a
// valid C++ string literal.
std::string cpp_literal(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || std::string_view("/._-+@~ ").find(c) != std::string_view::npos) {
      out += c;
    } else {
      constexpr std::string_view DIGITS = "01234567";
      out += '\\';
      out += DIGITS[(byte >> 6) & 7];
      out += DIGITS[(byte >> 3) & 7];
      out += DIGITS[byte & 7];
    }
  }
  out += '"';
  return out;
}

}  // namespace

PackedAssets pack_directory(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    throw std::runtime_error("not a folder: " + folder.string());
  }
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
    if (item.is_regular_file()) files.push_back(item.path());
  }

  PackedAssets packed;
  for (const auto& file : files) {
    packed.entries.push_back({"/" + file.lexically_relative(folder).generic_string(), 0, 0, 0});
  }
  std::vector<std::size_t> order(files.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::ranges::sort(order, {}, [&](std::size_t i) { return packed.entries[i].path; });

  std::vector<PackedEntry> sorted;
  sorted.reserve(order.size());
  for (const std::size_t i : order) {
    const std::string bytes = read_file(files[i]);
    const std::string compressed = compress(bytes, quality_for(files[i]), files[i]);
    sorted.push_back({packed.entries[i].path, packed.blob.size(), compressed.size(), bytes.size()});
    packed.blob += compressed;
  }
  packed.entries = std::move(sorted);
  return packed;
}

void write_index(const PackedAssets& assets, std::ostream& out) {
  for (const auto& entry : assets.entries) {
    out << "{" << cpp_literal(entry.path) << ", " << entry.offset << "u, " << entry.compressed_size
        << "u, " << entry.size << "u},\n";
  }
}

}  // namespace varnok::desktop
