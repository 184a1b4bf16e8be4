/*
 * Decodes UTF-8 one character at a time to test and strip white space by code point. decode gives
 * length 0 for a malformed sequence: all_white_space then answers false, and the trimming code
 * treats that byte as a visible one-byte character that stops trimming and stays in the result.
 */
#include "core/text.h"

#include <cstddef>

namespace varnok::core {

namespace {

// One UTF-8 character starting at `at`: its code point and length, or length 0 for a malformed one.
struct Decoded {
  char32_t c = 0;
  size_t length = 0;
};

// The lead byte fixes the length: 0xxxxxxx is 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4; any other
// lead, a stray continuation byte included, is malformed.
Decoded decode(std::string_view s, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  size_t length = 0;
  char32_t c = 0;
  if (lead < 0x80) return {lead, 1};
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    c = lead & 0x07;
  } else {
    return {};
  }
  // A sequence cut off by the end of the text, or a following byte not of the form 10xxxxxx, is
  // malformed.
  if (at + length > s.size()) return {};
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {};
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  return {c, length};
}

}  // namespace

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20) || c == 0x85 || c == 0xA0 ||
         c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

bool all_white_space(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const Decoded d = decode(text, at);
    if (d.length == 0 || !is_white_space(d.c)) return false;
    at += d.length;
  }
  return true;
}

std::string_view trim_white_space_view(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size()) {
    const Decoded d = decode(text, begin);
    if (d.length == 0 || !is_white_space(d.c)) break;
    begin += d.length;
  }
  // Walk forward to find where the trailing run of white space starts.
  size_t end = begin;
  for (size_t at = begin; at < text.size();) {
    const Decoded d = decode(text, at);
    const size_t step = d.length == 0 ? 1 : d.length;
    at += step;
    // end moves past each visible character, so it finishes just after the last one; for empty or
    // all-white text it stays at begin and the view is empty.
    if (d.length == 0 || !is_white_space(d.c)) end = at;
  }
  return text.substr(begin, end - begin);
}

std::string trim_white_space(std::string_view text) {
  return std::string(trim_white_space_view(text));
}

}  // namespace varnok::core
