// The judge's texts: the three system prompts of the difficulty tiers and the user prompt built
// from a scenario, the order and the optional sketch.
//
// Thread-safety: constants and pure functions.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "records/scenario.h"

namespace varnok::judge {

// The five criteria, in the order the judge scores them.
inline constexpr std::array<std::string_view, 5> CRITERIA{
    "Decisiveness & timeliness", "Clarity of intent", "Use of terrain & conditions",
    "Tempo & initiative", "Risk management"};

// With the placeholder {criteria} still in them.
extern const std::string SYSTEM_PROMPT;         // hard: full scrutiny
extern const std::string MEDIUM_SYSTEM_PROMPT;  // medium: fair, level-headed reviewer
extern const std::string EASY_SYSTEM_PROMPT;    // easy: supportive instructor

// The criteria names joined with ", ".
std::string criteria_list();

// The difficulty's system prompt with {criteria} filled in; any value other than "easy" and
// "medium" gets the hard prompt.
std::string system_prompt_for(std::string_view difficulty);

// The user prompt: scenario with gazetteer, hidden notes, timing, the order exactly as written
// and, when the sketch yields any prose, the sketch section.
std::string build_user_prompt(const records::Scenario& scenario, const std::string& order_text,
                              int64_t seconds_used, bool overtime,
                              const std::optional<records::PlayerOverlay>& overlay);

}  // namespace varnok::judge
