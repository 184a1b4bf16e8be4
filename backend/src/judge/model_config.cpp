/*
 * Reads model choice and local-server settings from environment variables and keeps the hosted
 * service's key in one process-wide holder. The holder is created on first use, seeded once from
 * the environment, and every read, replacement or clearing goes through its mutex.
 */
#include "judge/model_config.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace varnok::judge {

namespace {

std::string env_or(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  // An empty variable counts as unset and yields the fallback.
  return v != nullptr && *v != '\0' ? std::string(v) : std::string(fallback);
}

struct KeyHolder {
  std::mutex mutex;
  std::string key;
  KeyHolder() {
    if (const char* v = std::getenv("ANTHROPIC_API_KEY"); v != nullptr) key = v;
  }
};

KeyHolder& holder() {
  static KeyHolder h;
  return h;
}

}  // namespace

ModelConfig load_model_config() {
  ModelConfig c;
  c.easy_model = env_or("VARNOK_EASY_MODEL", DEFAULT_EASY_MODEL);
  c.medium_model = env_or("VARNOK_MEDIUM_MODEL", DEFAULT_MEDIUM_MODEL);
  c.hard_model = env_or("VARNOK_HARD_MODEL", DEFAULT_HARD_MODEL);
  c.ollama_base_url = env_or("OLLAMA_BASE_URL", DEFAULT_OLLAMA_BASE_URL);
  const std::string timeout = env_or("VARNOK_OLLAMA_TIMEOUT", "");
  if (!timeout.empty()) {
    const char* begin = timeout.c_str();
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(begin, &end);
    while (end != nullptr && (*end == ' ' || *end == '\t')) ++end;
    if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(v) || v <= 0.0) {
      throw std::runtime_error(
          "VARNOK_OLLAMA_TIMEOUT must be a positive number of seconds (for example 900)");
    }
    c.ollama_timeout_s = v;
  }
  // Paths are appended directly, so a trailing slash would double it.
  while (c.ollama_base_url.size() > 1 && c.ollama_base_url.back() == '/')
    c.ollama_base_url.pop_back();
  return c;
}

const std::string& tier_model(const ModelConfig& config, std::string_view difficulty) {
  if (difficulty == "easy") return config.easy_model;
  if (difficulty == "medium") return config.medium_model;
  // Any other difficulty, including an empty or misspelt one, selects the hard model.
  return config.hard_model;
}

bool is_local_model(std::string_view model_id) {
  // Any id containing a colon is routed to the local server.
  return model_id.find(':') != std::string_view::npos;
}

std::string hosted_api_key() {
  auto& h = holder();
  std::lock_guard lock(h.mutex);
  // Returns a copy taken under the lock, so a later set or clear does not change a value already
  // handed out.
  return h.key;
}

void set_hosted_api_key(const std::string& key) {
  auto& h = holder();
  std::lock_guard lock(h.mutex);
  h.key = key;
}

void clear_hosted_api_key() {
  auto& h = holder();
  std::lock_guard lock(h.mutex);
  h.key.clear();
}

}  // namespace varnok::judge
