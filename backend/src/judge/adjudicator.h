// The order adjudicator: one judgement of one submitted order by the model of the game's
// difficulty, over the hosted service or the local server (chosen by the model id alone), returning
// an assessment with exactly five scores and the id of the model that made it.
//
// Thread-safety: holds only the start-up configuration; every judgement builds its own client and
// conversation, so concurrent calls share nothing.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "judge/model_config.h"
#include "records/scenario.h"

namespace varnok::judge {

inline constexpr int HOSTED_MAX_TOKENS = 16000;
inline constexpr const char* NO_PARSEABLE_ASSESSMENT =
    "Adjudicator returned no parseable assessment";

// A judgement that failed for a reason of the judge's own (no parseable answer, wrong number of
// scores). Client failures arrive as HostedError or LocalModelError; all are std::runtime_error and
// their message is what the player is shown.
class AdjudicationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws AdjudicationError unless the assessment has exactly one score per criterion.
void require_five_scores(const records::Assessment& a);

class Adjudicator {
 public:
  explicit Adjudicator(ModelConfig config) : config_(std::move(config)) {}
  const ModelConfig& config() const { return config_; }

  // Judges the order at `difficulty` (any value other than "easy"/"medium" is "hard"). Returns the
  // assessment and the model id. Throws std::runtime_error (see above).
  std::pair<records::Assessment, std::string> adjudicate(
      const records::Scenario& scenario, const std::string& order_text, int64_t seconds_used,
      bool overtime, const std::optional<records::PlayerOverlay>& overlay,
      std::string_view difficulty = "hard") const;

  // One structured request to the hosted service, with the key current at the moment of the call.
  records::Assessment adjudicate_hosted(const std::string& model, const std::string& system,
                                        const std::string& user) const;
  // One schema-constrained chat with the local server, with one corrective retry when the answer
  // does not parse or does not hold five scores.
  records::Assessment adjudicate_local(const std::string& model, const std::string& system,
                                       const std::string& user) const;

 private:
  ModelConfig config_;
};

}  // namespace varnok::judge
