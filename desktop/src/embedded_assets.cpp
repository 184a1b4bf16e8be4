// The asset table compiled into the shell. The index comes from the generated asset_index.inc; the
// compressed bytes are pulled in by the assembler from VARNOK_ASSET_BLOB, a path the build defines.
#include <cstddef>

#include "asset_table.h"

#ifndef VARNOK_ASSET_BLOB
#error "VARNOK_ASSET_BLOB must name the generated asset blob"
#endif

__asm__(
    ".pushsection .rodata.varnok_assets,\"a\",@progbits\n"
    ".balign 16\n"
    ".global varnok_asset_blob_begin\n"
    ".hidden varnok_asset_blob_begin\n"
    "varnok_asset_blob_begin:\n"
    ".incbin \"" VARNOK_ASSET_BLOB
    "\"\n"
    ".global varnok_asset_blob_end\n"
    ".hidden varnok_asset_blob_end\n"
    "varnok_asset_blob_end:\n"
    ".popsection\n");

extern "C" const std::byte varnok_asset_blob_begin[];
extern "C" const std::byte varnok_asset_blob_end[];

namespace varnok::desktop {

namespace {

constexpr AssetEntry ENTRIES[] = {
#include "asset_index.inc"
};

}  // namespace

const AssetTable& embedded_assets() {
  static const AssetTable table(
      ENTRIES, std::span<const std::byte>(varnok_asset_blob_begin, varnok_asset_blob_end));
  return table;
}

}  // namespace varnok::desktop
