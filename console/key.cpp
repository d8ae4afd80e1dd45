/*
 * Turns one Unicode code point into a Key.
 */
#include "console/key.h"

#include <optional>

#include "console/cp437.h"

namespace pavis {

Key keyForCharacter(char32_t c) {
  // Control codes skip the lookup, which knows bytes only by glyph.
  if (c < 32) return Key::character(static_cast<std::uint8_t>(c));
  const std::optional<std::uint8_t> b = cp437::fromUnicode(c);
  if (!b || !isTextByte(*b)) return Key::unmappable();
  return Key::character(*b);
}

}  // namespace pavis
