// The record machinery: a record is a plain struct plus one field list, and from that single
// declaration come validation of incoming JSON (with every problem located and described),
// serialisation with every declared field present in declared order, and a JSON schema.
//
// Declaring a record:
//
//   struct ExtentM {
//     double width = 0;
//     double height = 0;
//     static constexpr const char* NAME = "ExtentM";
//     static constexpr bool STRICT = false;           // optional; true refuses unknown keys
//     static auto fields() {
//       return std::tuple{field("width", &ExtentM::width), field("height", &ExtentM::height)};
//     }
//   };
//
// Field rules:
//   - a plain member is required; `.defaulted()` makes it optional, taking the struct's own
//     initial value when the key is absent;
//   - a std::optional member defaults to null; `.required()` demands the key (null still allowed);
//   - `.one_of(CHOICES)` restricts a text (or every text inside an optional/list/map) to exact
//     strings;
//   - supported member types: std::string, bool, int, int64_t, double, Point (exactly two numbers),
//     Json ("any"), nested records, std::vector<T>, std::optional<T>, std::map<std::string, T>.
//
// Thread-safety: everything here is pure; the per-record field tables are built once (thread-safe
// static initialisation) and only read afterwards.
#pragma once

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace varnok::records {

// Ordered JSON keeps declared field order on output and authored order on input.
using Json = nlohmann::ordered_json;
// A document is anything that reads like a nlohmann value: is_object/is_array/…, get<T>(), size(),
// operator[] and iteration over arrays, items() over objects, plus the free functions `lookup` (a member
// by name, or nothing) and `as_json` (the value as Json) found beside it. Requests and stored records
// are nlohmann values; the scenario library is read through the faster simdjson view in
// records/simd_document.h.
template <class J>
concept Document = requires(const J& j) {
  { j.is_object() } -> std::convertible_to<bool>;
  { j.is_array() } -> std::convertible_to<bool>;
  { j.is_string() } -> std::convertible_to<bool>;
  { j.size() } -> std::convertible_to<size_t>;
};

template <class J>
  requires nlohmann::detail::is_basic_json<J>::value
const J* lookup(const J& j, std::string_view key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

template <class J>
  requires nlohmann::detail::is_basic_json<J>::value
Json as_json(const J& j) {
  return Json(j);
}
using Point = std::array<double, 2>;
using Choices = std::span<const std::string_view>;

// One validation problem: where (path of keys and indices), what, and a machine-readable kind.
struct Issue {
  Json loc;
  std::string msg;
  std::string type;
};

// Thrown by `parse` when a document does not fit its record.
class ValidationError : public std::runtime_error {
 public:
  explicit ValidationError(std::vector<Issue> issues);
  const std::vector<Issue>& issues() const { return issues_; }
  // The problems as a JSON list of {"loc", "msg", "type"} objects.
  Json detail() const;

 private:
  std::vector<Issue> issues_;
};

// Walks a document, remembering the current location and collecting problems. The location is
// kept as cheap views (field names and indices) and only turned into JSON when a problem is found,
// since loading the scenario library visits every field of every file.
class Reader {
 public:
  explicit Reader(Json root_loc = Json::array()) : root_(std::move(root_loc)) {}
  void fail(std::string msg, std::string type);
  void push(std::string_view key) { path_.emplace_back(key); }
  void push(int64_t index) { path_.emplace_back(index); }
  void pop() { path_.pop_back(); }
  bool ok() const { return issues_.empty(); }
  std::vector<Issue>& issues() { return issues_; }

 private:
  Json root_;
  // Views stay valid while their document and field tables are being read.
  std::vector<std::variant<std::string_view, int64_t>> path_;
  std::vector<Issue> issues_;
};

template <class C, class M>
struct Field {
  const char* name;
  M C::*member;
  bool has_default = false;
  Choices choices{};

  Field defaulted() const {
    Field f = *this;
    f.has_default = true;
    return f;
  }
  Field required() const {
    Field f = *this;
    f.has_default = false;
    return f;
  }
  Field one_of(Choices c) const {
    Field f = *this;
    f.choices = c;
    return f;
  }
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class C, class M>
Field<C, M> field(const char* name, M C::*member) {
  return Field<C, M>{name, member, IsOptional<M>::value, {}};
}

template <class T>
concept Record = requires {
  { T::NAME } -> std::convertible_to<const char*>;
  T::fields();
};

template <Record T>
constexpr bool is_strict() {
  if constexpr (requires { T::STRICT; }) {
    return T::STRICT;
  } else {
    return false;
  }
}

// The field table of a record, built once.
template <Record T>
const auto& fields_of() {
  static const auto table = T::fields();
  return table;
}

// ---- codecs: read / write / schema per member type ----

template <class T>
struct Codec;

std::string describe_choices(Choices choices);

// Throws a Reader failure if `s` is not among `choices` (no restriction when empty).
bool check_choice(const std::string& s, Choices choices, Reader& r);

template <>
struct Codec<std::string> {
  template <Document J>
  static void read(const J& j, std::string& out, Reader& r, Choices choices) {
    if (!j.is_string()) return r.fail("Input should be a valid string", "string_type");
    out = j.template get<std::string>();
    check_choice(out, choices, r);
  }
  static Json write(const std::string& v) { return v; }
  static Json schema(Choices choices);
};

template <>
struct Codec<bool> {
  template <Document J>
  static void read(const J& j, bool& out, Reader& r, Choices) {
    if (!j.is_boolean()) return r.fail("Input should be a valid boolean", "bool_type");
    out = j.template get<bool>();
  }
  static Json write(bool v) { return v; }
  static Json schema(Choices) { return Json{{"type", "boolean"}}; }
};

// Whole numbers; a float with a zero fraction (3.0) is accepted as the integer it denotes.
template <Document J>
bool read_integer(const J& j, int64_t& out, Reader& r) {
  if (j.is_number_integer()) {
    if (j.is_number_unsigned() && j.template get<uint64_t>() > uint64_t{INT64_MAX}) {
      r.fail("Input should be a valid integer, the number is too large", "int_too_large");
      return false;
    }
    out = j.template get<int64_t>();
    return true;
  }
  if (j.is_number_float()) {
    const double d = j.template get<double>();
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

template <std::integral I>
  requires(!std::same_as<I, bool>)
struct Codec<I> {
  template <Document J>
  static void read(const J& j, I& out, Reader& r, Choices) {
    int64_t v = 0;
    if (read_integer(j, v, r)) out = static_cast<I>(v);
  }
  static Json write(I v) { return static_cast<int64_t>(v); }
  static Json schema(Choices) { return Json{{"type", "integer"}}; }
};

template <>
struct Codec<double> {
  template <Document J>
  static void read(const J& j, double& out, Reader& r, Choices) {
    if (!j.is_number()) return r.fail("Input should be a valid number", "float_type");
    out = j.template get<double>();
  }
  static Json write(double v) { return v; }
  static Json schema(Choices) { return Json{{"type", "number"}}; }
};

template <>
struct Codec<Point> {
  template <Document J>
  static void read(const J& j, Point& out, Reader& r, Choices) {
    if (!j.is_array()) return r.fail("Input should be a valid list", "list_type");
    if (j.size() != 2) return fail_point_length(j.size(), r);
    for (size_t i = 0; i < 2; ++i) {
      if (!j[i].is_number()) {
        r.push(static_cast<int64_t>(i));
        r.fail("Input should be a valid number", "float_type");
        r.pop();
      } else {
        out[i] = j[i].template get<double>();
      }
    }
  }
  static void fail_point_length(size_t size, Reader& r);
  static Json write(const Point& p) { return Json::array({p[0], p[1]}); }
  static Json schema(Choices);
};

template <>
struct Codec<Json> {
  template <Document J>
  static void read(const J& j, Json& out, Reader&, Choices) {
    out = as_json(j);
  }
  static Json write(const Json& v) { return v; }
  static Json schema(Choices) { return Json::object(); }
};

template <class T>
struct Codec<std::optional<T>> {
  template <Document J>
  static void read(const J& j, std::optional<T>& out, Reader& r, Choices choices) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    T v{};
    Codec<T>::read(j, v, r, choices);
    out = std::move(v);
  }
  static Json write(const std::optional<T>& v) { return v ? Codec<T>::write(*v) : Json(nullptr); }
  static Json schema(Choices choices) {
    return Json{{"anyOf", Json::array({Codec<T>::schema(choices), Json{{"type", "null"}}})}};
  }
};

template <class T>
struct Codec<std::vector<T>> {
  template <Document J>
  static void read(const J& j, std::vector<T>& out, Reader& r, Choices choices) {
    if (!j.is_array()) return r.fail("Input should be a valid list", "list_type");
    out.clear();
    out.reserve(j.size());
    int64_t i = 0;
    for (const auto& item : j) {
      r.push(i++);
      T v{};
      Codec<T>::read(item, v, r, choices);
      out.push_back(std::move(v));
      r.pop();
    }
  }
  static Json write(const std::vector<T>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(Codec<T>::write(e));
    return a;
  }
  static Json schema(Choices choices) {
    return Json{{"type", "array"}, {"items", Codec<T>::schema(choices)}};
  }
};

template <class T>
struct Codec<std::map<std::string, T>> {
  template <Document J>
  static void read(const J& j, std::map<std::string, T>& out, Reader& r, Choices choices) {
    if (!j.is_object()) return r.fail("Input should be a valid dictionary", "dict_type");
    out.clear();
    for (const auto& [k, v] : j.items()) {
      r.push(k);
      T item{};
      Codec<T>::read(v, item, r, choices);
      out.emplace(k, std::move(item));
      r.pop();
    }
  }
  static Json write(const std::map<std::string, T>& v) {
    Json o = Json::object();
    for (const auto& [k, e] : v) o[k] = Codec<T>::write(e);
    return o;
  }
  static Json schema(Choices choices) {
    return Json{{"type", "object"}, {"additionalProperties", Codec<T>::schema(choices)}};
  }
};

template <Record T>
struct Codec<T> {
  template <Document J>
  static void read(const J& j, T& out, Reader& r, Choices) {
    if (!j.is_object()) {
      return r.fail("Input should be a valid dictionary or object to extract fields from",
                    "model_type");
    }
    std::apply([&](const auto&... f) { (read_field(j, out, r, f), ...); }, fields_of<T>());
    if constexpr (is_strict<T>()) {
      for (const auto& [key, value] : j.items()) {
        if (!is_declared(key)) {
          r.push(key);
          r.fail("Extra inputs are not permitted", "extra_forbidden");
          r.pop();
        }
      }
    }
  }

  static Json write(const T& v) {
    Json o = Json::object();
    std::apply([&](const auto&... f) { ((o[f.name] = write_member(v.*(f.member))), ...); },
               fields_of<T>());
    return o;
  }

  static Json schema(Choices) {
    Json props = Json::object();
    Json required = Json::array();
    const T defaults{};
    std::apply(
        [&](const auto&... f) {
          (
              [&] {
                using M = std::remove_cvref_t<decltype(defaults.*(f.member))>;
                Json s = Codec<M>::schema(f.choices);
                if (f.has_default) {
                  s["default"] = Codec<M>::write(defaults.*(f.member));
                } else {
                  required.push_back(f.name);
                }
                props[f.name] = std::move(s);
              }(),
              ...);
        },
        fields_of<T>());
    Json s{{"title", T::NAME}, {"type", "object"}, {"properties", std::move(props)}};
    if (!required.empty()) s["required"] = std::move(required);
    if constexpr (is_strict<T>()) s["additionalProperties"] = false;
    return s;
  }

 private:
  template <class M>
  static Json write_member(const M& m) {
    return Codec<M>::write(m);
  }

  template <Document J, class F>
  static void read_field(const J& j, T& out, Reader& r, const F& f) {
    using M = std::remove_cvref_t<decltype(out.*(f.member))>;
    r.push(f.name);
    if (const auto member = lookup(j, f.name)) {
      Codec<M>::read(*member, out.*(f.member), r, f.choices);
    } else if (!f.has_default) {
      r.fail("Field required", "missing");
    }
    r.pop();
  }

  static bool is_declared(std::string_view key) {
    bool found = false;
    std::apply([&](const auto&... f) { ((found = found || key == f.name), ...); }, fields_of<T>());
    return found;
  }
};

// ---- the three uses ----

// Validates `j` as a T. Throws ValidationError listing every problem, each located below `root_loc`
// (for example ["body"] for request bodies).
template <class T, Document J>
T parse(const J& j, Json root_loc = Json::array()) {
  Reader r(std::move(root_loc));
  T out{};
  Codec<T>::read(j, out, r, {});
  if (!r.ok()) throw ValidationError(std::move(r.issues()));
  return out;
}

// Every declared field, in declared order; absent optionals as null.
template <class T>
Json to_json(const T& v) {
  return Codec<T>::write(v);
}

// Compact text, UTF-8 unescaped, as stored in the database.
template <class T>
std::string dump(const T& v) {
  return to_json(v).dump();
}

// A JSON schema of the record (nested records inline; optionals as anyOf with null).
template <class T>
Json json_schema() {
  return Codec<T>::schema({});
}

}  // namespace varnok::records
