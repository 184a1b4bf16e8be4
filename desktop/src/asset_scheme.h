// The "varnok" URI scheme: serves the embedded asset table to the web view, so the window shows
// varnok://localhost/index.html with no files on disk.
#pragma once

#include <webkit2/webkit2.h>

#include "asset_table.h"

namespace varnok::desktop {

inline constexpr const char* ASSET_SCHEME = "varnok";

// Registers the scheme on `context`, secure (so the page is a secure context) and CORS-enabled (so
// the page may call the backend on http://127.0.0.1:8471 from origin varnok://localhost).
// REQUIRES: called once per context, before any web view of the context loads a page; `table`
// outlives the context.
void register_asset_scheme(WebKitWebContext* context, const AssetTable& table);

}  // namespace varnok::desktop
