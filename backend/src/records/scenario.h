// Scenario, map, overlay, assessment and single-game API records. Tolerant records: keys that are
// not declared are ignored on input (a campaign mission file carries an extra "campaign" block) and
// never written on output.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/record.h"

namespace varnok::records {

// The allowed difficulty values, checked by one_of on StartClockRequest, on GameResult, on
// GameSummary and on ScenarioSummary's best_difficulty.
inline constexpr std::array<std::string_view, 3> DIFFICULTIES{"easy", "medium", "hard"};
// One of these exact strings is required for TerrainFeature::kind. Any other value gets an "enum"
// issue whose message lists all seventeen.
inline constexpr std::array<std::string_view, 17> TERRAIN_KINDS{
    "woods", "orchard", "marsh",  "water", "river", "stream",   "road",  "trail", "railway",
    "urban", "building", "wall", "hedgerow", "crops", "scree", "sand", "rubble"};
// TerrainGeometry and MapPreviewFeature share this list. Control geometry below also allows
// "point".
inline constexpr std::array<std::string_view, 2> TERRAIN_GEOMETRY_TYPES{"polygon", "polyline"};
inline constexpr std::array<std::string_view, 3> CONTROL_GEOMETRY_TYPES{"point", "polyline",
                                                                          "polygon"};
// The allowed kinds for PointFeature::kind.
inline constexpr std::array<std::string_view, 9> POINT_FEATURE_KINDS{
    "bridge", "ford", "tower", "church", "well", "gate", "crossroads", "culvert", "op"};
inline constexpr std::array<std::string_view, 4> AFFILIATIONS{"friendly", "hostile", "unknown",
                                                                "neutral"};
// Unit::echelon is checked against this list. ScenarioSummary::echelon has no one_of, so it
// accepts any string.
inline constexpr std::array<std::string_view, 5> UNIT_ECHELONS{"team", "squad", "section",
                                                                 "platoon", "company"};
inline constexpr std::array<std::string_view, 13> UNIT_ROLES{
    "infantry", "mech_infantry", "armor", "recon", "machine_gun", "mortar",  "anti_tank",
    "engineer", "hq",            "sniper", "medical", "logistics", "civilian"};
inline constexpr std::array<std::string_view, 4> UNIT_STATUSES{"present", "suspected", "template",
                                                                 "lost_contact"};
// The allowed kinds for ControlMeasure::kind. They are checked separately from OVERLAY_KINDS, so a
// shared name such as "phase_line" must appear in both lists.
inline constexpr std::array<std::string_view, 13> CONTROL_MEASURE_KINDS{
    "phase_line",     "objective",      "axis_of_advance", "direction_of_attack", "target_reference",
    "checkpoint",     "battle_position", "engagement_area", "obstacle_mines",     "obstacle_wire",
    "route",          "boundary",       "support_by_fire"};
inline constexpr std::array<std::string_view, 2> ANNOTATION_SIZES{"small", "normal"};
// OverlayElement::kind in the player's sketch is restricted to these seven.
inline constexpr std::array<std::string_view, 7> OVERLAY_KINDS{
    "unit_marker", "axis", "phase_line", "position", "target_ref", "text", "unit_move"};

// ---- map ----

struct ExtentM {
  // Both sizes are plain members without .defaulted(), so a missing key gives a "missing" issue.
  // Any JSON number is accepted, including zero and negatives.
  double width = 0;
  double height = 0;
  static constexpr const char* NAME = "ExtentM";
  static auto fields() {
    return std::tuple{field("width", &ExtentM::width), field("height", &ExtentM::height)};
  }
};

// Both starts are read as integers, so 100.0 is accepted as 100, while 100.5 gives an
// "int_from_float" issue.
struct GridLabels {
  int64_t easting_start = 0;
  int64_t northing_start = 0;
  static constexpr const char* NAME = "GridLabels";
  static auto fields() {
    return std::tuple{field("easting_start", &GridLabels::easting_start),
                      field("northing_start", &GridLabels::northing_start)};
  }
};

// `points` may hold any number of entries, including none. Each entry must still be exactly two
// numbers.
struct TerrainGeometry {
  std::string type;
  std::vector<Point> points;
  static constexpr const char* NAME = "TerrainGeometry";
  static auto fields() {
    return std::tuple{field("type", &TerrainGeometry::type).one_of(TERRAIN_GEOMETRY_TYPES),
                      field("points", &TerrainGeometry::points)};
  }
};

struct ControlGeometry {
  std::string type;
  std::vector<Point> points;
  static constexpr const char* NAME = "ControlGeometry";
  static auto fields() {
    return std::tuple{field("type", &ControlGeometry::type).one_of(CONTROL_GEOMETRY_TYPES),
                      field("points", &ControlGeometry::points)};
  }
};

struct TerrainFeature {
  std::string kind;
  TerrainGeometry geometry;
  // The three optional members become null when their keys are absent. Only kind and geometry are
  // required.
  std::optional<double> width_m;
  std::optional<std::string> label;
  std::optional<Point> label_position;
  static constexpr const char* NAME = "TerrainFeature";
  static auto fields() {
    return std::tuple{field("kind", &TerrainFeature::kind).one_of(TERRAIN_KINDS),
                      field("geometry", &TerrainFeature::geometry),
                      field("width_m", &TerrainFeature::width_m),
                      field("label", &TerrainFeature::label),
                      field("label_position", &TerrainFeature::label_position)};
  }
};

struct PointFeature {
  std::string kind;
  Point position{};
  // When "rotation_deg" is absent it keeps its initial 0, and the schema reports 0 as the default.
  double rotation_deg = 0;
  std::optional<std::string> label;
  static constexpr const char* NAME = "PointFeature";
  static auto fields() {
    return std::tuple{field("kind", &PointFeature::kind).one_of(POINT_FEATURE_KINDS),
                      field("position", &PointFeature::position),
                      field("rotation_deg", &PointFeature::rotation_deg).defaulted(),
                      field("label", &PointFeature::label)};
  }
};

struct Unit {
  // Every member without std::optional, including label, must be present. facing_deg and note
  // become null when absent. Four of the text members are restricted to the lists above, while id
  // and label are not.
  std::string id;
  std::string affiliation;
  std::string echelon;
  std::string role;
  Point position{};
  std::string status;
  std::optional<double> facing_deg;
  std::string label;
  std::optional<std::string> note;
  static constexpr const char* NAME = "Unit";
  static auto fields() {
    return std::tuple{field("id", &Unit::id),
                      field("affiliation", &Unit::affiliation).one_of(AFFILIATIONS),
                      field("echelon", &Unit::echelon).one_of(UNIT_ECHELONS),
                      field("role", &Unit::role).one_of(UNIT_ROLES),
                      field("position", &Unit::position),
                      field("status", &Unit::status).one_of(UNIT_STATUSES),
                      field("facing_deg", &Unit::facing_deg),
                      field("label", &Unit::label),
                      field("note", &Unit::note)};
  }
};

struct ControlMeasure {
  std::string kind;
  ControlGeometry geometry;
  // The label is required here, unlike the optional labels on terrain and overlay elements.
  std::string label;
  static constexpr const char* NAME = "ControlMeasure";
  static auto fields() {
    return std::tuple{field("kind", &ControlMeasure::kind).one_of(CONTROL_MEASURE_KINDS),
                      field("geometry", &ControlMeasure::geometry),
                      field("label", &ControlMeasure::label)};
  }
};

struct Contour {
  double elevation_m = 0;
  std::vector<Point> points;
  // `index` falls back to false when absent. elevation_m and points are required.
  bool index = false;
  static constexpr const char* NAME = "Contour";
  static auto fields() {
    return std::tuple{field("elevation_m", &Contour::elevation_m),
                      field("points", &Contour::points),
                      field("index", &Contour::index).defaulted()};
  }
};

struct SpotHeight {
  Point position{};
  double elevation_m = 0;
  std::string label;
  static constexpr const char* NAME = "SpotHeight";
  static auto fields() {
    return std::tuple{field("position", &SpotHeight::position),
                      field("elevation_m", &SpotHeight::elevation_m),
                      field("label", &SpotHeight::label)};
  }
};

struct Elevation {
  // contours and spot_heights become empty lists when absent, and contour_interval_m and flat
  // become null.
  std::optional<double> contour_interval_m;
  std::vector<Contour> contours;
  std::vector<SpotHeight> spot_heights;
  std::optional<std::string> flat;
  static constexpr const char* NAME = "Elevation";
  static auto fields() {
    return std::tuple{field("contour_interval_m", &Elevation::contour_interval_m),
                      field("contours", &Elevation::contours).defaulted(),
                      field("spot_heights", &Elevation::spot_heights).defaulted(),
                      field("flat", &Elevation::flat)};
  }
};

struct Annotation {
  Point position{};
  std::string text;
  // When "size" is absent it keeps "normal", which is itself one of ANNOTATION_SIZES. A given
  // value is still checked against the list. .defaulted() and .one_of() each change only their own
  // setting, so their order does not matter.
  std::string size = "normal";
  static constexpr const char* NAME = "Annotation";
  static auto fields() {
    return std::tuple{field("position", &Annotation::position), field("text", &Annotation::text),
                      field("size", &Annotation::size).defaulted().one_of(ANNOTATION_SIZES)};
  }
};

// terrain_id is required; caption becomes null when absent.
struct RealWorldTerrain {
  std::string terrain_id;
  std::optional<std::string> caption;
  static constexpr const char* NAME = "RealWorldTerrain";
  static auto fields() {
    return std::tuple{field("terrain_id", &RealWorldTerrain::terrain_id),
                      field("caption", &RealWorldTerrain::caption)};
  }
};

// extent_m, grid_interval_m, grid_labels and description are required. The five lists become empty
// when absent, and elevation and real_world become null. Output always writes all eleven keys in
// this order.
struct TacticalMap {
  ExtentM extent_m;
  double grid_interval_m = 0;
  GridLabels grid_labels;
  std::string description;
  std::vector<TerrainFeature> terrain;
  std::optional<Elevation> elevation;
  std::vector<PointFeature> features;
  std::vector<Unit> units;
  std::vector<ControlMeasure> control_measures;
  std::vector<Annotation> annotations;
  std::optional<RealWorldTerrain> real_world;
  static constexpr const char* NAME = "TacticalMap";
  static auto fields() {
    return std::tuple{field("extent_m", &TacticalMap::extent_m),
                      field("grid_interval_m", &TacticalMap::grid_interval_m),
                      field("grid_labels", &TacticalMap::grid_labels),
                      field("description", &TacticalMap::description),
                      field("terrain", &TacticalMap::terrain).defaulted(),
                      field("elevation", &TacticalMap::elevation),
                      field("features", &TacticalMap::features).defaulted(),
                      field("units", &TacticalMap::units).defaulted(),
                      field("control_measures", &TacticalMap::control_measures).defaulted(),
                      field("annotations", &TacticalMap::annotations).defaulted(),
                      field("real_world", &TacticalMap::real_world)};
  }
};

// ---- overlay ----

struct OverlayElement {
  // The points have no count rule here, so a text element with one point and an axis with many
  // both pass.
  std::string kind;
  std::vector<Point> points;
  std::optional<std::string> label;
  static constexpr const char* NAME = "OverlayElement";
  static auto fields() {
    return std::tuple{field("kind", &OverlayElement::kind).one_of(OVERLAY_KINDS),
                      field("points", &OverlayElement::points),
                      field("label", &OverlayElement::label)};
  }
};

// Since elements falls back to empty, {} is a valid overlay. build_user_prompt treats an empty
// overlay the same as no overlay.
struct PlayerOverlay {
  std::vector<OverlayElement> elements;
  static constexpr const char* NAME = "PlayerOverlay";
  static auto fields() {
    return std::tuple{field("elements", &PlayerOverlay::elements).defaulted()};
  }
};

// ---- catalogue ----

using IntPoint = std::array<int64_t, 2>;

struct MapPreviewFeature {
  std::string kind;
  std::string type;
  // The points are lists of integers rather than Point, so they have no two-item check. A
  // coordinate of 12.0 is accepted as 12, while 12.5 is rejected.
  std::vector<std::vector<int64_t>> points;
  std::optional<int64_t> width_m;
  static constexpr const char* NAME = "MapPreviewFeature";
  static auto fields() {
    // Unlike TerrainFeature::kind, this kind has no one_of, so any string passes.
    return std::tuple{field("kind", &MapPreviewFeature::kind),
                      field("type", &MapPreviewFeature::type).one_of(TERRAIN_GEOMETRY_TYPES),
                      field("points", &MapPreviewFeature::points),
                      field("width_m", &MapPreviewFeature::width_m)};
  }
};

struct MapPreview {
  // The extent is a list of integers of any length.
  std::vector<int64_t> extent;
  std::vector<MapPreviewFeature> features;
  static constexpr const char* NAME = "MapPreview";
  static auto fields() {
    return std::tuple{field("extent", &MapPreview::extent),
                      field("features", &MapPreview::features)};
  }
};

// The field lists are shared so Summary, Brief and Scenario declare their common fields in the
// same order and with the same rules. Absent times_played becomes 0. best_difficulty is checked
// against DIFFICULTIES only when it is not null, because the optional codec passes the choices on
// to the inner text.
#define VARNOK_SUMMARY_FIELDS(T)                                                   \
  field("id", &T::id), field("title", &T::title), field("echelon", &T::echelon),   \
      field("setting", &T::setting), field("time_limit_seconds", &T::time_limit_seconds), \
      field("times_played", &T::times_played).defaulted(),                         \
      field("best_score", &T::best_score),                                         \
      field("best_difficulty", &T::best_difficulty).one_of(DIFFICULTIES),          \
      field("map_preview", &T::map_preview)

// The summary fields come first, followed by the brief's own fields, so the output order is the
// same across the three records.
#define VARNOK_BRIEF_FIELDS(T)                                                          \
  VARNOK_SUMMARY_FIELDS(T), field("situation", &T::situation),                          \
      field("mission", &T::mission), field("friendly_forces", &T::friendly_forces),     \
      field("enemy_forces", &T::enemy_forces),                                          \
      field("terrain_weather", &T::terrain_weather),                                    \
      field("requirement", &T::requirement), field("map", &T::map)

struct ScenarioSummary {
  std::string id;
  std::string title;
  std::string echelon;
  std::string setting;
  // time_limit_seconds is required. build_user_prompt prints it as the limit the player was held
  // to.
  int64_t time_limit_seconds = 0;
  int64_t times_played = 0;
  std::optional<double> best_score;
  std::optional<std::string> best_difficulty;
  std::optional<MapPreview> map_preview;
  static constexpr const char* NAME = "ScenarioSummary";
  // Each record's fields() names every field it serialises. fields_of calls the derived class's
  // own fields(), which hides the base one, so the inherited members only appear because the
  // shared field list includes them.
  static auto fields() { return std::tuple{VARNOK_SUMMARY_FIELDS(ScenarioSummary)}; }
};

struct ScenarioBrief : ScenarioSummary {
  std::string situation;
  std::string mission;
  std::string friendly_forces;
  std::string enemy_forces;
  std::string terrain_weather;
  std::string requirement;
  TacticalMap map;
  static constexpr const char* NAME = "ScenarioBrief";
  // A brief is the summary plus the briefing texts and the full map, but without
  // adjudicator_notes.
  static auto fields() { return std::tuple{VARNOK_BRIEF_FIELDS(ScenarioBrief)}; }
};

struct Scenario : ScenarioBrief {
  std::string adjudicator_notes;
  static constexpr const char* NAME = "Scenario";
  static auto fields() {
    // adjudicator_notes is appended last and required. Among these three records only Scenario
    // carries it, and build_user_prompt places it in the hidden section.
    return std::tuple{VARNOK_BRIEF_FIELDS(Scenario),
                      field("adjudicator_notes", &Scenario::adjudicator_notes)};
  }
};

#undef VARNOK_BRIEF_FIELDS
#undef VARNOK_SUMMARY_FIELDS

// ---- assessment ----

struct CriterionScore {
  std::string criterion;
  // score accepts any integer. The 1–5 range the prompts ask for is not enforced by this record.
  int64_t score = 0;
  std::string comment;
  static constexpr const char* NAME = "CriterionScore";
  static auto fields() {
    return std::tuple{field("criterion", &CriterionScore::criterion),
                      field("score", &CriterionScore::score),
                      field("comment", &CriterionScore::comment)};
  }
};

struct Assessment {
  // Every field is required with no defaults, so an assessment missing any key, even an empty
  // list, fails with a "missing" issue at that key. The number of scores is not checked here.
  std::string outcome_narrative;
  std::vector<std::string> strengths;
  std::vector<std::string> risks;
  std::vector<std::string> probing_questions;
  std::vector<CriterionScore> scores;
  std::string alternative_course;
  std::string overall_assessment;
  static constexpr const char* NAME = "Assessment";
  static auto fields() {
    return std::tuple{field("outcome_narrative", &Assessment::outcome_narrative),
                      field("strengths", &Assessment::strengths),
                      field("risks", &Assessment::risks),
                      field("probing_questions", &Assessment::probing_questions),
                      field("scores", &Assessment::scores),
                      field("alternative_course", &Assessment::alternative_course),
                      field("overall_assessment", &Assessment::overall_assessment)};
  }
};

// ---- single-game API ----

struct StartGameRequest {
  // Only scenario_id is read; other keys are ignored.
  std::string scenario_id;
  static constexpr const char* NAME = "StartGameRequest";
  static auto fields() { return std::tuple{field("scenario_id", &StartGameRequest::scenario_id)}; }
};

struct StartGameResponse {
  std::string game_id;
  ScenarioBrief scenario;
  std::string started_at;
  static constexpr const char* NAME = "StartGameResponse";
  static auto fields() {
    return std::tuple{field("game_id", &StartGameResponse::game_id),
                      field("scenario", &StartGameResponse::scenario),
                      field("started_at", &StartGameResponse::started_at)};
  }
};

struct StartClockRequest {
  // When "difficulty" is absent it keeps "hard", so an empty body {} is valid and selects the hard
  // tier.
  std::string difficulty = "hard";
  static constexpr const char* NAME = "StartClockRequest";
  static auto fields() {
    return std::tuple{
        field("difficulty", &StartClockRequest::difficulty).defaulted().one_of(DIFFICULTIES)};
  }
};

struct StartClockResponse {
  std::string clock_started_at;
  static constexpr const char* NAME = "StartClockResponse";
  static auto fields() {
    return std::tuple{field("clock_started_at", &StartClockResponse::clock_started_at)};
  }
};

struct SubmitOrderRequest {
  // order_text must be a string but may be empty; this record has no length check. An overlay that
  // is absent or null becomes an empty optional.
  std::string order_text;
  std::optional<PlayerOverlay> overlay;
  static constexpr const char* NAME = "SubmitOrderRequest";
  static auto fields() {
    return std::tuple{field("order_text", &SubmitOrderRequest::order_text),
                      field("overlay", &SubmitOrderRequest::overlay)};
  }
};

struct GameResult {
  std::string game_id;
  std::string scenario_id;
  std::string scenario_title;
  std::string started_at;
  // Each optional member is written as null when unset, so stored results always carry all
  // fourteen keys. difficulty is checked against DIFFICULTIES only when present.
  std::optional<std::string> clock_started_at;
  std::string submitted_at;
  int64_t seconds_used = 0;
  bool overtime = false;
  std::string order_text;
  Assessment assessment;
  std::optional<PlayerOverlay> overlay;
  std::optional<TacticalMap> map;
  std::optional<std::string> difficulty;
  std::optional<std::string> judge_model;
  static constexpr const char* NAME = "GameResult";
  static auto fields() {
    return std::tuple{field("game_id", &GameResult::game_id),
                      field("scenario_id", &GameResult::scenario_id),
                      field("scenario_title", &GameResult::scenario_title),
                      field("started_at", &GameResult::started_at),
                      field("clock_started_at", &GameResult::clock_started_at),
                      field("submitted_at", &GameResult::submitted_at),
                      field("seconds_used", &GameResult::seconds_used),
                      field("overtime", &GameResult::overtime),
                      field("order_text", &GameResult::order_text),
                      field("assessment", &GameResult::assessment),
                      field("overlay", &GameResult::overlay),
                      field("map", &GameResult::map),
                      field("difficulty", &GameResult::difficulty).one_of(DIFFICULTIES),
                      field("judge_model", &GameResult::judge_model)};
  }
};

struct GameSummary {
  std::string game_id;
  std::string scenario_id;
  std::string scenario_title;
  std::string submitted_at;
  int64_t seconds_used = 0;
  bool overtime = false;
  // average_score is required and may be any number, with whole numbers accepted as doubles.
  // difficulty and judge_model become null when absent.
  double average_score = 0;
  std::optional<std::string> difficulty;
  std::optional<std::string> judge_model;
  static constexpr const char* NAME = "GameSummary";
  static auto fields() {
    return std::tuple{field("game_id", &GameSummary::game_id),
                      field("scenario_id", &GameSummary::scenario_id),
                      field("scenario_title", &GameSummary::scenario_title),
                      field("submitted_at", &GameSummary::submitted_at),
                      field("seconds_used", &GameSummary::seconds_used),
                      field("overtime", &GameSummary::overtime),
                      field("average_score", &GameSummary::average_score),
                      field("difficulty", &GameSummary::difficulty).one_of(DIFFICULTIES),
                      field("judge_model", &GameSummary::judge_model)};
  }
};

}  // namespace varnok::records
