/*
 * Makes random UUIDs with libuuid and derives short game ids from them.
 */
#include "core/ids.h"

#include <uuid/uuid.h>

#include <algorithm>

namespace varnok::core {

std::string uuid4() {
  uuid_t raw;
  uuid_generate_random(raw);
  // 36 characters plus the terminating null.
  char text[37];
  uuid_unparse_lower(raw, text);
  return text;
}

std::string new_game_id() {
  std::string hex = uuid4();
  hex.erase(std::remove(hex.begin(), hex.end(), '-'), hex.end());
  return hex.substr(0, 12);
}

}  // namespace varnok::core
