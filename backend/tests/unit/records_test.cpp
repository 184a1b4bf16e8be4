// The record machinery: validation rules, ordered output with nulls, schema generation.
#include <gtest/gtest.h>

#include "records/scenario.h"
#include "records/simd_document.h"

namespace varnok::records {
namespace {

// STRICT makes unknown keys an error, reported as extra_forbidden. Sample has no STRICT, so its
// unknown keys are ignored.
struct Inner {
  int64_t n = 0;
  static constexpr const char* NAME = "Inner";
  static constexpr bool STRICT = true;
  static auto fields() { return std::tuple{field("n", &Inner::n)}; }
};

// The allowed colours; matching is case-sensitive, since "Blue" is rejected.
inline constexpr std::array<std::string_view, 2> COLOURS{"red", "blue"};

struct Sample {
  std::string name;
  int64_t count = 7;
  double ratio = 0;
  bool flag = false;
  std::optional<std::string> colour;
  std::vector<Point> path;
  std::map<std::string, int64_t> tally;
  Json extra;
  std::optional<Inner> inner;
  static constexpr const char* NAME = "Sample";
  // Defaulted fields may be absent. name is not defaulted and is the only required field. inner is
  // optional, so it may be absent without being listed as required.
  static auto fields() {
    return std::tuple{field("name", &Sample::name),
                      field("count", &Sample::count).defaulted(),
                      field("ratio", &Sample::ratio).defaulted(),
                      field("flag", &Sample::flag).defaulted(),
                      field("colour", &Sample::colour).one_of(COLOURS),
                      field("path", &Sample::path).defaulted(),
                      field("tally", &Sample::tally).defaulted(),
                      field("extra", &Sample::extra).defaulted(),
                      field("inner", &Sample::inner)};
  }
};

// Parses under a "body" location prefix; it returns the collected issues, or an empty list when
// the input is valid.
std::vector<Issue> issues_of(const Json& j) {
  try {
    parse<Sample>(j, Json::array({"body"}));
  } catch (const ValidationError& e) {
    return e.issues();
  }
  return {};
}

// Each input, and where its single problem is (loc "" for valid input).
struct Case {
  const char* input;
  const char* loc;   // expected loc of the single issue, or "" for valid input
  const char* type;  // expected type
};
// Integral floats such as 3.0 pass as integers, and ratio accepts the integer 2. A null name is a
// type error rather than "missing", while a null optional colour is valid. A point with three
// numbers fails at the point's index, and a bad coordinate fails at its own index within the
// point. An unknown key on Sample is ignored.
const Case CASES[] = {
    {R"({"name":"a"})", "", ""},
    {R"({"name":"a","count":3.0})", "", ""},
    {R"({"name":"a","count":3.5})", R"(["body","count"])", "int_from_float"},
    {R"({"name":"a","count":"3"})", R"(["body","count"])", "int_type"},
    {R"({"name":"a","count":18446744073709551615})", R"(["body","count"])", "int_too_large"},
    {R"({"name":"a","count":true})", R"(["body","count"])", "int_type"},
    {R"({"name":"a","ratio":2})", "", ""},
    {R"({"name":"a","ratio":"2"})", R"(["body","ratio"])", "float_type"},
    {R"({"name":"a","flag":1})", R"(["body","flag"])", "bool_type"},
    {R"({})", R"(["body","name"])", "missing"},
    {R"({"name":null})", R"(["body","name"])", "string_type"},
    {R"({"name":"a","colour":"blue"})", "", ""},
    {R"({"name":"a","colour":null})", "", ""},
    {R"({"name":"a","colour":"Blue"})", R"(["body","colour"])", "enum"},
    {R"({"name":"a","path":[[1,2],[3,4]]})", "", ""},
    {R"({"name":"a","path":[[1,2,3]]})", R"(["body","path",0])", "point_length"},
    {R"({"name":"a","path":[[1,"x"]]})", R"(["body","path",0,1])", "float_type"},
    {R"({"name":"a","tally":{"x":1,"y":2.0}})", "", ""},
    {R"({"name":"a","tally":{"x":"1"}})", R"(["body","tally","x"])", "int_type"},
    {R"({"name":"a","extra":[1,{"any":"thing"}]})", "", ""},
    {R"({"name":"a","unknown":1})", "", ""},
    {R"({"name":"a","inner":{"n":1,"stray":2}})", R"(["body","inner","stray"])", "extra_forbidden"},
    {R"({"name":"a","inner":{}})", R"(["body","inner","n"])", "missing"},
    {R"([1])", R"(["body"])", "model_type"},
};

TEST(Records, ConversionRules) {
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.input);
    const auto issues = issues_of(Json::parse(c.input));
    if (std::string(c.loc).empty()) {
      // On failure this prints the first unexpected issue.
      EXPECT_TRUE(issues.empty()) << issues.front().msg;
    } else {
      ASSERT_EQ(issues.size(), 1u);
      EXPECT_EQ(issues[0].loc, Json::parse(c.loc));
      EXPECT_EQ(issues[0].type, c.type);
    }
  }
}

// Reads `text` through simdjson's view; the issues, or the record's output when it is valid.
std::pair<std::vector<Issue>, std::string> read_both_ways(const std::string& text, bool simd) {
  simdjson::dom::parser parser;
  simdjson::padded_string padded(text);
  try {
    const Sample s = simd ? parse<Sample>(SimdValue(parser.parse(padded).value()), Json::array({"body"}))
                          : parse<Sample>(Json::parse(text), Json::array({"body"}));
    return {{}, dump(s)};
  } catch (const ValidationError& e) {
    return {e.issues(), ""};
  }
}

