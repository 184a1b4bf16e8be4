// Which difficulties can be judged right now, and the hosted key's save and clear.
//
// The key is checked with the hosted service before it is accepted, then takes effect for the
// running service at once and is persisted in the owner-only settings file. It is never logged and
// never part of any answer.
//
// Thread-safety: the report reads the start-up configuration and the current key; saving and
// clearing replace the key as a whole and rewrite the settings file under its own lock.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "judge/model_config.h"
#include "records/record.h"

namespace varnok::exercise {

inline constexpr size_t MIN_KEY_LEN = 21;

// A local model is present when a tag equals its id, or a tag without ":" equals its family.
bool model_available(const std::string& model, const std::vector<std::string>& tags);

// The checks of a submitted key, in order; returns the trimmed key or throws ApiError 422 with the
// first failing check's message.
std::string validate_key_body(const std::optional<records::Json>& body);

// One cheap authenticated request with the candidate key (no retries, 15 s); throws ApiError 400 or
// 502 with the user-facing message when the key is not accepted.
void verify_anthropic_key(const std::string& key);

class TierEndpoints {
 public:
  explicit TierEndpoints(const judge::ModelConfig& config) : config_(config) {}

  // {"easy": {...}, "medium": {...}, "hard": {...}}, each {"available", "reason", "model"}.
  records::Json get_difficulties() const;
  records::Json set_anthropic_key(const std::optional<records::Json>& body) const;
  records::Json clear_anthropic_key() const;

 private:
  const judge::ModelConfig& config_;
};

}  // namespace varnok::exercise
