/*
 * Wraps the HTTP server into a loopback-only JSON API, with CORS for a fixed list of front-end
 * origins and optional static file serving. The pre-routing hook strips Accept-Encoding, applies
 * the Host check and answers CORS pre-flights. Routes registered through route or route_text
 * become regexes that lead to dispatch. dispatch checks the access key, the content type and the
 * body, calls the handler, and maps ApiError, ValidationError and other exceptions to JSON errors.
 * The post-routing, error and exception hooks add CORS headers. bind must come before serve,
 * because it records the port that the Host check compares against.
 */
#include "http/app.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <memory>

namespace varnok::http {

const std::vector<std::string> ALLOWED_ORIGINS{
    "http://localhost:5173",
    "http://127.0.0.1:5173",
    "varnok://localhost",
    "http://varnok.localhost",
};

namespace {

constexpr size_t WORKER_THREADS = 48;
// The server refuses bodies over 8 MiB before any route sees them.
constexpr size_t MAX_BODY_BYTES = 8 * 1024 * 1024;

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool origin_allowed(const std::string& origin) {
  return std::find(ALLOWED_ORIGINS.begin(), ALLOWED_ORIGINS.end(), origin) !=
         ALLOWED_ORIGINS.end();
}

// Idempotent: an answer passes through more than one of the server's hooks (a pre-flight answered
// before routing, a refusal through the error handler, then the post-routing hook), and a browser
// refuses an answer that names its origin twice.
void add_cors(const httplib::Request& req, httplib::Response& res) {
  const std::string origin = req.get_header_value("Origin");
  if (!origin.empty() && origin_allowed(origin) && !res.has_header("Access-Control-Allow-Origin")) {
    res.set_header("Access-Control-Allow-Origin", origin);
    res.set_header("Vary", "Origin");
  }
}

bool is_json_content_type(const std::string& value) {
  // Parameters after ";", letter case and whitespace are all ignored. So "Application/JSON;
  // charset=utf-8" and "application/problem+json" pass, while "text/json" does not.
  std::string media = lower(value.substr(0, value.find(';')));
  media.erase(std::remove_if(media.begin(), media.end(), [](unsigned char c) { return std::isspace(c); }),
              media.end());
  return media == "application/json" ||
         (media.starts_with("application/") && media.ends_with("+json"));
}

// Each {name} placeholder becomes a capture group matching one non-empty path segment, and regex
// metacharacters are escaped. For example, "/api/games/{id}/order" becomes
// "/api/games/([^/]+)/order".
std::string to_regex(const std::string& pattern) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '{') {
      const auto end = pattern.find('}', i);
      out += "([^/]+)";
      i = end;
    } else if (std::string_view(".^$|()[]*+?\\").find(c) != std::string_view::npos) {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out;
}

void require_access(const httplib::Request& req) {
  const char* key = std::getenv("VARNOK_ACCESS_KEY");
  // With no access key configured, or an empty one, every request passes; otherwise the header
  // must match the key exactly.
  if (key == nullptr || *key == '\0') return;
  if (!req.has_header(ACCESS_HEADER) ||
      !constant_time_equals(req.get_header_value(ACCESS_HEADER), key)) {
    throw ApiError(401, "Access key required");
  }
}

}  // namespace

bool constant_time_equals(const std::string& a, const std::string& b) {
  // Walk the longer length so the time depends on neither the contents nor where they differ.
  const size_t n = std::max(a.size(), b.size());
  // A length difference alone makes diff non-zero. "ab" and "ab\0" therefore differ, even though
  // the zero padding makes their bytes agree.
  unsigned char diff = a.size() == b.size() ? 0 : 1;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    diff |= static_cast<unsigned char>(x ^ y);
  }
  return diff == 0;
}

void send_error(httplib::Response& res, int status, const Json& detail) {
  res.status = status;
  // detail is either a message string or the list of validation problems; both become the same
  // {"detail": ...} envelope.
  res.set_content(Json{{"detail", detail}}.dump(), "application/json");
}

