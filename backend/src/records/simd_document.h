// A read-only view of a simdjson DOM value with the reading interface the record codecs use, so
// large files can be validated straight from simdjson's tape without building a nlohmann tree first
// (the scenario library parses about twenty times faster this way).
//
// The view borrows: it is valid while the simdjson parser that produced it is alive and unchanged.
#pragma once

#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/record.h"

namespace varnok::records {

class SimdValue {
 public:
  explicit SimdValue(simdjson::dom::element e) : e_(e) {}

  bool is_null() const { return e_.is_null(); }
  bool is_boolean() const { return e_.is_bool(); }
  bool is_string() const { return e_.is_string(); }
  bool is_number() const { return e_.is_number(); }
  bool is_number_integer() const { return type() == Type::INT64 || type() == Type::UINT64; }
  bool is_number_unsigned() const { return type() == Type::UINT64; }
  bool is_number_float() const { return type() == Type::DOUBLE; }
  bool is_array() const { return e_.is_array(); }
  bool is_object() const { return e_.is_object(); }

  // Callers check the kind first, as with nlohmann values; a mismatch is a programming error.
  template <class T>
  T get() const {
    if constexpr (std::is_same_v<T, std::string>) {
      return std::string(std::string_view(e_.get_string().value()));
    } else if constexpr (std::is_same_v<T, bool>) {
      return e_.get_bool().value();
    } else if constexpr (std::is_same_v<T, double>) {
      return e_.get_double().value();  // integers convert, as nlohmann's get<double> does
    } else if constexpr (std::is_same_v<T, int64_t>) {
      return type() == Type::UINT64 ? static_cast<int64_t>(e_.get_uint64().value())
                                    : e_.get_int64().value();
    } else if constexpr (std::is_same_v<T, uint64_t>) {
      return type() == Type::INT64 ? static_cast<uint64_t>(e_.get_int64().value())
                                   : e_.get_uint64().value();
    } else {
      static_assert(sizeof(T) == 0, "unsupported type");
    }
  }

  // Items of an array or members of an object; 0 for anything else.
  size_t size() const {
    if (is_array()) return count(array());
    if (is_object()) return count(object());
    return 0;
  }

  SimdValue operator[](size_t index) const { return SimdValue(array().at(index).value()); }

  class iterator {
   public:
    explicit iterator(simdjson::dom::array::iterator it) : it_(it) {}
    SimdValue operator*() const { return SimdValue(*it_); }
    iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator==(const iterator& other) const { return it_ == other.it_; }

   private:
    simdjson::dom::array::iterator it_;
  };
  // Iteration over an array's items.
  iterator begin() const { return iterator(array().begin()); }
  iterator end() const { return iterator(array().end()); }

  // An object's members in document order.
  std::vector<std::pair<std::string_view, SimdValue>> items() const {
    std::vector<std::pair<std::string_view, SimdValue>> out;
    const simdjson::dom::object members = object();
    for (auto field : members) out.emplace_back(field.key, SimdValue(field.value));
    return out;
  }

  simdjson::dom::element element() const { return e_; }

 private:
  using Type = simdjson::dom::element_type;
  Type type() const { return e_.type(); }
  // Copies (a tape position each), never references into a temporary result.
  simdjson::dom::array array() const {
    simdjson::dom::array a = e_.get_array().value();
    return a;
  }
  simdjson::dom::object object() const {
    simdjson::dom::object o = e_.get_object().value();
    return o;
  }

  // simdjson keeps exact counts up to 0xFFFFFF and saturates above; count by walking only then.
  template <class Container>
  static size_t count(const Container& c) {
    const size_t n = c.size();
    if (n < 0xFFFFFF) return n;
    size_t walked = 0;
    for ([[maybe_unused]] auto item : c) ++walked;
    return walked;
  }

  simdjson::dom::element e_;
};

// The member `key` of an object, or nothing. When a key repeats, the last occurrence is read, as
// nlohmann's parser keeps it.
inline std::optional<SimdValue> lookup(const SimdValue& j, std::string_view key) {
  simdjson::dom::object members;
  if (j.element().get_object().get(members) != simdjson::SUCCESS) return std::nullopt;
  std::optional<SimdValue> found;
  for (auto field : members) {
    if (field.key == key) found = SimdValue(field.value);
  }
  return found;
}

// The value as an insertion-ordered nlohmann value (for fields declared as "any").
Json as_json(const SimdValue& j);

}  // namespace varnok::records
