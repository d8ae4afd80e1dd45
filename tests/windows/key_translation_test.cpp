// The Windows console's key records arrive as the keys the line editor
// knows.

#include "windows/key_translation.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace pavis {
namespace {

using Keys = std::vector<Key>;

// Left Ctrl stands for both in most cases; Ctrl-Right is tried with the right one.
constexpr std::uint32_t kCtrl = modifier::LeftCtrl;
// The virtual key of Shift, which must give no key when it comes without a character.
constexpr std::uint16_t kShift = 0x10;

// The virtual key is the same whatever the unit, so a case built with this passes only if the
// decoder takes the character from the unit.
ConsoleKeyEvent typed(char16_t unit) { return {.virtualKey = 0x41, .unit = unit}; }
// The unit keeps its default, so here the virtual key and the control state alone decide the
// result.
ConsoleKeyEvent pressed(std::uint16_t virtualKey, std::uint32_t state = 0) {
  return {.virtualKey = virtualKey, .controlState = state};
}

// The records decoded in order, as the console host reads them.
Keys keysOf(const std::vector<ConsoleKeyEvent>& events) {
  // One decoder for the whole list, as a surrogate pair is spread over two records and the first
  // half has to be remembered until the second comes.
  ConsoleKeyDecoder decoder;
  Keys keys;
  // Each call adds to the same list: nothing for a release, three keys for a repeat count of 3.
  for (const ConsoleKeyEvent& e : events) decoder.decode(e, keys);
  return keys;
}

// An empty key list means that the events must be swallowed. Names must stay distinct after
// caseName() has replaced their punctuation.
struct Case {
  const char* name;
  std::vector<ConsoleKeyEvent> events;
  Keys keys;
};

// Characters are expected as code page 437 bytes, so U+00E4 becomes 0x84. A release gives nothing
// except that of Alt, which carries the character composed on the number pad. The units D83D and
// DE00 form the single character U+1F600, which the code page lacks: one unmappable key, not two.
// Half a pair is dropped and the key after it still counts.
const Case kCases[] = {
    {"letter", {typed(u'J')}, {Key::character('J')}},
    {"a with diaeresis", {typed(u'\u00e4')}, {Key::character(0x84)}},
    {"A with diaeresis", {typed(u'\u00c4')}, {Key::character(0x8E)}},
    {"Ctrl-C as a key", {{.virtualKey = 0x43, .unit = 3, .controlState = kCtrl}}, {Key::character(ch::CtrlC)}},
    {"Enter", {{.virtualKey = 0x0D, .unit = 13}}, {Key::character(ch::Enter)}},
    {"Backspace", {{.virtualKey = 0x08, .unit = 8}}, {Key::character(ch::Backspace)}},
    {"Esc alone", {{.virtualKey = 0x1B, .unit = 27}}, {Key::character(ch::Esc)}},
    {"Up", {pressed(vk::Up)}, {Key::extended(scan::Up)}},
    {"Down", {pressed(vk::Down)}, {Key::extended(scan::Down)}},
    {"Left", {pressed(vk::Left)}, {Key::extended(scan::Left)}},
    {"Right", {pressed(vk::Right)}, {Key::extended(scan::Right)}},
    {"Home", {pressed(vk::Home)}, {Key::extended(scan::Home)}},
    {"End", {pressed(vk::End)}, {Key::extended(scan::End)}},
    {"Ins", {pressed(vk::Insert)}, {Key::extended(scan::Ins)}},
    {"Del", {pressed(vk::Delete)}, {Key::extended(scan::Del)}},
    {"PgUp", {pressed(vk::Prior)}, {Key::extended(scan::PgUp)}},
    {"PgDn", {pressed(vk::Next)}, {Key::extended(scan::PgDn)}},
    {"Ctrl-Left", {pressed(vk::Left, kCtrl)}, {Key::extended(scan::CtrlLeft)}},
    {"Ctrl-Right", {pressed(vk::Right, modifier::RightCtrl)}, {Key::extended(scan::CtrlRight)}},
    {"Ctrl-Home", {pressed(vk::Home, kCtrl)}, {Key::extended(scan::CtrlHome)}},
    {"Ctrl-End", {pressed(vk::End, kCtrl)}, {Key::extended(scan::CtrlEnd)}},
    {"Ctrl-PgDn", {pressed(vk::Next, kCtrl)}, {Key::extended(scan::CtrlPgDn)}},
    {"Ctrl-Up is Up", {pressed(vk::Up, kCtrl)}, {Key::extended(scan::Up)}},
    {"F1", {pressed(vk::F1)}, {Key::extended(scan::F1)}},
    {"F5", {pressed(vk::F1 + 4)}, {Key::extended(scan::F5)}},
    {"F10", {pressed(vk::F1 + 9)}, {Key::extended(scan::F10)}},
    {"F11", {pressed(vk::F1 + 10)}, {Key::extended(scan::F11)}},
    {"F12", {pressed(vk::F12)}, {Key::extended(scan::F12)}},
    {"held key repeats", {{.repeatCount = 3, .virtualKey = 0x41, .unit = u'a'}}, Keys(3, Key::character('a'))},
    {"release", {{.keyDown = false, .virtualKey = 0x41, .unit = u'a'}}, {}},
    {"Shift alone", {pressed(kShift)}, {}},
    {"Alt and number pad digits",
     {{.keyDown = false, .virtualKey = vk::Menu, .unit = u'\u00e9'}},
     {Key::character(0x82)}},
    {"character beyond the basic plane", {typed(0xD83D), typed(0xDE00)}, {Key::unmappable()}},
    {"lone low surrogate", {typed(0xDE00), typed(u'K')}, {Key::character('K')}},
    {"high surrogate cut off", {typed(0xD83D), typed(u'K')}, {Key::character('K')}},
};

class KeyTranslation : public ::testing::TestWithParam<Case> {};

TEST_P(KeyTranslation, RecordsBecomeKeys) { EXPECT_EQ(keysOf(GetParam().events), GetParam().keys); }

// GoogleTest takes only letters, digits and underscores in these names: "Ctrl-C as a key" becomes
// "Ctrl_C_as_a_key". The cast is needed because isalnum() is undefined for negative values, which
// a plain char may hold.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Records, KeyTranslation, ::testing::ValuesIn(kCases), caseName);

// A typed line of mixed keys keeps its order, and an Esc typed before
// what reads like the rest of a sequence stays the Esc key.
TEST(KeyTranslationOrder, KeysKeepTheOrderTyped) {
  // Characters and extended keys alternate, so a decoder that gathered either kind separately
  // would show here. The last record has unit 13 under the virtual key of a letter and must still
  // be Enter.
  EXPECT_EQ(keysOf({typed(u'K'), pressed(vk::Left), typed(u'\u00f6'), pressed(vk::F1 + 1), typed(13)}),
            (Keys{Key::character('K'), Key::extended(scan::Left), Key::character(0x94), Key::extended(scan::F2),
                  Key::character(ch::Enter)}));
  // On a terminal the bytes Esc [ A mean the Up key; console records are already whole keys, so
  // all three must come through singly.
  EXPECT_EQ(keysOf({typed(27), typed(u'['), typed(u'A')}),
            (Keys{Key::character(ch::Esc), Key::character('['), Key::character('A')}));
}

}  // namespace
}  // namespace pavis
