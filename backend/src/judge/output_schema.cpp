/*
 * Rewrites a full JSON schema into the hosted service's accepted subset by a recursive pass over
 * each node, and builds the two Assessment schemas. transform pops every keyword it keeps from the
 * input into a fresh object, so whatever is left at the end is exactly what the subset lacks and
 * is rendered with js_json into the description.
 */
#include "judge/output_schema.h"

#include <array>
#include <cmath>
#include <string_view>

#include "judge/prompts.h"
#include "records/scenario.h"

namespace varnok::judge {

namespace {

// Formats kept as a "format" keyword; any other format is moved into the description text.
constexpr std::array<std::string_view, 10> SUPPORTED_STRING_FORMATS{
    "date-time", "time", "date", "duration", "email", "hostname", "uri", "ipv4", "ipv6", "uuid"};

bool is_primitive(const Json& v) {
  return !v.is_object() && !v.is_array();
}

// Removes `key` from `obj` and returns its value, if it was there.
std::optional<Json> pop(Json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end()) return std::nullopt;
  Json v = std::move(*it);
  obj.erase(it);
  return v;
}

bool contains(const std::vector<std::string>& types, std::string_view t) {
  for (const auto& x : types) {
    if (x == t) return true;
  }
  return false;
}

Json transform(Json schema) {
  // Non-object nodes, such as a boolean schema, pass through untouched.
  if (!schema.is_object()) return schema;
  Json strict = Json::object();

  if (auto defs = pop(schema, "$defs")) {
    Json out = Json::object();
    for (auto& [name, def] : defs->items()) out[name] = transform(def);
    strict["$defs"] = std::move(out);
  }
  // A reference node keeps only "$ref", its description and any "$defs"; every other keyword on it
  // is dropped, not moved to the description.
  if (auto ref = pop(schema, "$ref")) {
    strict["$ref"] = std::move(*ref);
    if (auto d = schema.find("description"); d != schema.end()) strict["description"] = *d;
    return strict;
  }
  // Literals are kept only when every value is a primitive; an enum holding objects or arrays
  // stays behind and ends up in the description.
  if (auto e = schema.find("enum"); e != schema.end() && e->is_array() && !e->empty()) {
    bool all_primitive = true;
    for (const auto& v : *e) all_primitive = all_primitive && is_primitive(v);
    if (all_primitive) strict["enum"] = *pop(schema, "enum");
  }
  if (auto c = schema.find("const"); c != schema.end() && is_primitive(*c)) {
    strict["const"] = *pop(schema, "const");
  }
  const bool has_literals = strict.contains("enum") || strict.contains("const");
  auto declared_type = pop(schema, "type");
  // With a literal present the declared type is discarded altogether, neither sent nor described,
  // and no object, string or array handling follows.
  std::optional<Json> type = has_literals ? std::nullopt : declared_type;
  auto any_of = pop(schema, "anyOf");
  auto one_of = pop(schema, "oneOf");
  auto all_of = pop(schema, "allOf");
  pop(schema, "$schema");

  auto map_all = [](const Json& list) {
    Json out = Json::array();
    for (const auto& v : list) out.push_back(transform(v));
    return out;
  };
  // Only the first array-valued combinator is used, in the order anyOf, oneOf, allOf; the others
  // were already popped and are lost. A node with none of them, no literal and no type throws.
  if (any_of && any_of->is_array()) {
    strict["anyOf"] = map_all(*any_of);
  } else if (one_of && one_of->is_array()) {
    strict["anyOf"] = map_all(*one_of);
  } else if (all_of && all_of->is_array()) {
    strict["allOf"] = map_all(*all_of);
  } else if (!has_literals) {
    if (!type) {
      throw std::invalid_argument(
          "JSON schema must have a type defined if anyOf/oneOf/allOf/enum/const are not used");
    }
    strict["type"] = *type;
  }

  // A list of types next to anyOf/oneOf/allOf is not sent, so its keywords go to the description.
  std::vector<std::string> types;
  if (type && type->is_string()) {
    types.push_back(type->get<std::string>());
  } else if (type && type->is_array() && strict.contains("type")) {
    for (const auto& t : *type) {
      if (t.is_string()) types.push_back(t.get<std::string>());
    }
  }

  if (auto d = pop(schema, "description")) strict["description"] = std::move(*d);
  if (auto t = pop(schema, "title")) strict["title"] = std::move(*t);

  if (contains(types, "object")) {
    Json props = Json::object();
    if (auto p = pop(schema, "properties"); p && p->is_object()) {
      for (auto& [k, v] : p->items()) props[k] = transform(v);
    }
    strict["properties"] = std::move(props);
    pop(schema, "additionalProperties");
    strict["additionalProperties"] = false;
    // required is copied as given, not checked against the properties.
    if (auto r = pop(schema, "required")) strict["required"] = std::move(*r);
  }
  if (contains(types, "string")) {
    if (auto f = pop(schema, "format")) {
      bool supported = false;
      if (f->is_string()) {
        for (auto s : SUPPORTED_STRING_FORMATS) supported = supported || f->get<std::string>() == s;
      }
      if (supported) {
        strict["format"] = std::move(*f);
      } else {
        schema["format"] = std::move(*f);
      }
    }
  }
  if (contains(types, "array")) {
    if (!(type && type->is_array())) {
      // items is transformed only under a single array type; under a list of types it stays behind
      // and is described instead.
      if (auto items = pop(schema, "items")) strict["items"] = transform(*items);
    }
    if (auto m = pop(schema, "minItems")) {
      // minItems 1 is kept, while minItems 5 moves to the description as "{minItems: 5}".
      if (m->is_number() && (m->get<double>() == 0.0 || m->get<double>() == 1.0)) {
        strict["minItems"] = std::move(*m);
      } else {
        schema["minItems"] = std::move(*m);
      }
    }
  }

  if (!schema.empty()) {
    std::string extra = "{";
    bool first = true;
    for (const auto& [k, v] : schema.items()) {
      if (!first) extra += ", ";
      extra += k + ": " + js_json(v);
      first = false;
    }
    extra += "}";
    auto existing = strict.find("description");
    const bool has_text =
        existing != strict.end() && existing->is_string() && !existing->get<std::string>().empty();
    // With description "Score" and a leftover maximum of 5, the result is "Score", a blank line,
    // then "{maximum: 5}"; an empty or missing description becomes just the braces.
    strict["description"] = has_text ? existing->get<std::string>() + "\n\n" + extra : extra;
  }
  return strict;
}

}  // namespace

