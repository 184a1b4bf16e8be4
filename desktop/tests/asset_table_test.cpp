/*
 * Tests the packed-asset table that serves the interface. Files are written to a temporary folder,
 * packed with pack_directory as the build does, and wrapped in an AssetTable whose lookup, load,
 * find, entries and decompress are checked. The cases cover content types by extension, the
 * fallback order a request path goes through, byte-for-byte round trips including an empty file
 * and near-incompressible data, refusal of entries whose recorded sizes or offset disagree with
 * the blob, and the table compiled into the shell. PackedFolder keeps the packed blob and the
 * entry list as members next to the table built over them.
 */
#include "asset_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "asset_pack.h"

namespace varnok::desktop {
namespace {

namespace fs = std::filesystem;

// A folder of files packed exactly as the build packs the interface, and a table over the result.
class PackedFolder {
 public:
  // The process id plus a counter shared by all instances gives each folder its own name, both
  // across test binaries running at once and across several folders in one process.
  PackedFolder() {
    root_ = fs::temp_directory_path() /
            ("varnok-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    fs::create_directories(root_);
  }
  // Removes the whole tree, so no test leaves files behind for a later one.
  ~PackedFolder() { fs::remove_all(root_); }
  PackedFolder(const PackedFolder&) = delete;
  PackedFolder& operator=(const PackedFolder&) = delete;

  // relative may name subfolders, which are created first; binary mode keeps zero bytes and line
  // endings exactly as given.
  void add(const std::string& relative, const std::string& bytes) {
    const auto file = root_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  const PackedAssets& packed() const { return packed_; }

  // Call after the last add, since the table reflects only what the folder held at that moment.
  // Each PackedEntry becomes an AssetEntry of path, offset, compressed size and size, and the
  // table is built over those entries and the blob viewed as bytes.
  const AssetTable& pack() {
    packed_ = pack_directory(root_);
    entries_.clear();
    for (const auto& entry : packed_.entries) {
      entries_.push_back({entry.path, entry.offset, entry.compressed_size, entry.size});
    }
    table_.emplace(entries_, std::as_bytes(std::span(packed_.blob)));
    return *table_;
  }

 private:
  static inline int counter_ = 0;
  fs::path root_;
  PackedAssets packed_;
  std::vector<AssetEntry> entries_;
  std::optional<AssetTable> table_;
};

// The fixed seed gives the same bytes on every run, so a failure can be reproduced.
std::string random_bytes(std::size_t size) {
  std::mt19937 generator(42);
  std::string bytes(size, '\0');
  for (auto& byte : bytes) byte = static_cast<char>(generator() & 0xff);
  return bytes;
}

// Covers each extension the interface ships, a match that ignores case (.JPEG), and three routes
// to the fallback type: no extension, an unknown one, and a dot that appears only in a folder
// name.
TEST(ContentType, ChosenByExtension) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/index-BPtJigPw.js", "text/javascript; charset=utf-8"},
      {"/assets/chunk.mjs", "text/javascript; charset=utf-8"},
      {"/assets/index-Dyj2UcEk.css", "text/css; charset=utf-8"},
      {"/icons.svg", "image/svg+xml"},
      {"/assets/saira-latin-400.woff2", "font/woff2"},
      {"/assets/saira-latin-400.woff", "font/woff"},
      {"/terrain/toktong-pass/meta.json", "application/json"},
      {"/terrain/toktong-pass/heights.png", "image/png"},
      {"/terrain/toktong-pass/texture.jpg", "image/jpeg"},
      {"/photo.JPEG", "image/jpeg"},
      {"/LICENSE", "application/octet-stream"},
      {"/data.unknownext", "application/octet-stream"},
      {"/folder.d/README", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(content_type_for(path), type) << path;
}

// Pins the resolution order: exact path, then path plus .html, then the folder's index.html, then
// /index.html for anything else. A missing leading slash still matches, /docs/ reaches the
// folder's index page, and the empty path resolves like /.
TEST(AssetTable, LookupOrderPathThenHtmlThenFolderIndexThenApplicationPage) {
  PackedFolder folder;
  folder.add("index.html", "APP");
  folder.add("guide.html", "GUIDE");
  folder.add("docs/index.html", "DOCS");
  folder.add("assets/index-abc.js", "export const x = 1;");
  folder.add("report", "REPORT AS IS");
  folder.add("report.html", "REPORT PAGE");
  folder.add("manual.html", "MANUAL PAGE");
  folder.add("manual/index.html", "MANUAL FOLDER");
  const auto& table = folder.pack();

  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/index.html", "/index.html"},
      {"/assets/index-abc.js", "/assets/index-abc.js"},
      {"/guide", "/guide.html"},
      {"guide", "/guide.html"},
      {"/docs", "/docs/index.html"},
      {"/docs/", "/docs/index.html"},
      {"/report", "/report"},       // the path itself beats path + ".html"
      {"/manual", "/manual.html"},  // path + ".html" beats the folder's index page
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/campaign/hub", "/index.html"},  // client-side routes get the application page
      {"/assets/missing.js", "/index.html"},
  };
  // ASSERT stops at the first request that finds nothing, because the next line would dereference
  // a null entry.
  for (const auto& [request, expected] : cases) {
    const auto* entry = table.lookup(request);
    ASSERT_NE(entry, nullptr) << request;
    EXPECT_EQ(entry->path, expected) << request;
  }

  // load follows the same fallback as lookup and reports the path actually served, whose extension
  // sets the content type: /guide comes back as text/html.
  const auto guide = table.load("/guide");
  ASSERT_TRUE(guide.has_value());
  EXPECT_EQ(guide->path, "/guide.html");
  EXPECT_EQ(guide->bytes, "GUIDE");
  EXPECT_EQ(guide->content_type, "text/html; charset=utf-8");
  const auto script = table.load("/assets/index-abc.js");
  ASSERT_TRUE(script.has_value());
  EXPECT_EQ(script->bytes, "export const x = 1;");
  EXPECT_EQ(script->content_type, "text/javascript; charset=utf-8");
}

TEST(AssetTable, EveryFileComesBackByteForByte) {
  PackedFolder folder;
  // The 20000 lines repeat only 97 variants, so the text compresses well; the last check below
  // requires its compressed size to be under one twentieth of its length.
  const std::string text = [] {
    std::string repeated;
    for (int i = 0; i < 20000; ++i) repeated += "const unit" + std::to_string(i % 97) + " = {};\n";
    return repeated;
  }();
  const std::string image = random_bytes(300 * 1024);  // incompressible, stored at the fast level
  const std::string font = random_bytes(50 * 1024);
  folder.add("index.html", "<!doctype html>");
  folder.add("assets/big.js", text);
  folder.add("terrain/site/texture.jpg", image);
  folder.add("assets/font.woff2", font);
  // An empty file must still get an entry (five in total) and load as an empty string.
  folder.add("empty.json", "");
  const auto& table = folder.pack();

  ASSERT_EQ(table.entries().size(), 5u);
  EXPECT_EQ(table.load("/assets/big.js")->bytes, text);
  EXPECT_EQ(table.load("/terrain/site/texture.jpg")->bytes, image);
  EXPECT_EQ(table.load("/assets/font.woff2")->bytes, font);
  EXPECT_EQ(table.load("/empty.json")->bytes, "");
  EXPECT_LT(table.find("/assets/big.js")->compressed_size, text.size() / 20);
}

// With no /index.html the last fallback has nothing to return, so lookup yields null and load an
// empty optional, while an exact path still loads.
TEST(AssetTable, WithoutApplicationPageUnknownPathsFindNothing) {
  PackedFolder folder;
  folder.add("favicon.svg", "<svg/>");
  const auto& table = folder.pack();
  EXPECT_EQ(table.lookup("/anything"), nullptr);
  EXPECT_FALSE(table.load("/anything").has_value());
  EXPECT_EQ(table.load("/favicon.svg")->bytes, "<svg/>");
}

// Each case keeps the real data but alters one field, so the table must check decompressed length
// and data bounds against the entry instead of relying on it. Loading / reaches the single entry,
// /index.html, through the fallback.
TEST(AssetTable, EntriesThatDisagreeWithTheirDataAreRefused) {
  PackedFolder folder;
  // 4096 identical bytes still give a non-empty compressed stream, so subtracting one from either
  // size stays in range.
  folder.add("index.html", std::string(4096, 'a'));
  folder.pack();
  const PackedEntry& stored = folder.packed().entries.at(0);
  const auto blob = std::as_bytes(std::span(folder.packed().blob));

  struct Case {
    const char* fault;
    AssetEntry entry;
  };
  const std::vector<Case> cases = {
      {"truncated data", {"/index.html", stored.offset, stored.compressed_size - 1, stored.size}},
      {"size recorded too large",
       {"/index.html", stored.offset, stored.compressed_size, stored.size + 1}},
      {"size recorded too small",
       {"/index.html", stored.offset, stored.compressed_size, stored.size - 1}},
      {"data beyond the blob", {"/index.html", blob.size(), 1, stored.size}},
  };
  for (const auto& [fault, entry] : cases) {
    // A one-entry table over the real blob isolates the single altered field.
    const AssetTable table(std::span(&entry, 1), blob);
    EXPECT_THROW(table.load("/"), std::runtime_error) << fault;
  }
}

// Checks the table compiled into the shell: the page must carry the application title, every path
// must compare greater than the one before (starting from an empty view), which forces strict
// sorted order, and every entry must decompress to its recorded size.
TEST(EmbeddedAssets, ApplicationPageIsPresentAndEveryEntryDecompresses) {
  const auto& table = embedded_assets();
  const auto page = table.load("/index.html");
  ASSERT_TRUE(page.has_value());
  EXPECT_NE(page->bytes.find("<title>Varnok Simulator</title>"), std::string::npos);
  std::string_view previous;
  for (const auto& entry : table.entries()) {
    EXPECT_LT(previous, entry.path) << "entries must be sorted and unique";
    previous = entry.path;
    EXPECT_EQ(table.decompress(entry).size(), entry.size) << entry.path;
  }
}

}  // namespace
}  // namespace varnok::desktop
