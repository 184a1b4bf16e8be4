// Client of the hosted messages API: structured-output message requests and the model listing,
// spoken as the service's official clients speak it (same path, headers and body shape). The key
// is sent only in the x-api-key header; it never appears in an error message or a log line.
//
// Default policy, as the official clients have it: a 10-minute time-out per attempt and up to 2
// retries with exponential backoff (0.5 s doubling, at most 8 s, a little jitter), honouring
// retry-after, on 408, 409, 429, 5xx, connection failures and time-outs.
//
// Thread-safety: a client holds only its options; use one per call or share it read-only.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "records/record.h"

namespace varnok::judge {

inline constexpr const char* DEFAULT_HOSTED_BASE_URL = "https://api.anthropic.com";
inline constexpr const char* ANTHROPIC_VERSION = "2023-06-01";

// How a hosted request failed; callers tell these apart (the key check maps each to its message).
class HostedError : public std::runtime_error {
 public:
  enum class Kind { NoKey, Status, Connection, Timeout, Other };
  HostedError(Kind kind, const std::string& msg, int status = 0)
      : std::runtime_error(msg), kind_(kind), status_(status) {}
  Kind kind() const { return kind_; }
  int status() const { return status_; }

 private:
  Kind kind_;
  int status_;
};

struct HostedOptions {
  std::string api_key;
  std::string base_url = DEFAULT_HOSTED_BASE_URL;
  double timeout_s = 600.0;
  int max_retries = 2;
};

// $ANTHROPIC_BASE_URL when set and not empty, else the public address; read on every call.
std::string hosted_base_url();

class HostedClient {
 public:
  explicit HostedClient(HostedOptions options) : options_(std::move(options)) {}

  // The library defaults, with the running service's current key and base address.
  static HostedClient from_environment();

  // POST /v1/messages with adaptive thinking, one user message and `schema` (already in the
  // service's subset) as the required output format. Returns the text of the first text block of
  // the answer, or nothing when it has none. Throws HostedError.
  std::optional<std::string> structured_message(const std::string& model, int max_tokens,
                                                const std::string& system, const std::string& user,
                                                const records::Json& schema) const;

  // GET /v1/models?limit=N; returns normally when the service accepted the request. Throws
  // HostedError.
  void list_models(int limit) const;

  const HostedOptions& options() const { return options_; }

 private:
  std::string send(const std::string& method, const std::string& path,
                   const std::string& body) const;
  HostedOptions options_;
};

}  // namespace varnok::judge
