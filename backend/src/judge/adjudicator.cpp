/*
 * Judges one order. It builds the prompts, picks the model for the difficulty, and sends them to
 * the local server or the hosted service, depending only on is_local_model. Both paths parse the
 * reply into an Assessment and require one score per criterion. The hosted path turns every
 * unreadable reply into one fixed message. The local path quotes its parse error back to the model
 * and asks exactly once more.
 */
#include "judge/adjudicator.h"

#include "judge/hosted_client.h"
#include "judge/local_client.h"
#include "judge/output_schema.h"
#include "judge/prompts.h"

namespace varnok::judge {

using records::Assessment;
using records::Json;

namespace {

// Parses and checks one local answer; the exception's message is quoted back to the model.
Assessment parse_local_answer(const std::string& text) {
  Json j;
  try {
    // JSON syntax errors are rewrapped so the message reads as a sentence about the reply. Errors
    // from records::parse and require_five_scores pass through unchanged.
    j = Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw AdjudicationError(std::string("the reply is not valid JSON (") + e.what() + ")");
  }
  Assessment a = records::parse<Assessment>(j);
  require_five_scores(a);
  return a;
}

}  // namespace

void require_five_scores(const Assessment& a) {
  // If CRITERIA holds five entries, an assessment with four scores is refused with a message
  // ending "got 4".
  if (a.scores.size() != CRITERIA.size()) {
    throw AdjudicationError("scores must contain exactly " + std::to_string(CRITERIA.size()) +
                            " entries (one per criterion), got " + std::to_string(a.scores.size()));
  }
}

std::pair<Assessment, std::string> Adjudicator::adjudicate(
    const records::Scenario& scenario, const std::string& order_text, int64_t seconds_used,
    bool overtime, const std::optional<records::PlayerOverlay>& overlay,
    std::string_view difficulty) const {
  const std::string user = build_user_prompt(scenario, order_text, seconds_used, overtime, overlay);
  const std::string& model = tier_model(config_, difficulty);
  const std::string system = system_prompt_for(difficulty);
  // The returned pair carries the model id, so the caller knows which model judged.
  if (is_local_model(model)) return {adjudicate_local(model, system, user), model};
  return {adjudicate_hosted(model, system, user), model};
}

Assessment Adjudicator::adjudicate_hosted(const std::string& model, const std::string& system,
                                          const std::string& user) const {
  // The schema is built once, on first use; a function-local static is initialised once even under
  // concurrent calls.
  static const Json schema = assessment_schema_hosted();
  // A new client is made for every judgement, so a key changed in settings applies to the next
  // call.
  const auto text = HostedClient::from_environment().structured_message(model, HOSTED_MAX_TOKENS,
                                                                        system, user, schema);
  // Nothing here means the answer had no text block.
  if (!text) throw AdjudicationError(NO_PARSEABLE_ASSESSMENT);
  Assessment a;
  try {
    a = records::parse<Assessment>(Json::parse(*text));
  } catch (const Json::exception&) {
    // A refusal or a reply cut off at the token limit carries prose or broken JSON.
    throw AdjudicationError(NO_PARSEABLE_ASSESSMENT);
  } catch (const records::ValidationError&) {
    throw AdjudicationError(NO_PARSEABLE_ASSESSMENT);
  }
  require_five_scores(a);
  return a;
}

Assessment Adjudicator::adjudicate_local(const std::string& model, const std::string& system,
                                         const std::string& user) const {
  static const Json schema = assessment_schema_local();
  ChatOptions options;
  options.timeout_s = config_.ollama_timeout_s;
  std::vector<ChatMessage> conversation{{"system", system}, {"user", user}};

  // local_chat sits outside the try, so a failure of the chat itself propagates without a retry.
  const std::string first =
      local_chat(config_.ollama_base_url, model, conversation, schema, options);
  try {
    return parse_local_answer(first);
  } catch (const std::runtime_error& e) {
    // The refused reply and the reason are appended, so the second request sees its own answer and
    // why it failed.
    conversation.push_back({"assistant", first});
    conversation.push_back(
        {"user",
         std::string("Your previous reply could not be parsed into the required schema. "
                     "Error: ") +
             e.what() +
             ". Reply again with ONLY a valid JSON object that matches the schema exactly."});
  }
  const std::string second =
      local_chat(config_.ollama_base_url, model, conversation, schema, options);
  // A second failure propagates; there is no third attempt.
  return parse_local_answer(second);
}

}  // namespace varnok::judge
