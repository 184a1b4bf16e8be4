#include "asset_table.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <utility>

namespace varnok::desktop {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 19> CONTENT_TYPES{{
    {"html", "text/html; charset=utf-8"},
    {"htm", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"webp", "image/webp"},
    {"ico", "image/x-icon"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},
    {"otf", "font/otf"},
    {"wasm", "application/wasm"},
    {"txt", "text/plain; charset=utf-8"},
}};

constexpr std::string_view FALLBACK_TYPE = "application/octet-stream";
constexpr std::string_view INDEX_PATH = "/index.html";

std::string lower(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

std::string_view content_type_for(std::string_view path) {
  const auto slash = path.rfind('/');
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return FALLBACK_TYPE;
  const std::string extension = lower(name.substr(dot + 1));
  for (const auto& [ext, type] : CONTENT_TYPES) {
    if (ext == extension) return type;
  }
  return FALLBACK_TYPE;
}

AssetTable::AssetTable(std::span<const AssetEntry> entries, std::span<const std::byte> blob)
    : entries_(entries), blob_(blob) {}

const AssetEntry* AssetTable::find(std::string_view path) const {
  const auto it = std::ranges::lower_bound(entries_, path, {}, &AssetEntry::path);
  if (it == entries_.end() || it->path != path) return nullptr;
  return &*it;
}

const AssetEntry* AssetTable::lookup(std::string_view request_path) const {
  std::string path(request_path);
  if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
  if (const auto* hit = find(path)) return hit;
  if (const auto* hit = find(path + ".html")) return hit;
  // "/docs/" and "/docs" both name the folder whose index page is "/docs/index.html".
  std::string folder = path;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  if (const auto* hit = find(folder + "/index.html")) return hit;
  return find(INDEX_PATH);
}

std::optional<Asset> AssetTable::load(std::string_view request_path) const {
  const auto* entry = lookup(request_path);
  if (entry == nullptr) return std::nullopt;
  return Asset{std::string(entry->path), content_type_for(entry->path), decompress(*entry)};
}

std::string AssetTable::decompress(const AssetEntry& entry) const {
  if (entry.offset > blob_.size() || entry.compressed_size > blob_.size() - entry.offset) {
    throw std::runtime_error("asset " + std::string(entry.path) + " lies outside the asset data");
  }
  std::string out(entry.size, '\0');
  std::size_t decoded = out.size();
  const auto* in = reinterpret_cast<const std::uint8_t*>(blob_.data() + entry.offset);
  const auto result = BrotliDecoderDecompress(entry.compressed_size, in, &decoded,
                                              reinterpret_cast<std::uint8_t*>(out.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != entry.size) {
    throw std::runtime_error("asset " + std::string(entry.path) + " is corrupt");
  }
  return out;
}

}  // namespace varnok::desktop
