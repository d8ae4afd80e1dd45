#include "console/cp437.h"

#include <algorithm>
#include <utility>

namespace pavis::cp437 {
namespace {

using Entry = std::pair<char32_t, std::uint8_t>;

// The glyph table turned round and sorted by code point, built once.
std::array<Entry, 256> buildReverse() {
  std::array<Entry, 256> reverse{};
  for (int b = 0; b < 256; ++b) reverse[b] = {kGlyphs[b], static_cast<std::uint8_t>(b)};
  // Byte 0 shares the blank with byte 32; sorting by byte second puts 0 first,
  // so drop it from the lookup by moving it past every real code point.
  reverse[0].first = 0x110000;
  std::sort(reverse.begin(), reverse.end());
  return reverse;
}

}  // namespace

std::optional<std::uint8_t> fromUnicode(char32_t c) {
  static const std::array<Entry, 256> reverse = buildReverse();
  auto it = std::lower_bound(reverse.begin(), reverse.end(), Entry{c, 0});
  if (it == reverse.end() || it->first != c) return std::nullopt;
  return it->second;
}

void appendUtf8(std::string& out, std::uint8_t b) {
  const char32_t c = kGlyphs[b];
  auto put = [&out](unsigned v) { out += static_cast<char>(v); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xE0 | (c >> 12));  // every glyph lies in the basic multilingual plane
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

}  // namespace pavis::cp437
