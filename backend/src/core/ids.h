// Identifiers: random (version 4) UUIDs from the system's UUID library.
#pragma once

#include <string>

namespace varnok::core {

// Lower-case canonical text of a fresh random UUID.
std::string uuid4();

// A game id: the first 12 characters of the lower-case hexadecimal form of a random UUID.
std::string new_game_id();

}  // namespace varnok::core
