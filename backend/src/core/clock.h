// Wall-clock timestamps as stored and exchanged: UTC ISO 8601 with microseconds and "+00:00",
// the fraction left out when it is exactly zero, so that string order equals time order.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace varnok::core {

using SysTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

std::string format_iso(SysTime t);
std::string now_iso();

// Reads the stored forms (with or without fraction, "+00:00" or "Z"); nothing for other text.
std::optional<SysTime> parse_iso(const std::string& text);

}  // namespace varnok::core
