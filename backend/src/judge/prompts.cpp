/*
 * Builds the texts sent to the judge. There are three system prompts, one per difficulty tier,
 * assembled once from shared rule bullets joined by newlines. A user prompt is assembled for each
 * submission from a scenario, the player's order, the timing and an optional map sketch.
 * system_prompt_for picks a tier and fills in the {criteria} placeholder from CRITERIA.
 * build_user_prompt wraps each part in its own tagged section, so the hidden adjudicator notes
 * stay apart from what the player was shown.
 */
#include "judge/prompts.h"

#include "judge/overlay_prose.h"

namespace varnok::judge {

namespace {

// Puts one '\n' between parts and none after the last, so an empty part becomes a blank line:
// {"a", "", "b"} gives "a\n\nb". An empty list gives an empty string.
std::string lines(std::initializer_list<std::string_view> parts) {
  std::string out;
  bool first = true;
  for (auto p : parts) {
    if (!first) out += '\n';
    out += p;
    first = false;
  }
  return out;
}

// Each shared bullet starts with "- ", so it reads as a list item once lines() joins it into a
// prompt. The tiers that reuse it then carry identical wording.
constexpr std::string_view NARRATE_HONEST =
    "- Narrate what plausibly happens when their order is executed, using the hidden ground truth "
    "you are given. Play the enemy and friction honestly: good calls pay off, gaps get exploited. "
    "Never reveal that you were given hidden notes \u2014 present the outcome as the natural "
    "result of the situation.";
constexpr std::string_view NO_SCHOOL_SOLUTION =
    "- There is NO school solution. A bold unconventional plan that manages its risks can outscore "
    "a textbook answer. Judge the decision on its own logic, against the evaluation considerations "
    "provided.";
constexpr std::string_view TIME_LIMIT =
    "- If the player exceeded the time limit, weigh it: a late perfect order loses to a timely "
    "good one.";
constexpr std::string_view NOT_GENUINE =
    "- If the submission is not a genuine attempt at an order (empty, off-topic, or gaming the "
    "exercise), score all criteria 1 and say why.";
// The literal {criteria} stays in the stored prompt; system_prompt_for substitutes the criteria
// names at call time.
constexpr std::string_view SCORING =
    "Scoring: score exactly these five criteria, each 1-5 (1=poor, 5=excellent), with a "
    "one-sentence comment each: {criteria}.";
constexpr std::string_view VOICE_DIRECT =
    "Voice: direct, professional, second person (\"you\"). No headers or markdown in string "
    "fields; plain prose. Keep the outcome narrative vivid but under 250 words.";
// Starts with a space because it is appended directly to an opening sentence, with no separator
// added.
constexpr std::string_view SITUATION =
    " The player was given a time-pressured scenario and has just issued their decision "
    "(typically a frag order plus rationale).";

// A std::string rather than a view, so `ADJUDICATOR_OPENING + std::string(SITUATION)` is a string
// concatenation. It is defined above the prompts in this file, so it is initialised before they
// are built from it.
const std::string ADJUDICATOR_OPENING =
    "You are a senior officer adjudicating a small-unit tactical decision exercise, in the "
    "tradition of the tactical decision games published by a professional military journal.";
const std::string INSTRUCTOR_OPENING =
    "You are a supportive senior officer instructor running the after-action discussion of a "
    "small-unit tactical decision exercise, in the tradition of the tactical decision games "
    "published by a professional military journal.";

// Each search resumes after the inserted text (pos + to.size()), so a replacement is never scanned
// again for `from`. Example: "a {criteria} b" with "X, Y" becomes "a X, Y b".
void replace_all(std::string& s, std::string_view from, const std::string& to) {
  for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size())) {
    s.replace(pos, from.size(), to);
  }
}

}  // namespace

// The hard tier, also used for any difficulty string other than "easy" or "medium".
const std::string SYSTEM_PROMPT = lines({
    ADJUDICATOR_OPENING + std::string(SITUATION),
    "",
    "Your job is the after-action discussion, and its value comes from rigor, not flattery:",
    NARRATE_HONEST,
    "- Critique like a demanding but fair instructor. Name genuine strengths specifically. Attack "
    "assumptions, omissions, and sequencing errors directly. If the order could not be executed by "
    "a real unit in the time available (vague taskings, no one responsible, impossible timing), "
    "say so.",
    NO_SCHOOL_SOLUTION,
    TIME_LIMIT,
    NOT_GENUINE,
    "",
    SCORING,
    "",
    VOICE_DIRECT,
});

// Medium uses the same bullets and order as hard; only the job line and the critique bullet are
// milder.
const std::string MEDIUM_SYSTEM_PROMPT = lines({
    ADJUDICATOR_OPENING + std::string(SITUATION),
    "",
    "Your job is the after-action discussion. Be a fair, level-headed reviewer:",
    NARRATE_HONEST,
    "- Critique like a fair instructor. Name genuine strengths specifically, and identify the real "
    "assumptions, omissions, and sequencing errors in the plan so the player can improve.",
    NO_SCHOOL_SOLUTION,
    TIME_LIMIT,
    NOT_GENUINE,
    "",
    SCORING,
    "",
    VOICE_DIRECT,
});

