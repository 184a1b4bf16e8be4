/*
 * Backs the difficulty report and the hosted-key endpoints. get_difficulties handles each tier in
 * turn: a hosted model is usable only with a key, and a local model only when the local server's
 * tag list includes it. The tag list is fetched at most once per report. set_anthropic_key runs
 * validate_key_body and then verify_anthropic_key, and only after both pass does it install the
 * key for the process and persist it. clear_anthropic_key undoes both steps. A failed save or
 * removal leaves the in-process change in place and reports a 500.
 */
#include "exercise/tiers.h"

#include <system_error>

#include "core/appdata.h"
#include "core/text.h"
#include "http/app.h"
#include "judge/hosted_client.h"
#include "judge/local_client.h"

namespace varnok::exercise {

using http::ApiError;
using records::Json;

namespace {

constexpr const char* KEY_VAR = "ANTHROPIC_API_KEY";
constexpr double KEY_CHECK_TIMEOUT_S = 15.0;
constexpr double TAGS_TIMEOUT_S = 2.0;

// Characters, not bytes: UTF-8 continuation bytes do not start a character.
size_t char_count(const std::string& s) {
  size_t n = 0;
  // Counts every byte whose top two bits are not 10, so "é" is 2 bytes but 1 character. Only
  // printable ASCII passes the later check anyway, so this only decides which of the two 422
  // messages a non-ASCII key gets.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

std::string os_error_text(const std::system_error& e) {
  std::string text = e.code().message();
  // Falls back to fixed text so the user-facing message never ends in empty parentheses.
  return text.empty() ? "write failed" : text;
}

// reason is null for an available tier and a short explanation otherwise.
Json tier_entry(bool available, const char* reason, const std::string& model) {
  return Json{{"available", available},
              {"reason", reason == nullptr ? Json(nullptr) : Json(reason)},
              {"model", model}};
}

}  // namespace

bool model_available(const std::string& model, const std::vector<std::string>& tags) {
  // For "foo:7b" the family is "foo": a tag "foo:7b" or a bare "foo" matches, but "foo:13b" does
  // not. A model id without ":" is its own family.
  const std::string family = model.substr(0, model.find(':'));
  for (const auto& t : tags) {
    if (t == model) return true;
    if (t.find(':') == std::string::npos && t == family) return true;
  }
  return false;
}

std::string validate_key_body(const std::optional<Json>& body) {
  if (!body || !body->is_object() || !body->contains("api_key") ||
      !(*body)["api_key"].is_string()) {
    throw ApiError(422, "Expected a JSON body {\"api_key\": \"...\"}");
  }
  const std::string raw = (*body)["api_key"].get<std::string>();
  // Line breaks are refused before trimming, so a break at either end is reported instead of being
  // silently removed.
  if (raw.find('\n') != std::string::npos || raw.find('\r') != std::string::npos) {
    throw ApiError(422, "API key must be a single line");
  }
  const std::string key = core::trim_white_space(raw);
  if (key.empty()) throw ApiError(422, "API key is empty");
  // Length is measured on the trimmed key, in characters. With MIN_KEY_LEN at 21, a 20-character
  // key fails here.
  if (char_count(key) < MIN_KEY_LEN) throw ApiError(422, "That doesn't look like a full API key");
  for (unsigned char c : key) {
    // Only printable ASCII other than space (0x21 to 0x7E) passes, so inner spaces, tabs and any
    // non-ASCII byte are refused.
    if (c < 0x21 || c > 0x7E) throw ApiError(422, "API key contains spaces or invalid characters");
  }
  return key;
}

void verify_anthropic_key(const std::string& key) {
  judge::HostedOptions options;
  options.api_key = key;
  options.base_url = judge::hosted_base_url();
  options.timeout_s = KEY_CHECK_TIMEOUT_S;
  options.max_retries = 0;
  try {
    // Listing a single model serves only as an authenticated request; the result is discarded.
    judge::HostedClient(options).list_models(1);
  } catch (const judge::HostedError& e) {
    using Kind = judge::HostedError::Kind;
    // Only 401 and 403 count as a wrong key and give 400. Other statuses and network failures give
    // 502, so the user is told to retry rather than to replace the key.
    if (e.kind() == Kind::Status && (e.status() == 401 || e.status() == 403)) {
      throw ApiError(400, "That key was rejected by the Anthropic API");
    }
    if (e.kind() == Kind::Connection || e.kind() == Kind::Timeout) {
      throw ApiError(502,
                     "Couldn't reach the Anthropic API \u2014 check your connection and try again");
    }
    if (e.kind() == Kind::Status) {
      throw ApiError(502, "The Anthropic API couldn't verify the key right now (HTTP " +
                              std::to_string(e.status()) + ") \u2014 try again shortly");
    }
    throw ApiError(502, "Couldn't verify the key with the Anthropic API \u2014 try again");
  } catch (const std::exception&) {
    throw ApiError(502, "Couldn't verify the key with the Anthropic API \u2014 try again");
  }
}

Json TierEndpoints::get_difficulties() const {
  const bool has_key = !judge::hosted_api_key().empty();
  // Asked at most once per report, and only when some tier is local.
  std::optional<std::optional<std::vector<std::string>>> tags;
  Json report = Json::object();
  for (const char* tier : {"easy", "medium", "hard"}) {
    const std::string& model = judge::tier_model(config_, tier);
    if (!judge::is_local_model(model)) {
      // Hosted tiers depend only on whether a key is set; the key is not re-verified here.
      report[tier] = tier_entry(has_key, has_key ? nullptr : "no API key", model);
      continue;
    }
    if (!tags) tags = judge::local_tags(config_.ollama_base_url, TAGS_TIMEOUT_S);
    if (!*tags) {
      report[tier] = tier_entry(false, "Ollama not running", model);
    } else if (!model_available(model, **tags)) {
      report[tier] = tier_entry(false, "model not downloaded", model);
    } else {
      report[tier] = tier_entry(true, nullptr, model);
    }
  }
  return report;
}

Json TierEndpoints::set_anthropic_key(const std::optional<Json>& body) const {
  const std::string key = validate_key_body(body);
  verify_anthropic_key(key);
  // The key takes effect before it is saved, so a failed save still leaves it working for this
  // session, as the 500 message says.
  judge::set_hosted_api_key(key);
  try {
    core::set_env_var(KEY_VAR, key);
  } catch (const std::system_error& e) {  // anything else is a fault: the generic 500
    throw ApiError(
        500, "Key accepted for this session, but it couldn't be saved (" + os_error_text(e) + ")");
  }
  return Json{{"ok", true}};
}

Json TierEndpoints::clear_anthropic_key() const {
  judge::clear_hosted_api_key();
  try {
    core::remove_env_var(KEY_VAR);
  } catch (const std::system_error& e) {
    throw ApiError(500, "Key removed for this session, but the saved copy couldn't be deleted (" +
                            os_error_text(e) + ")");
  }
  return Json{{"ok", true}};
}

}  // namespace varnok::exercise