std::string js_json(const Json& v) {
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // An integral finite float is printed through an integer so 2.0 becomes 2; other finite floats
    // keep the library's own text, and NaN or infinity become "null".
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e21) {
      return Json(static_cast<int64_t>(d)).dump();
    }
    if (!std::isfinite(d)) return "null";
  }
  // Arrays and objects are rebuilt by hand so nested floats get the same treatment; the output has
  // no spaces and keys are quoted through dump.
  if (v.is_array()) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + js_json(v[i]);
    return s + "]";
  }
  if (v.is_object()) {
    std::string s = "{";
    bool first = true;
    for (const auto& [k, e] : v.items()) {
      s += (first ? "" : ",") + Json(k).dump() + ":" + js_json(e);
      first = false;
    }
    return s + "}";
  }
  return v.dump();
}

Json to_hosted_subset(const Json& schema) {
  return transform(schema);
}

Json assessment_schema_hosted() {
  return to_hosted_subset(records::json_schema<records::Assessment>());
}

Json assessment_schema_local() {
  // The local server gets the schema untransformed; operator[] creates "scores" and its keys if
  // absent, and both bounds tie the list length to the criteria count.
  Json s = records::json_schema<records::Assessment>();
  auto& scores = s["properties"]["scores"];
  scores["minItems"] = CRITERIA.size();
  scores["maxItems"] = CRITERIA.size();
  return s;
}

}  // namespace varnok::judge
