/*
 * Converts a borrowed simdjson value into an owned nlohmann value, recursing through objects and
 * arrays and keeping member order.
 */
#include "records/simd_document.h"

namespace varnok::records {

Json as_json(const SimdValue& j) {
  if (j.is_object()) {
    Json o = Json::object();
    for (const auto& [key, value] : j.items()) o[std::string(key)] = as_json(value);
    return o;
  }
  if (j.is_array()) {
    Json a = Json::array();
    for (const auto& item : j) a.push_back(as_json(item));
    return a;
  }
  if (j.is_string()) return j.get<std::string>();
  if (j.is_boolean()) return j.get<bool>();
  // Unsigned comes first because is_number_integer also matches UINT64, so values above the int64
  // range stay exact.
  if (j.is_number_unsigned()) return j.get<uint64_t>();
  if (j.is_number_integer()) return j.get<int64_t>();
  if (j.is_number_float()) return j.get<double>();
  return nullptr;
}

}  // namespace varnok::records
