// The answer schemas: the record's own schema (pinned by the file the official-client check feeds
// to the hosted service's TypeScript client), its rewrite into the hosted service's subset, and the
// local server's five-score form.
#include <gtest/gtest.h>

#include <fstream>

#include "judge/output_schema.h"
#include "records/scenario.h"

namespace {

using varnok::records::Json;
using namespace varnok::judge;

// The generated Assessment schema must equal the JSON file at this path, so any change to the
// record's fields must update that file too. ASSERT stops the test if the file cannot be opened.
TEST(JudgeSchema, AssessmentSchemaMatchesTheSharedCopy) {
  std::ifstream in(std::string(VARNOK_REPO_ROOT) +
                   "/tests/official-clients/assessment.schema.json");
  ASSERT_TRUE(in.good());
  EXPECT_EQ(varnok::records::json_schema<varnok::records::Assessment>(), Json::parse(in));
}

TEST(JudgeSchema, HostedSubsetRewrite) {
  struct Case {
    const char* name;
    const char* in;
    const char* want;
  };
  // The expected output is parsed and then dumped, so comparing dumps also checks key order. In
  // the object case "type" moves ahead of "title", and "additionalProperties" comes before
  // "required". Bounds and item counts of 2 move into a "{...}" description, while minItems of 1
  // stays. The float 5.0 prints as 5. Alongside a $ref, only the description survives, so "title"
  // is dropped.
  const std::vector<Case> cases{
      {"numeric bounds move to the description", R"({"type":"integer","minimum":1,"maximum":5.0})",
       R"({"type":"integer","description":"{minimum: 1, maximum: 5}"})"},
      {"a point's item counts move to the description",
       R"({"type":"array","items":{"type":"number"},"minItems":2,"maxItems":2})",
       R"({"type":"array","items":{"type":"number"},"description":"{maxItems: 2, minItems: 2}"})"},
      {"minItems of 1 stays", R"({"type":"array","items":{"type":"string"},"minItems":1})",
       R"({"type":"array","items":{"type":"string"},"minItems":1})"},
      {"enumerations lose their type", R"({"type":"string","enum":["easy","hard"]})",
       R"({"enum":["easy","hard"]})"},
      {"objects are closed and defaults described",
       R"({"title":"T","type":"object","properties":{"a":{"type":"string","default":"x"}},"required":[]})",
       R"({"type":"object","title":"T","properties":{"a":{"type":"string","description":"{default: \"x\"}"}},"additionalProperties":false,"required":[]})"},
      {"maps become closed objects",
       R"({"type":"object","additionalProperties":{"type":"integer"}})",
       R"({"type":"object","properties":{},"additionalProperties":false})"},
      {"oneOf becomes anyOf", R"({"oneOf":[{"type":"string"},{"type":"null"}]})",
       R"({"anyOf":[{"type":"string"},{"type":"null"}]})"},
      {"optional values keep anyOf with null",
       R"({"anyOf":[{"type":"object","properties":{}},{"type":"null"}],"default":null})",
       R"({"anyOf":[{"type":"object","properties":{},"additionalProperties":false},{"type":"null"}],"description":"{default: null}"})"},
      {"unsupported formats and patterns join an existing description",
       R"({"type":"string","description":"Name","pattern":"^a","format":"color"})",
       R"({"type":"string","description":"Name\n\n{pattern: \"^a\", format: \"color\"}"})"},
      {"supported formats stay", R"({"type":"string","format":"email"})",
       R"({"type":"string","format":"email"})"},
      {"$schema is dropped",
       R"({"$schema":"https://json-schema.org/draft/2020-12/schema","type":"boolean"})",
       R"({"type":"boolean"})"},
      {"references keep only their description",
       R"({"$defs":{"P":{"type":"object","properties":{}}},"$ref":"#/$defs/P","title":"x"})",
       R"({"$defs":{"P":{"type":"object","properties":{},"additionalProperties":false}},"$ref":"#/$defs/P"})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_hosted_subset(Json::parse(c.in)).dump(), Json::parse(c.want).dump()) << c.name;
  }
  // A node with no type, enum or combinator cannot be rewritten and is rejected with
  // invalid_argument.
  EXPECT_THROW(to_hosted_subset(Json::parse(R"({"description":"no type"})")),
               std::invalid_argument);
}

TEST(JudgeSchema, AssessmentForEachService) {
  // The hosted form has closed objects, no fixed count on scores, and all seven assessment fields
  // required.
  const Json hosted = assessment_schema_hosted();
  EXPECT_EQ(hosted["additionalProperties"], false);
  EXPECT_EQ(hosted["properties"]["scores"]["items"]["additionalProperties"], false);
  EXPECT_FALSE(hosted["properties"]["scores"].contains("maxItems"));
  EXPECT_EQ(hosted["required"].size(), 7u);

  // The local form pins scores to exactly five items, each requiring criterion, score and comment.
  const Json local = assessment_schema_local();
  EXPECT_EQ(local["properties"]["scores"]["minItems"], 5);
  EXPECT_EQ(local["properties"]["scores"]["maxItems"], 5);
  EXPECT_EQ(local["properties"]["scores"]["items"]["required"],
            Json::parse(R"(["criterion","score","comment"])"));
}

}  // namespace
