/*
 * Holds the out-of-line parts of the record machinery. These are the message and JSON detail of
 * ValidationError, turning the Reader's current path into a location when a problem is recorded,
 * and the choice checks and schemas for text and point fields.
 */
#include "records/record.h"

namespace varnok::records {

namespace {

// The message gives a count with a plural ("1 validation error", "2 validation errors"), then ";
// path: message" for each issue. Path parts are joined with dots; strings appear bare and numbers
// through dump(). Example: loc ["body", "units", 0, "role"] gives "body.units.0.role: …". An empty
// loc shows only the message.
std::string summarise(const std::vector<Issue>& issues) {
  std::string s = std::to_string(issues.size()) + " validation error";
  if (issues.size() != 1) s += "s";
  for (const auto& i : issues) {
    s += "; ";
    std::string where;
    for (const auto& part : i.loc) {
      if (!where.empty()) where += ".";
      where += part.is_string() ? part.get<std::string>() : part.dump();
    }
    s += where.empty() ? i.msg : where + ": " + i.msg;
  }
  return s;
}

}  // namespace

ValidationError::ValidationError(std::vector<Issue> issues)
    : std::runtime_error(summarise(issues)), issues_(std::move(issues)) {}

Json ValidationError::detail() const {
  Json list = Json::array();
  for (const auto& i : issues_) list.push_back(Json{{"loc", i.loc}, {"msg", i.msg}, {"type", i.type}});
  return list;
}

// The location is the root location followed by the current path. Field names become strings and
// list indices stay integers, so detail() can tell them apart.
void Reader::fail(std::string msg, std::string type) {
  Json loc = root_;
  for (const auto& part : path_) {
    if (const auto* key = std::get_if<std::string_view>(&part)) {
      loc.push_back(std::string(*key));
    } else {
      loc.push_back(std::get<int64_t>(part));
    }
  }
  issues_.push_back(Issue{std::move(loc), std::move(msg), std::move(type)});
}

// {"easy", "medium", "hard"} gives "'easy', 'medium' or 'hard'". One choice gives "'easy'" and
// none gives an empty string.
std::string describe_choices(Choices choices) {
  std::string s;
  for (size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) s += (i + 1 == choices.size()) ? " or " : ", ";
    s += "'" + std::string(choices[i]) + "'";
  }
  return s;
}

// Records an "enum" issue and returns false instead of throwing, so validation goes on and
// collects every problem. An empty choice list accepts any text.
bool check_choice(const std::string& s, Choices choices, Reader& r) {
  if (choices.empty()) return true;
  for (auto c : choices) {
    if (c == s) return true;
  }
  r.fail("Input should be " + describe_choices(choices), "enum");
  return false;
}

Json Codec<std::string>::schema(Choices choices) {
  Json s{{"type", "string"}};
  if (!choices.empty()) {
    Json e = Json::array();
    for (auto c : choices) e.push_back(std::string(c));
    s["enum"] = std::move(e);
  }
  return s;
}

void Codec<Point>::fail_point_length(size_t size, Reader& r) {
  r.fail("A point must be exactly two numbers [x, y], got " + std::to_string(size) + " items",
         "point_length");
}

Json Codec<Point>::schema(Choices) {
  return Json{{"type", "array"},
              {"items", Json{{"type", "number"}}},
              {"minItems", 2},
              {"maxItems", 2}};
}

}  // namespace varnok::records
