// One blocking HTTP exchange over libcurl, shared by the two model-service clients. Proxies come
// from the usual environment variables (http_proxy, https_proxy, all_proxy, no_proxy), as libcurl
// reads them; TLS peers are always verified. Nothing here logs.
//
// Thread-safety: every call uses its own curl handle; any number of threads may call `perform`.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace varnok::judge {

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // Whole exchange, from connecting to the last byte of the answer.
  std::optional<double> total_timeout_s;
  // Each wait on the network: connecting, and any stretch in which no byte moves either way.
  std::optional<double> idle_timeout_s;
};

struct HttpResponse {
  long status = 0;
  std::string body;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string header(const std::string& lower_name) const;
};

// The exchange could not complete: the peer could not be reached or stopped answering mid-way
// (`timed_out` false), or a time-out expired (`timed_out` true). The message names no header and
// no body.
class TransportError : public std::runtime_error {
 public:
  TransportError(const std::string& msg, bool timed_out)
      : std::runtime_error(msg), timed_out_(timed_out) {}
  bool timed_out() const { return timed_out_; }

 private:
  bool timed_out_;
};

// Any HTTP status counts as a completed exchange; only transport failures throw.
HttpResponse perform(const HttpRequest& req);

}  // namespace varnok::judge
