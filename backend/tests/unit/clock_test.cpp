/*
 * Checks the time and id helpers. Timestamps are written in UTC with a +00:00 offset, include
 * microseconds only when they are not zero, and parse back to the same instant in either form.
 * Game ids are twelve lowercase hex characters.
 */
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/ids.h"

namespace varnok::core {
namespace {

TEST(Clock, FormatDropsAZeroFractionAndParsesBothForms) {
  using namespace std::chrono;
  const SysTime t{sys_days{2026y / 12 / 15}.time_since_epoch() + hours{6} + minutes{5} +
                  seconds{9} + microseconds{42}};
  EXPECT_EQ(format_iso(t), "2026-12-15T06:05:09.000042+00:00");
  // Removing the 42 µs leaves a zero fraction, which is then left out of the text.
  const SysTime whole = time_point_cast<microseconds>(t - microseconds{42});
  EXPECT_EQ(format_iso(whole), "2026-12-15T06:05:09+00:00");
  EXPECT_EQ(parse_iso("2026-12-15T06:05:09.000042+00:00"), t);
  EXPECT_EQ(parse_iso("2026-12-15T06:05:09+00:00"), whole);
  EXPECT_EQ(parse_iso("yesterday"), std::nullopt);
  const auto now = now_iso();
  EXPECT_TRUE(now.ends_with("+00:00"));
  EXPECT_TRUE(parse_iso(now).has_value());
}

TEST(Ids, GameIdsAreTwelveLowercaseHexAndDistinct) {
  const auto a = new_game_id();
  const auto b = new_game_id();
  EXPECT_NE(a, b);
  for (const auto& id : {a, b}) {
    ASSERT_EQ(id.size(), 12u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  }
  // Index 14 of a hyphenated UUID is its version digit.
  EXPECT_EQ(uuid4()[14], '4');
}

}  // namespace
}  // namespace varnok::core
