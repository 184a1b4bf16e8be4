// White space as people type and paste it: ASCII spaces and controls plus the Unicode spaces
// (no-break, ideographic, the typographic widths, line and paragraph separators) and the
// information separators.
#pragma once

#include <string>
#include <string_view>

namespace varnok::core {

bool is_white_space(char32_t c);

// True when every character of the UTF-8 text is white space (also for the empty text). A byte that
// does not start a valid character counts as a visible one.
bool all_white_space(std::string_view text);

// The text without white space at either end.
std::string trim_white_space(std::string_view text);
std::string_view trim_white_space_view(std::string_view text);  // the same, as a view into `text`

}  // namespace varnok::core
