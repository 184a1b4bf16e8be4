/*
 * Performs one blocking HTTP request with libcurl and collects the status, lower-cased headers and
 * body into an HttpResponse. A Transfer record shared by the three callbacks tracks when bytes
 * last moved, so the progress callback can abort a transfer idle longer than idle_timeout_s. The
 * total time-out is left to libcurl. Failures become TransportError, marked as a time-out when
 * either deadline ends the transfer. Each call owns its handle and header list, and unique_ptr
 * deleters release both on every exit.
 */
#include "judge/http_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <mutex>

namespace varnok::judge {

namespace {

using Clock = std::chrono::steady_clock;

struct CurlHandle {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistHandle {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// std::call_once runs the global init exactly once, even when several threads make their first
// request together.
void global_init_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
  HttpResponse* response;
  std::optional<double> idle_s;
  Clock::time_point last_activity = Clock::now();
  curl_off_t last_dl = 0;
  curl_off_t last_ul = 0;
  bool idle_expired = false;
};

// Returning size * n tells libcurl every byte was taken; any other count would abort the transfer.
size_t on_body(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  t->response->body.append(data, size * n);
  t->last_activity = Clock::now();
  return size * n;
}

std::string trim(std::string s) {
  auto not_space = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), not_space));
  s.erase(std::find_if(s.rbegin(), s.rend(), not_space).base(), s.end());
  return s;
}

size_t on_header(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::string line(data, size * n);
  t->last_activity = Clock::now();
  if (line.starts_with("HTTP/")) {
    t->response->headers.clear();  // a new status line (after a 100 or a redirect) starts afresh
    return size * n;
  }
  const auto colon = line.find(':');
  if (colon != std::string::npos) {
    std::string name = line.substr(0, colon);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // "Retry-After: 2\r\n" is stored as "retry-after" → "2", since trim removes the line ending. A
    // repeated name keeps its last value, and lines without a colon are ignored.
    t->response->headers[trim(name)] = trim(line.substr(colon + 1));
  }
  return size * n;
}

// libcurl has no per-read time-out, so the progress callback watches for a stretch without any
// byte moving either way.
int on_progress(void* user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
  auto* t = static_cast<Transfer*>(user);
  const auto now = Clock::now();
  // Any change in either counter counts as activity and restarts the idle clock.
  if (dlnow != t->last_dl || ulnow != t->last_ul) {
    t->last_dl = dlnow;
    t->last_ul = ulnow;
    t->last_activity = now;
    return 0;
  }
  // With idle_s unset, the callback never aborts the transfer.
  if (t->idle_s && std::chrono::duration<double>(now - t->last_activity).count() > *t->idle_s) {
    t->idle_expired = true;
    // A non-zero return makes libcurl fail with CURLE_ABORTED_BY_CALLBACK; idle_expired marks that
    // this abort was the idle watch.
    return 1;
  }
  return 0;
}

// A time-out beyond a year is as good as none; the cap keeps the conversion defined for any setting.
long to_ms(double s) {
  constexpr double MAX_MS = 365.0 * 24 * 3600 * 1000;
  // 0.5 s becomes 500 ms. A tiny value such as 0.0004 s would truncate to 0, which libcurl reads
  // as no time-out, so it is raised to 1 ms.
  return std::max(1L, static_cast<long>(std::min(s * 1000.0, MAX_MS)));
}

}  // namespace

// Names are stored lower-cased, so callers must pass the lower-case name; an absent header gives
// an empty string.
std::string HttpResponse::header(const std::string& lower_name) const {
  auto it = headers.find(lower_name);
  return it == headers.end() ? std::string() : it->second;
}

HttpResponse perform(const HttpRequest& req) {
  global_init_once();
  std::unique_ptr<CURL, CurlHandle> curl(curl_easy_init());
  if (!curl) throw TransportError("could not start an HTTP request", false);
  CURL* c = curl.get();

  HttpResponse response;
  // transfer lives on this stack frame for the whole call, which outlasts every callback holding
  // its address.
  Transfer transfer{&response, req.idle_timeout_s};
  // The buffer starts zeroed, so an empty first byte means libcurl wrote no detail.
  char errbuf[CURL_ERROR_SIZE] = {0};

  curl_slist* raw = nullptr;
  for (const auto& [k, v] : req.headers) raw = curl_slist_append(raw, (k + ": " + v).c_str());
  // No "Expect: 100-continue" round trip before a large body.
  raw = curl_slist_append(raw, "Expect:");
  std::unique_ptr<curl_slist, SlistHandle> headers(raw);

  curl_easy_setopt(c, CURLOPT_URL, req.url.c_str());
  // NOSIGNAL keeps libcurl from using signals for its time-outs, which matters in a multithreaded
  // process.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
  // NOPROGRESS must be 0, or libcurl never calls the progress callback that enforces the idle
  // time-out.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  // An empty string offers every encoding libcurl supports and has it decode the body.
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
  if (req.method == "POST") {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // POSTFIELDS does not copy the data, so req.body must stay unchanged until curl_easy_perform
    // returns.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, req.body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
  } else if (req.method != "GET") {
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, req.method.c_str());
  }
  if (req.total_timeout_s) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, to_ms(*req.total_timeout_s));
  // The connect time-out takes the idle time-out when one is set, otherwise the total one.
  if (req.idle_timeout_s) {
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, to_ms(*req.idle_timeout_s));
  } else if (req.total_timeout_s) {
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, to_ms(*req.total_timeout_s));
  }

  const CURLcode rc = curl_easy_perform(c);
  if (rc == CURLE_OK) {
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
  }
  // libcurl's specific detail is preferred to the generic text for the code.
  const std::string why = errbuf[0] != '\0' ? std::string(errbuf) : curl_easy_strerror(rc);
  if (rc == CURLE_OPERATION_TIMEDOUT ||
      (rc == CURLE_ABORTED_BY_CALLBACK && transfer.idle_expired)) {
    throw TransportError("timed out", true);
  }
  throw TransportError(why, false);
}

}  // namespace varnok::judge
