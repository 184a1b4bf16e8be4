// The judge's prompts: the exact user prompt for a fixture scenario, the timing line, the sketch
// section, and the three system prompts with the criteria filled in.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "judge/prompts.h"

namespace {

using varnok::records::Json;
using varnok::records::OverlayElement;
using varnok::records::PlayerOverlay;
using varnok::records::Scenario;
using namespace varnok::judge;

// Reads the fixture scenario from the test fixtures directory and parses it into a Scenario, so
// each call returns a freshly parsed record.
Scenario alpha() {
  std::ifstream in(std::string(VARNOK_TEST_FIXTURES) + "/scenarios/alpha.json");
  return varnok::records::parse<Scenario>(Json::parse(in));
}

// Expected opening of every user prompt built from alpha(): the scenario block, then the hidden
// adjudicator notes, each closing tag followed by a blank line. The gazetteer lines in the middle
// come from the fixture's map, and the "95 seconds" in the requirement line matches the limit that
// the timing line reports.
const std::string ALPHA_SCENARIO_SECTION =
    "<scenario>\n"
    "Title: Alpha Crossing\n"
    "Echelon: Rifle squad\n"
    "Situation: Your squad halts short of a stream crossing.\n"
    "Mission: Seize the ford by 0600.\n"
    "Friendly forces: Nine riflemen and a light machine gun.\n"
    "Enemy forces: An enemy pair was seen near the mill.\n"
    "Terrain and weather: Open fields, a stream, light rain.\n"
    "Map: Ford on the Alder stream\n"
    "Map gazetteer (named features with grid references):\n"
    "Named features: Alder ford (ford) at GRID 502 310.\n"
    "Named terrain: Mill road (road) along GRID 451 310; Oak wood (woods) around GRID 465 295.\n"
    "Heights: Hill 1204 (1204 m) at GRID 500 320.\n"
    "Control measures: OBJ FORD (objective) at GRID 502 310.\n"
    "Units on the map: 1st Squad (friendly infantry squad, present) at GRID 500 280; Enemy pair "
    "(hostile infantry team, suspected) at GRID 520 330.\n"
    "Requirement given to the player: In 95 seconds, issue your orders to your squad.\n"
    "</scenario>\n"
    "\n"
    "<hidden_adjudicator_notes>\n"
    "The pair at the mill withdraws when fired upon.\n"
    "</hidden_adjudicator_notes>\n"
    "\n";

TEST(JudgePrompts, UserPromptForFixtureScenario) {
  // Leading and trailing spaces are deliberate: the expected prompt embeds the order unchanged, so
  // build_user_prompt must not trim it.
  const std::string order = "  1st team base of fire.\n2nd team assault the ford.  ";
  // 95 seconds used against a 95-second limit, with the flag false and no sketch, gives a timing
  // line with no overtime sentence and no sketch section.
  EXPECT_EQ(build_user_prompt(alpha(), order, 95, false, std::nullopt),
            ALPHA_SCENARIO_SECTION +
                "<timing>The player used 95 seconds of a 95-second limit.</timing>\n"
                "\n"
                "<player_order>\n" +
                order +
                "\n</player_order>\n"
                "\n"
                "Adjudicate this decision now.");
}

// A single target reference at map point {520, 405}; the expected prose gives it as GRID 502 310,
// the same reference the gazetteer lists for Alder ford, and names that feature in parentheses.
TEST(JudgePrompts, OvertimeAndSketchSection) {
  PlayerOverlay sketch;
  sketch.elements = {OverlayElement{"target_ref", {{520, 405}}, "TRP 1"}};
  // 96 seconds with the flag true adds the EXCEEDED sentence, and the sketch section goes between
  // the order and the closing instruction.
  EXPECT_EQ(build_user_prompt(alpha(), "Go.", 96, true, sketch),
            ALPHA_SCENARIO_SECTION +
                "<timing>The player used 96 seconds of a 95-second limit. They EXCEEDED the time "
                "limit.</timing>\n"
                "\n"
                "<player_order>\n"
                "Go.\n"
                "</player_order>\n"
                "\n"
                "<player_map_sketch>\n"
                "The player also sketched this overlay on the map to accompany the order:\n"
                "- Target reference \"TRP 1\" at GRID 502 310 (Alder ford).\n"
                "</player_map_sketch>\n"
                "\n"
                "Adjudicate this decision now.");
}

// Neither an overlay with no elements nor one whose only element has no points yields any prose,
// so the prompt must be byte-identical to the one built with no sketch at all.
TEST(JudgePrompts, NoSketchSectionWithoutProse) {
  const auto base = build_user_prompt(alpha(), "Go.", 10, false, std::nullopt);
  PlayerOverlay empty;
  PlayerOverlay pointless;
  pointless.elements = {OverlayElement{"axis", {}, "SWORD"}};
  for (const auto& o : {empty, pointless}) {
    const auto p = build_user_prompt(alpha(), "Go.", 10, false, o);
    EXPECT_EQ(p, base);
    EXPECT_EQ(p.find("player_map_sketch"), std::string::npos);
  }
}

// The three system prompts must each have the criteria list filled in, share the same opening
// sentence, and differ only in their difficulty-specific wording.
TEST(JudgePrompts, SystemPromptsPerDifficulty) {
  const std::string criteria =
      "Decisiveness & timeliness, Clarity of intent, Use of terrain & conditions, Tempo & "
      "initiative, Risk management";
  struct Case {
    std::string difficulty;
    std::string marker;
  };
  // "unknown" is expected to carry the hard prompt's marker, so an unrecognised difficulty falls
  // back to the hard wording.
  for (const auto& c : std::vector<Case>{
           {"hard",
            "\n\nYour job is the after-action discussion, and its value comes from rigor, "
            "not flattery:\n"},
           {"unknown", "its value comes from rigor"},
           {"medium",
            "\n\nYour job is the after-action discussion. Be a fair, level-headed "
            "reviewer:\n"},
           {"easy",
            " Assume the player is still learning the craft.\n\nYour job is an "
            "encouraging but honest after-action discussion:\n"}}) {
    const std::string p = system_prompt_for(c.difficulty);
    EXPECT_NE(p.find(c.marker), std::string::npos) << c.difficulty;
    // No "{criteria}" placeholder may remain after substitution.
    EXPECT_EQ(p.find("{criteria}"), std::string::npos) << c.difficulty;
    // The criteria are joined with ", " and end with a period, directly after the fixed lead-in.
    EXPECT_NE(p.find("with a one-sentence comment each: " + criteria + "."), std::string::npos)
        << c.difficulty;
    EXPECT_NE(p.find(" The player was given a time-pressured scenario and has just issued their "
                     "decision (typically a frag order plus rationale)."),
              std::string::npos);
    // The first line feed must also be the start of the first blank line, so the opening paragraph
    // is a single line followed by an empty one.
    EXPECT_EQ(p.find("\n"), p.find("\n\n")) << "the first line is the opening paragraph";
    EXPECT_NE(p.back(), '\n');
  }
  EXPECT_TRUE(system_prompt_for("hard").ends_with(
      "\n\nVoice: direct, professional, second person (\"you\"). No headers or markdown in string "
      "fields; plain prose. Keep the outcome narrative vivid but under 250 words."));
  EXPECT_TRUE(system_prompt_for("easy").ends_with(
      "staying honest about real failures.\n\nVoice: warm, professional, second person (\"you\"). "
      "No headers or markdown in string fields; plain prose. Keep the outcome narrative vivid but "
      "under 250 words."));
  // Twelve lines each, the last without a line feed.
  EXPECT_EQ(std::count(SYSTEM_PROMPT.begin(), SYSTEM_PROMPT.end(), '\n'), 11);
  // The line count is checked on the raw constants rather than the built prompts, so adding or
  // removing a line in any prompt template must update these counts.
  EXPECT_EQ(std::count(MEDIUM_SYSTEM_PROMPT.begin(), MEDIUM_SYSTEM_PROMPT.end(), '\n'), 11);
  EXPECT_EQ(std::count(EASY_SYSTEM_PROMPT.begin(), EASY_SYSTEM_PROMPT.end(), '\n'), 11);
}

}  // namespace