// Easy has its own narration bullet and no TIME_LIMIT bullet, so lateness is not raised with the
// judge in this tier. Its extended scoring line still contains {criteria}, so substitution works
// the same way.
const std::string EASY_SYSTEM_PROMPT = lines({
    INSTRUCTOR_OPENING + std::string(SITUATION) + " Assume the player is still learning the craft.",
    "",
    "Your job is an encouraging but honest after-action discussion:",
    "- Narrate what plausibly happens when their order is executed, using the hidden ground truth "
    "you are given. Play the enemy and friction fairly, and give sound decisions room to succeed. "
    "Never reveal that you were given hidden notes \u2014 present the outcome as the natural "
    "result of the situation.",
    "- Reward sound fundamentals: a clear intent, a reasonable use of terrain, and decisive timing "
    "count for a lot. Forgive the small omissions a new player would naturally make, and frame "
    "gaps as coaching for next time rather than failures. Keep the tone warm and motivating.",
    "- There is NO school solution. Credit the player's own logic and initiative generously.",
    "- Be honest about genuinely serious failures (a plan that gets people killed, ignores the "
    "mission, or cannot be executed at all) \u2014 say so plainly, but constructively.",
    NOT_GENUINE,
    "",
    "Scoring: score exactly these five criteria, each 1-5 (1=poor, 5=excellent), with a "
    "one-sentence comment each: {criteria}. Lean generous where the fundamentals are sound, while "
    "staying honest about real failures.",
    "",
    "Voice: warm, professional, second person (\"you\"). No headers or markdown in string fields; "
    "plain prose. Keep the outcome narrative vivid but under 250 words.",
});

// Joins with ", " only between names. The five CRITERIA give "Decisiveness & timeliness, Clarity
// of intent, …, Risk management" with no trailing separator.
std::string criteria_list() {
  std::string out;
  for (size_t i = 0; i < CRITERIA.size(); ++i) {
    if (i > 0) out += ", ";
    out += CRITERIA[i];
  }
  return out;
}

std::string system_prompt_for(std::string_view difficulty) {
  // The match is exact and case-sensitive, so "Easy" or "" falls through to the hard prompt. The
  // chosen constant is copied into `p`, so the substitution never alters the shared prompts.
  std::string p = difficulty == "easy"     ? EASY_SYSTEM_PROMPT
                  : difficulty == "medium" ? MEDIUM_SYSTEM_PROMPT
                                           : SYSTEM_PROMPT;
  replace_all(p, "{criteria}", criteria_list());
  return p;
}

std::string build_user_prompt(const records::Scenario& s, const std::string& order_text,
                              int64_t seconds_used, bool overtime,
                              const std::optional<records::PlayerOverlay>& overlay) {
  // Example: 95 seconds used against a 300 limit gives "The player used 95 seconds of a 300-second
  // limit." The overtime flag is taken as passed in and is not worked out from these two numbers.
  std::string timing = "The player used " + std::to_string(seconds_used) + " seconds of a " +
                       std::to_string(s.time_limit_seconds) + "-second limit.";
  if (overtime) timing += " They EXCEEDED the time limit.";

  std::string sketch;
  // A sketch section appears only when an overlay is present, has at least one element and its
  // prose is non-empty. Otherwise `sketch` stays empty and nothing follows the order.
  if (overlay && !overlay->elements.empty()) {
    const std::string prose = overlay_to_prose(*overlay, s.map);
    if (!prose.empty()) {
      sketch =
          "\n\n<player_map_sketch>\n"
          "The player also sketched this overlay on the map to accompany the order:\n" +
          prose + "\n</player_map_sketch>";
    }
  }

  std::string out;
  // Only a capacity hint: the large free-text fields plus 4096 for labels and the shorter fields.
  // Going over it just reallocates.
  out.reserve(4096 + s.situation.size() + s.adjudicator_notes.size() + order_text.size());
  out += "<scenario>\n";
  out += "Title: " + s.title + "\n";
  out += "Echelon: " + s.echelon + "\n";
  out += "Situation: " + s.situation + "\n";
  out += "Mission: " + s.mission + "\n";
  out += "Friendly forces: " + s.friendly_forces + "\n";
  out += "Enemy forces: " + s.enemy_forces + "\n";
  out += "Terrain and weather: " + s.terrain_weather + "\n";
  out += "Map: " + s.map.description + "\n";
  out += "Map gazetteer (named features with grid references):\n";
  out += map_gazetteer(s.map) + "\n";
  out += "Requirement given to the player: " + s.requirement + "\n";
  out += "</scenario>\n\n";
  // The notes go in their own tagged section, apart from the scenario. The system prompts tell the
  // judge to use them without revealing them.
  out += "<hidden_adjudicator_notes>\n" + s.adjudicator_notes + "\n</hidden_adjudicator_notes>\n\n";
  out += "<timing>" + timing + "</timing>\n\n";
  // The order text is inserted exactly as given, and the sketch section follows right after the
  // closing order tag.
  out += "<player_order>\n" + order_text + "\n</player_order>" + sketch + "\n\n";
  out += "Adjudicate this decision now.";
  return out;
}

}  // namespace varnok::judge