App::App() {
  // The server takes ownership of the pool this factory returns. Each handler occupies a worker
  // until it returns.
  server_.new_task_queue = [] { return new httplib::ThreadPool(WORKER_THREADS); };
  server_.set_payload_max_length(MAX_BODY_BYTES);
  server_.set_keep_alive_max_count(1000);

  server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    // On loopback compression only costs time, and the library would compress every text answer
    // with brotli at its highest quality. The request object is the server's own, non-const one.
    const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
    // The Host check runs before pre-flight handling, so a request naming another host gets 403
    // even for OPTIONS.
    if (!host_allowed(req)) {
      send_error(res, 403, "Host not allowed");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (req.method == "OPTIONS" && req.has_header("Origin") &&
        req.has_header("Access-Control-Request-Method")) {
      const std::string origin = req.get_header_value("Origin");
      if (!origin_allowed(origin)) {
        res.status = 400;
        res.set_content("Disallowed CORS origin", "text/plain; charset=utf-8");
        return httplib::Server::HandlerResponse::Handled;
      }
      res.status = 200;
      add_cors(req, res);
      res.set_header("Access-Control-Allow-Methods", "DELETE, GET, HEAD, OPTIONS, PATCH, POST, PUT");
      const std::string asked = req.get_header_value("Access-Control-Request-Headers");
      // Echoes back whatever request headers the browser asked for, instead of keeping a fixed
      // list.
      if (!asked.empty()) res.set_header("Access-Control-Allow-Headers", asked);
      res.set_header("Access-Control-Max-Age", "600");
      res.set_content("OK", "text/plain; charset=utf-8");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  server_.set_post_routing_handler(
      [](const httplib::Request& req, httplib::Response& res) { add_cors(req, res); });

  server_.set_error_handler(httplib::Server::HandlerWithResponse(
      [](const httplib::Request& req, httplib::Response& res) {
    // A body that is already set is kept. Only bare refusals from the server itself, such as an
    // unmatched path, get a JSON detail here.
    if (res.body.empty()) {
      send_error(res, res.status, res.status == 404 ? "Not Found" : "Request refused");
    }
    add_cors(req, res);
    return httplib::Server::HandlerResponse::Handled;
  }));

  server_.set_exception_handler(
      [](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        std::cerr << "warning: unexpected failure while handling " << req.method << " request\n";
        send_error(res, 500, "Internal Server Error");
        add_cors(req, res);
      });
}

bool App::host_allowed(const httplib::Request& req) const {
  const std::string host = lower(req.get_header_value("Host"));
  const std::string port = std::to_string(port_);
  return host == "127.0.0.1:" + port || host == "localhost:" + port;
}

void App::route(const std::string& method, const std::string& pattern, Body body,
                std::function<Json(const Call&)> handler) {
  route_text(method, pattern, body,
             [h = std::move(handler)](const Call& c) { return h(c).dump(); });
}

void App::route_text(const std::string& method, const std::string& pattern, Body body,
                     std::function<std::string(const Call&)> handler) {
  // The route is held by shared pointer in the lambda, so it lives as long as the server keeps the
  // handler.
  auto r = std::make_shared<Route>(Route{body, std::move(handler)});
  auto h = [this, r](const httplib::Request& req, httplib::Response& res) { dispatch(req, res, *r); };
  const std::string re = to_regex(pattern);
  if (method == "GET") {
    server_.Get(re, h);
  } else if (method == "POST") {
    server_.Post(re, h);
  } else if (method == "DELETE") {
    server_.Delete(re, h);
  } else if (method == "PUT") {
    server_.Put(re, h);
  } else {
    // Only these four methods can be registered; any other is a setup error raised at registration
    // time.
    throw std::invalid_argument("unsupported method " + method);
  }
}

void App::dispatch(const httplib::Request& req, httplib::Response& res, const Route& r) {
  try {
    require_access(req);
    Call call{req, {}, std::nullopt};
    // matches[0] is the whole matched path. Groups from 1 onward are the placeholder values, in
    // pattern order.
    for (size_t i = 1; i < req.matches.size(); ++i) call.params.push_back(req.matches[i].str());

    if (!req.body.empty()) {
      // The content type is checked whenever a body is present, even on routes that ignore the
      // body.
      if (!is_json_content_type(req.get_header_value("Content-Type"))) {
        throw ApiError(415, "Content-Type must be application/json");
      }
      if (r.body == Body::None) {
        // A body the route does not read is ignored, as the route table says.
      } else {
        try {
          call.body = Json::parse(req.body);
        } catch (const Json::parse_error& e) {
          // An AnyJson route receives no body, rather than an error, when the text is not valid
          // JSON.
          if (r.body == Body::AnyJson) {
            call.body.reset();
          } else {
            // The location carries the byte offset reported by the parser, for example ["body",
            // 12].
            Json loc = Json::array({"body", static_cast<int64_t>(e.byte)});
            send_error(res, 422,
                       Json::array({Json{{"loc", loc}, {"msg", "JSON decode error"},
                                         {"type", "json_invalid"}}}));
            return;
          }
        }
      }
    } else if (r.body == Body::Required) {
      send_error(res, 422, Json::array({Json{{"loc", Json::array({"body"})},
                                            {"msg", "Field required"},
                                            {"type", "missing"}}}));
      return;
    }

    // The status is set before the handler runs; if the handler throws, send_error below
    // overwrites it.
    res.status = 200;
    res.set_content(r.handler(call), "application/json");
  } catch (const ApiError& e) {
    send_error(res, e.status(), e.what());
  } catch (const records::ValidationError& e) {
    send_error(res, 422, e.detail());
  } catch (const std::exception& e) {
    // matches[0] holds the matched request path, so the log line names what was requested.
    std::cerr << "warning: " << req.method << " " << req.matches[0].str()
              << " failed unexpectedly: " << e.what() << "\n";
    send_error(res, 500, "Internal Server Error");
  }
}

void App::mount_static(const std::filesystem::path& dir) {
  // The root is canonicalised once, so the component comparison in resolve_static compares like
  // with like.
  static_dir_ = std::filesystem::weakly_canonical(dir);
  auto serve = [root = *static_dir_](const httplib::Request& req, httplib::Response& res) {
    const auto file = resolve_static(root, req.path);
    if (!file) {
      send_error(res, 404, "Not Found");
      return;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    res.status = 200;
    res.set_content(ss.str(), content_type_for(*file));
  };
  // This route is a GET catch-all. It acts as a fallback only if it is mounted after the API
  // routes, because the server tries GET routes in registration order.
  server_.Get(".*", serve);
}

bool App::bind(int port) {
  set_port(port);
  // Listens on the loopback address only, and the port recorded here is the one host_allowed
  // expects.
  return server_.bind_to_port("127.0.0.1", port);
}

bool App::serve() { return server_.listen_after_bind(); }

std::optional<std::filesystem::path> static_dir_from_env() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path dir;
  if (const char* d = std::getenv("VARNOK_STATIC_DIR"); d != nullptr && *d != '\0') {
    dir = d;
  } else {
    const auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    // The default site lies three levels up from the executable's file: an executable at
    // /x/backend/build/app serves /x/frontend/dist.
    dir = exe.parent_path().parent_path().parent_path() / "frontend" / "dist";
  }
  // A directory without index.html counts as no static site at all.
  if (fs::is_regular_file(dir / "index.html", ec)) return dir;
  return std::nullopt;
}

std::optional<std::filesystem::path> resolve_static(const std::filesystem::path& root,
                                                    const std::string& request_path) {
  namespace fs = std::filesystem;
  // The path arrives percent-decoded; refuse any parent step and any NUL outright.
  if (request_path.find('\0') != std::string::npos) return std::nullopt;
  fs::path rel;
  std::stringstream parts(request_path);
  std::string seg;
  while (std::getline(parts, seg, '/')) {
    // Empty and "." segments are skipped, so "//a/./b" resolves like "a/b". A segment containing a
    // backslash is refused.
    if (seg.empty() || seg == ".") continue;
    if (seg == ".." || seg.find('\\') != std::string::npos) return std::nullopt;
    rel /= seg;
  }
  std::error_code ec;
  fs::path candidate = fs::weakly_canonical(root / rel, ec);
  if (ec) return std::nullopt;
  // A directory request serves its index.html, so "/" gives root/index.html.
  if (fs::is_directory(candidate, ec)) candidate = fs::weakly_canonical(candidate / "index.html", ec);
  if (ec) return std::nullopt;
  // After resolving symlinks the file must still lie inside the root.
  const auto [r_end, c_it] = std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
  if (r_end != root.end()) return std::nullopt;
  (void)c_it;
  if (!fs::is_regular_file(candidate, ec)) return std::nullopt;
  return candidate;
}

std::string content_type_for(const std::filesystem::path& file) {
  static const std::vector<std::pair<std::string, std::string>> TYPES{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".ico", "image/x-icon"},
      {".txt", "text/plain; charset=utf-8"},
      {".map", "application/json"},
  };
  // The extension match ignores case, so "APP.JS" is served as JavaScript.
  const std::string ext = lower(file.extension().string());
  for (const auto& [e, t] : TYPES) {
    if (e == ext) return t;
  }
  return "application/octet-stream";
}

}  // namespace varnok::http
