// The interface's files as the shell serves them: an immutable table of brotli-compressed entries,
// looked up by request path and decompressed per request.
//
// Thread-safety: an AssetTable is immutable after construction; every method may be called from any
// thread concurrently.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varnok::desktop {

// One compressed file inside a blob. `path` is absolute ("/assets/index-x.js").
struct AssetEntry {
  std::string_view path;
  std::size_t offset = 0;           // first byte of the compressed data within the blob
  std::size_t compressed_size = 0;  // bytes of compressed data
  std::size_t size = 0;             // bytes after decompression
};

// A served file: its table path, the content type for the response and the decompressed bytes.
struct Asset {
  std::string path;
  std::string_view content_type;
  std::string bytes;
};

// Content type for a file name, chosen by its extension (case-insensitive); unknown extensions are
// "application/octet-stream". Text types carry "; charset=utf-8".
std::string_view content_type_for(std::string_view path);

class AssetTable {
 public:
  // REQUIRES: every entry's range lies within `blob`; `entries` outlives the table and is sorted by
  // path (the generator writes it so); no two entries share a path.
  AssetTable(std::span<const AssetEntry> entries, std::span<const std::byte> blob);

  // The entry with exactly this path, if any.
  const AssetEntry* find(std::string_view path) const;

  // The entry serving a request path, tried in this order, the first hit winning: the path itself,
  // the path + ".html", the path + "/index.html", and finally "/index.html". A path without a
  // leading
  // "/" is treated as if it had one. Null only if the table has no "/index.html".
  const AssetEntry* lookup(std::string_view request_path) const;

  // The decompressed asset for a request path (lookup as above).
  // Throws std::runtime_error if the stored data does not decompress to the recorded size.
  std::optional<Asset> load(std::string_view request_path) const;

  // Decompresses one entry of this table. Throws std::runtime_error on corrupt data.
  std::string decompress(const AssetEntry& entry) const;

  std::span<const AssetEntry> entries() const { return entries_; }

 private:
  std::span<const AssetEntry> entries_;
  std::span<const std::byte> blob_;
};

// The interface compiled into this program.
const AssetTable& embedded_assets();

}  // namespace varnok::desktop
