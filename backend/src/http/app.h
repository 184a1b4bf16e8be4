// The HTTP frame of the sidecar: routes matched in registration order, the access gate, the
// cross-origin policy, the error shape {"detail": ...}, and the optional static-file mount.
//
// Every API route runs through one wrapper that, in order: checks the access key, insists on a
// JSON content type for a non-empty body, parses and validates the body against the route's
// request record (422 with a located list of problems), runs the handler, and serialises the
// answer through the route's response record. Handlers throw ApiError for their own refusals;
// anything else becomes a generic 500, logged at warning level without request data.
//
// Thread-safety: routes are registered before listen(); handlers then run concurrently on the
// worker pool.
#pragma once

#include <httplib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/record.h"

namespace varnok::http {

using records::Json;

// An endpoint's refusal: an HTTP status and the message sent as {"detail": message}.
class ApiError : public std::runtime_error {
 public:
  ApiError(int status, const std::string& detail) : std::runtime_error(detail), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

// What a handler sees of a request.
struct Call {
  const httplib::Request& req;
  // The path parameters, in order of appearance in the route pattern.
  std::vector<std::string> params;
  // The parsed JSON body; nothing when the body was empty.
  std::optional<Json> body;
};

// How a route treats its body.
enum class Body { None, Required, Optional, AnyJson };

inline constexpr const char* ACCESS_HEADER = "X-Varnok-Key";
inline constexpr int DEFAULT_PORT = 8471;

// The four origins allowed to call the API from a browser.
extern const std::vector<std::string> ALLOWED_ORIGINS;

// Constant-time equality over the bytes of both values.
bool constant_time_equals(const std::string& a, const std::string& b);

class App {
 public:
  App();

  // Registers a route. `pattern` uses {name} for a plain-text path segment.
  void route(const std::string& method, const std::string& pattern, Body body,
             std::function<Json(const Call&)> handler);
  // The same with a handler that hands back the JSON text itself (for answers it keeps ready).
  void route_text(const std::string& method, const std::string& pattern, Body body,
                  std::function<std::string(const Call&)> handler);

  // Typed helpers: the request body is validated as Req; the answer is serialised as Resp, so only
  // Resp's fields ever leave the service.
  template <class Resp>
  void get(const std::string& pattern, std::function<Resp(const Call&)> h) {
    route("GET", pattern, Body::None, [h](const Call& c) { return records::to_json(h(c)); });
  }
  template <class Req, class Resp>
  void post(const std::string& pattern, std::function<Resp(const Call&, const Req&)> h,
            Body body = Body::Required) {
    route("POST", pattern, body, [h](const Call& c) {
      const Req req = records::parse<Req>(c.body ? *c.body : Json::object(), Json::array({"body"}));
      return records::to_json(h(c, req));
    });
  }

  // Serves files below `dir` for GET requests that no route matched (registered last).
  void mount_static(const std::filesystem::path& dir);

  // The port requests are expected on (checked against the Host header).
  void set_port(int port) { port_ = port; }

  httplib::Server& server() { return server_; }

  // Takes 127.0.0.1:port (false when it cannot be bound), then serves until stopped.
  bool bind(int port);
  bool serve();

 private:
  struct Route {
    Body body;
    std::function<std::string(const Call&)> handler;
  };
  void dispatch(const httplib::Request& req, httplib::Response& res, const Route& r);
  bool host_allowed(const httplib::Request& req) const;

  httplib::Server server_;
  std::optional<std::filesystem::path> static_dir_;
  int port_ = DEFAULT_PORT;
};

// Writes {"detail": detail} with `status`.
void send_error(httplib::Response& res, int status, const Json& detail);

// The directory the static mount should serve, if it holds index.html: $VARNOK_STATIC_DIR, else
// frontend/dist of the source tree two levels above the executable's directory.
std::optional<std::filesystem::path> static_dir_from_env();

// Resolves a request path below `root`, refusing anything that escapes it (.., symlinks out).
// A directory resolves to its index.html. Nothing when there is no such file.
std::optional<std::filesystem::path> resolve_static(const std::filesystem::path& root,
                                                    const std::string& request_path);

// Content type by file extension.
std::string content_type_for(const std::filesystem::path& file);

}  // namespace varnok::http
