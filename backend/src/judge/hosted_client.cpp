/*
 * Speaks to the hosted messages API over the shared HTTP transport. send is the only path to the
 * network: it refuses to run without a key, adds the key and version headers, and retries on
 * retriable statuses and transport failures. Between attempts it sleeps for the server's requested
 * delay or an exponential backoff. structured_message and list_models both build on send.
 * Non-success statuses become HostedError carrying the status and the service's own error type and
 * message.
 */
#include "judge/hosted_client.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "judge/http_transport.h"
#include "judge/model_config.h"

namespace varnok::judge {

using records::Json;

namespace {

constexpr double INITIAL_RETRY_DELAY_S = 0.5;
constexpr double MAX_RETRY_DELAY_S = 8.0;

// An explicit x-should-retry header overrides the status rule; any other value of it falls through
// to that rule.
bool should_retry(const HttpResponse& r) {
  const std::string forced = r.header("x-should-retry");
  if (forced == "true") return true;
  if (forced == "false") return false;
  return r.status == 408 || r.status == 409 || r.status == 429 || r.status >= 500;
}

// The server's wish from retry-after-ms or retry-after (seconds), when it is a sensible one.
std::optional<double> server_delay_s(const HttpResponse& r) {
  // A value counts only when strtod consumes all of it, so "" or "2s" give nothing. retry-after-ms
  // is scaled by 0.001, so "1500" becomes 1.5 s.
  auto parse = [](const std::string& text, double scale) -> std::optional<double> {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') return std::nullopt;
    return v * scale;
  };
  auto d = parse(r.header("retry-after-ms"), 0.001);
  if (!d) d = parse(r.header("retry-after"), 1.0);
  // Negative delays and delays of 60 s or more are ignored, and the caller falls back to its own
  // backoff.
  if (d && *d >= 0 && *d < 60) return d;
  return std::nullopt;
}

double backoff_s(int retries_done) {
  // thread_local gives each thread its own generator, so concurrent retries need no lock.
  static thread_local std::mt19937 rng{std::random_device{}()};
  // The base is 0.5, 1, 2, 4, then 8 s, capped there. The jitter scales it into [0.75, 1.0), so
  // retry 1 sleeps between 0.75 and 1 s.
  const double base = std::min(INITIAL_RETRY_DELAY_S * (1 << retries_done), MAX_RETRY_DELAY_S);
  std::uniform_real_distribution<double> jitter(0.75, 1.0);
  return base * jitter(rng);
}

void sleep_s(double s) {
  std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

HostedError status_error(const HttpResponse& r) {
  std::string type = "error";
  std::string message;
  // A body that is not JSON leaves the defaults, so a 503 with an HTML page yields text ending
  // "error 503 (error)".
  try {
    const Json j = Json::parse(r.body);
    if (j.contains("error") && j["error"].is_object()) {
      const auto& e = j["error"];
      if (e.contains("type") && e["type"].is_string()) type = e["type"].get<std::string>();
      if (e.contains("message") && e["message"].is_string())
        message = e["message"].get<std::string>();
    }
  } catch (const Json::exception&) {
  }
  std::string text = "Anthropic API error " + std::to_string(r.status) + " (" + type + ")";
  if (!message.empty()) text += ": " + message;
  return HostedError(HostedError::Kind::Status, text, static_cast<int>(r.status));
}

}  // namespace

std::string hosted_base_url() {
  const char* v = std::getenv("ANTHROPIC_BASE_URL");
  // Trailing slashes are stripped so that appending a path beginning with "/" does not double it;
  // a lone "/" is kept.
  std::string url = v != nullptr && *v != '\0' ? v : DEFAULT_HOSTED_BASE_URL;
  while (url.size() > 1 && url.back() == '/') url.pop_back();
  return url;
}

HostedClient HostedClient::from_environment() {
  HostedOptions o;
  o.api_key = hosted_api_key();
  o.base_url = hosted_base_url();
  return HostedClient(std::move(o));
}

std::string HostedClient::send(const std::string& method, const std::string& path,
                               const std::string& body) const {
  // The key is checked before any request, so a missing key never reaches the network.
  if (options_.api_key.empty()) {
    throw HostedError(HostedError::Kind::NoKey,
                      "No Anthropic API key is set: add your key in Settings, or set "
                      "ANTHROPIC_API_KEY");
  }
  HttpRequest req;
  req.method = method;
  req.url = options_.base_url + path;
  req.headers = {{"x-api-key", options_.api_key},
                 {"anthropic-version", ANTHROPIC_VERSION},
                 {"accept", "application/json"}};
  if (method == "POST") req.headers.emplace_back("content-type", "application/json");
  req.body = body;
  // Each perform is a fresh transfer, so this time-out applies per attempt, not to the whole retry
  // loop.
  req.total_timeout_s = options_.timeout_s;

  for (int attempt = 0;; ++attempt) {
    // attempt counts from 0, so with max_retries 2 there are at most three attempts, and the last
    // never retries.
    const bool may_retry = attempt < options_.max_retries;
    try {
      const HttpResponse r = perform(req);
      if (r.status >= 200 && r.status < 300) return r.body;
      if (may_retry && should_retry(r)) {
        sleep_s(server_delay_s(r).value_or(backoff_s(attempt)));
        continue;
      }
      // status_error is a HostedError, not a TransportError, so the catch below does not intercept
      // it.
      throw status_error(r);
    } catch (const TransportError& e) {
      if (may_retry) {
        sleep_s(backoff_s(attempt));
        continue;
      }
      // Once retries are exhausted, TransportError::timed_out decides between the time-out and
      // connection messages.
      if (e.timed_out()) {
        throw HostedError(HostedError::Kind::Timeout, "The Anthropic API request timed out");
      }
      throw HostedError(HostedError::Kind::Connection,
                        std::string("Could not connect to the Anthropic API: ") + e.what());
    }
  }
}

std::optional<std::string> HostedClient::structured_message(const std::string& model,
                                                            int max_tokens,
                                                            const std::string& system,
                                                            const std::string& user,
                                                            const Json& schema) const {
  Json body = {
      {"model", model},
      {"max_tokens", max_tokens},
      {"thinking", {{"type", "adaptive"}}},
      {"system", system},
      {"messages", Json::array({{{"role", "user"}, {"content", user}}})},
      {"output_config", {{"format", {{"type", "json_schema"}, {"schema", schema}}}}},
  };
  const std::string text = send("POST", "/v1/messages", body.dump());
  Json reply;
  try {
    reply = Json::parse(text);
  } catch (const Json::exception&) {
    // A 2xx answer whose body does not parse is not retried.
    throw HostedError(HostedError::Kind::Other, "The Anthropic API answered with unreadable JSON");
  }
  const auto content = reply.find("content");
  if (content == reply.end() || !content->is_array()) return std::nullopt;
  // Blocks of other types are skipped. The first text block decides the result: if its text is not
  // a string, no later block is tried.
  for (const auto& block : *content) {
    if (block.is_object() && block.value("type", "") == "text") {
      const auto t = block.find("text");
      if (t != block.end() && t->is_string()) return t->get<std::string>();
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void HostedClient::list_models(int limit) const {
  // The answer body is discarded; success means send returned without throwing.
  send("GET", "/v1/models?limit=" + std::to_string(limit), "");
}

}  // namespace varnok::judge
