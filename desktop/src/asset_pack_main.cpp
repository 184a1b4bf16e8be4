// varnok-asset-pack FOLDER BLOB INDEX — the build step that turns the interface's files into the
// shell's asset table: BLOB receives the compressed bytes (linked with `.incbin`), INDEX the C++
// initialiser of the table's entries.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "asset_pack.h"

namespace {

// Written beside the target and renamed over it, so an interrupted build never leaves half a file
// that a later build would take as up to date.
void write_atomically(const std::filesystem::path& target, const std::string& bytes) {
  auto temporary = target;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, target);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FOLDER BLOB INDEX\n", argv[0]);
    return 2;
  }
  try {
    const auto started = std::chrono::steady_clock::now();
    const auto packed = varnok::desktop::pack_directory(argv[1]);
    std::ostringstream index;
    varnok::desktop::write_index(packed, index);
    write_atomically(argv[2], packed.blob);
    write_atomically(argv[3], index.str());

    std::size_t raw = 0;
    for (const auto& entry : packed.entries) raw += entry.size;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    std::printf("asset table: %zu files, %zu bytes -> %zu bytes compressed in %lld ms\n",
                packed.entries.size(), raw, packed.blob.size(),
                static_cast<long long>(elapsed.count()));
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "varnok-asset-pack: %s\n", error.what());
    return 1;
  }
}
