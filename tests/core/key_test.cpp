#include "console/key.h"

#include <gtest/gtest.h>

namespace pavis {
namespace {

struct CharacterCase {
  char32_t typed;
  Key key;
};

TEST(KeyForCharacter, ControlsAreTheirKeysAndTextItsCodePage437Byte) {
  const CharacterCase cases[] = {
      {U'J', Key::character('J')},        {U'\r', Key::character(ch::Enter)},
      {U'\x1b', Key::character(ch::Esc)}, {U'\x03', Key::character(ch::CtrlC)},
      {U'Ä', Key::character(0x8E)},       {U'░', Key::character(0xB0)},
      {U'☺', Key::character(1)},  // the glyph of a control byte the editor types as text
      {U'♥', Key::unmappable()},  // ... and of Ctrl-C, which it must never become
      {U'€', Key::unmappable()},          {char32_t{0x110000}, Key::unmappable()},
  };
  for (const CharacterCase& c : cases) EXPECT_EQ(keyForCharacter(c.typed), c.key) << static_cast<unsigned>(c.typed);
}

}  // namespace
}  // namespace pavis