TEST(Records, SimdjsonViewReadsExactlyLikeNlohmann) {
  std::vector<std::string> inputs;
  for (const auto& c : CASES) inputs.emplace_back(c.input);
  // Extra inputs cover edge cases: the largest int64 value, one past it after a duplicate key, an
  // exponent float as count, key order inside tally and extra, escaped text, and a strict record
  // with several stray keys. Only agreement between the two readers is checked, not a particular
  // result.
  inputs.insert(inputs.end(),
                {R"({"count":"x","colour":"green"})",
                 R"({"name":"a","count":9223372036854775807,"ratio":-0.5,"tally":{"b":2,"a":1}})",
                 R"({"name":"a","name":"b","count":9223372036854775808})",  // the last name wins
                 R"({"name":"a","count":-4e2,"extra":{"z":[true,null,1.5,"s"],"a":{}}})",
                 R"({"name":"caf\u00e9 \"q\"","path":[],"inner":{"n":2}})",
                 R"({"name":"a","inner":{"n":1,"b":2,"a":3}})"});
  for (const auto& text : inputs) {
    SCOPED_TRACE(text);
    const auto [tree_issues, tree_out] = read_both_ways(text, false);
    const auto [view_issues, view_out] = read_both_ways(text, true);
    EXPECT_EQ(view_out, tree_out);
    ASSERT_EQ(view_issues.size(), tree_issues.size());
    // Issues must match one by one in order, including the message text, not just as a set.
    for (size_t i = 0; i < tree_issues.size(); ++i) {
      EXPECT_EQ(view_issues[i].loc, tree_issues[i].loc);
      EXPECT_EQ(view_issues[i].msg, tree_issues[i].msg);
      EXPECT_EQ(view_issues[i].type, tree_issues[i].type);
    }
  }
}


// All three faults are reported together, in declared field order: the missing name, the bad
// count, then the bad colour.
TEST(Records, EveryProblemIsReported) {
  const auto issues = issues_of(Json::parse(R"({"count":"x","colour":"green"})"));
  ASSERT_EQ(issues.size(), 3u);
  EXPECT_EQ(issues[0].loc, Json::parse(R"(["body","name"])"));
  EXPECT_EQ(issues[1].loc, Json::parse(R"(["body","count"])"));
  EXPECT_EQ(issues[2].msg, "Input should be 'red' or 'blue'");
}

TEST(Records, OutputHasEveryFieldInDeclaredOrderWithNulls) {
  // Input key order and the unknown "junk" key do not affect output. Every declared field appears
  // in declared order, absent ones as their defaults or null, and the count 2.0 prints as 2.
  const auto s = parse<Sample>(Json::parse(R"({"extra":null,"name":"a","count":2.0,"junk":1})"));
  EXPECT_EQ(to_json(s).dump(),
            R"({"name":"a","count":2,"ratio":0.0,"flag":false,"colour":null,"path":[],)"
            R"("tally":{},"extra":null,"inner":null})");
}

// Only name is required, and defaults are written into the schema. The optional colour becomes an
// anyOf with its enum first. A point's item list has a maximum of 2. Only the strict inner record
// is closed with additionalProperties false.
TEST(Records, SchemaCarriesTypesRequiredDefaultsAndEnums) {
  const Json s = json_schema<Sample>();
  EXPECT_EQ(s["title"], "Sample");
  EXPECT_EQ(s["required"], Json::array({"name"}));
  EXPECT_EQ(s["properties"]["count"], Json::parse(R"({"type":"integer","default":7})"));
  EXPECT_EQ(s["properties"]["colour"]["anyOf"][0]["enum"], Json::parse(R"(["red","blue"])"));
  EXPECT_EQ(s["properties"]["path"]["items"]["maxItems"], 2);
  EXPECT_EQ(s["properties"]["inner"]["anyOf"][0]["additionalProperties"], false);
  EXPECT_FALSE(s.contains("additionalProperties"));
}

TEST(Records, AssessmentSchemaRequiresAllSevenFields) {
  const Json s = json_schema<Assessment>();
  EXPECT_EQ(s["required"].size(), 7u);
  EXPECT_EQ(s["properties"]["scores"]["items"]["required"],
            Json::parse(R"(["criterion","score","comment"])"));
}

// Map fields left out take their defaults: an empty terrain list, and null elevation and
// real_world. The unknown "legend" key is dropped from the output. The Unit, by contrast, is
// rejected because "confirmed" is not an accepted status.
TEST(Records, MapDefaultsAndTolerance) {
  const Json j = Json::parse(R"({"extent_m":{"width":100,"height":50},"grid_interval_m":10,
      "grid_labels":{"easting_start":1,"northing_start":2},"description":"d","legend":"x"})");
  const Json out = to_json(parse<TacticalMap>(j));
  EXPECT_EQ(out["terrain"], Json::array());
  EXPECT_TRUE(out["elevation"].is_null());
  EXPECT_TRUE(out["real_world"].is_null());
  EXPECT_FALSE(out.contains("legend"));
  EXPECT_THROW(parse<Unit>(Json::parse(R"({"id":"u","affiliation":"friendly","echelon":"squad",
      "role":"infantry","position":[1,2],"status":"confirmed","label":"x"})")),
               ValidationError);
}

// The record itself accepts any number of scores; only the local schema pins the count at five.
TEST(Records, AssessmentWithFourScoresIsAValidRecord) {
  Json j = Json::parse(R"({"outcome_narrative":"o","strengths":[],"risks":[],"probing_questions":[],
      "scores":[],"alternative_course":"a","overall_assessment":"b"})");
  for (int i = 0; i < 4; ++i) j["scores"].push_back({{"criterion", "c"}, {"score", 3}, {"comment", "x"}});
  EXPECT_EQ(parse<Assessment>(j).scores.size(), 4u);
}

}  // namespace
}  // namespace varnok::records
