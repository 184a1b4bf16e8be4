#include "records/record.h"

namespace varnok::records {

namespace {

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

std::string describe_choices(Choices choices) {
  std::string s;
  for (size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) s += (i + 1 == choices.size()) ? " or " : ", ";
    s += "'" + std::string(choices[i]) + "'";
  }
  return s;
}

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

bool read_integer(const Json& j, int64_t& out, Reader& r) {
  if (j.is_number_integer()) {
    out = j.is_number_unsigned() ? static_cast<int64_t>(j.get<uint64_t>()) : j.get<int64_t>();
    return true;
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // 2^63 bounds keep the conversion defined.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18) {
      out = static_cast<int64_t>(d);
      return true;
    }
    r.fail("Input should be a valid integer, got a number with a fractional part",
           "int_from_float");
    return false;
  }
  r.fail("Input should be a valid integer", "int_type");
  return false;
}

void Codec<Point>::read(const Json& j, Point& out, Reader& r, Choices) {
  if (!j.is_array()) return r.fail("Input should be a valid list", "list_type");
  if (j.size() != 2) {
    return r.fail("A point must be exactly two numbers [x, y], got " + std::to_string(j.size()) +
                      " items",
                  "point_length");
  }
  for (size_t i = 0; i < 2; ++i) {
    if (!j[i].is_number()) {
      r.push(static_cast<int64_t>(i));
      r.fail("Input should be a valid number", "float_type");
      r.pop();
    } else {
      out[i] = j[i].get<double>();
    }
  }
}

Json Codec<Point>::schema(Choices) {
  return Json{{"type", "array"},
              {"items", Json{{"type", "number"}}},
              {"minItems", 2},
              {"maxItems", 2}};
}

}  // namespace varnok::records
