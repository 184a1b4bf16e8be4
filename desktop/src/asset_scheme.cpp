#include "asset_scheme.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "gobject_ptr.h"
#include "trace.h"

namespace varnok::desktop {

namespace {

struct GFreeChars {
  void operator()(char* text) const { g_free(text); }
};

// Request paths arrive percent-encoded ("/assets/a%20b.js"); table keys are plain. A path that does
// not decode (for example one holding an encoded NUL) is looked up as it came.
std::string decoded_path(const char* raw) {
  const std::unique_ptr<char, GFreeChars> decoded(g_uri_unescape_string(raw, nullptr));
  return decoded ? std::string(decoded.get()) : std::string(raw);
}

void finish_with_error(WebKitURISchemeRequest* request, GIOErrorEnum code,
                       const std::string& text) {
  const GErrorPtr error(g_error_new_literal(G_IO_ERROR, code, text.c_str()));
  webkit_uri_scheme_request_finish_error(request, error.get());
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
  const auto& table = *static_cast<const AssetTable*>(data);
  const char* raw_path = webkit_uri_scheme_request_get_path(request);
  const std::string path = decoded_path(raw_path != nullptr ? raw_path : "/");

  std::optional<Asset> asset;
  try {
    asset = table.load(path);
  } catch (const std::exception& error) {
    trace("failed to serve " + path + ": " + error.what());
    finish_with_error(request, G_IO_ERROR_FAILED, error.what());
    return;
  }
  if (!asset) {
    trace("nothing to serve for " + path);
    finish_with_error(request, G_IO_ERROR_NOT_FOUND, "no asset for " + path);
    return;
  }
  trace("served " + path + " from " + asset->path + " as " + std::string(asset->content_type) +
        " (" + std::to_string(asset->bytes.size()) + " bytes)");

  // The bytes move into a GBytes that frees them once WebKit has read the stream.
  auto owned = std::make_unique<std::string>(std::move(asset->bytes));
  const auto size = static_cast<gint64>(owned->size());
  const void* start = owned->data();
  const gsize length = owned->size();
  auto* bytes = g_bytes_new_with_free_func(
      start, length,
      [](gpointer text) {
        const std::unique_ptr<std::string> freed(static_cast<std::string*>(text));
      },
      owned.release());
  const GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
  g_bytes_unref(bytes);

  const GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), size));
  webkit_uri_scheme_response_set_status(response.get(), 200, nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(),
                                              std::string(asset->content_type).c_str());
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, const AssetTable& table) {
  webkit_web_context_register_uri_scheme(context, ASSET_SCHEME, serve,
                                         const_cast<AssetTable*>(&table), nullptr);
  auto* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, ASSET_SCHEME);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, ASSET_SCHEME);
}

}  // namespace varnok::desktop
