// The glyphs in each character set a terminal may read, and the title
// screen and the hub drawn through each on a terminal of that set.

#include "display/charset.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/cp437.h"
#include "console/decoded_keys.h"
#include "console/keyboard.h"
#include "console/program_end.h"
#include "display/ansi_display.h"
#include "engine/play.h"
#include "story/story.h"
#include "support/fakes.h"
#include "testkit/grid_terminal.h"

namespace pavis {
namespace {

std::string glyph(Charset charset, std::uint8_t b) {
  std::string out;
  appendGlyph(out, charset, b);
  return out;
}

TEST(Charset, EveryByteIsOneCellAndNeverAControl) {
  for (Charset charset : {Charset::Latin1, Charset::Ascii}) {
    for (int b = 0; b < 256; ++b) {
      const std::string bytes = glyph(charset, static_cast<std::uint8_t>(b));
      ASSERT_EQ(bytes.size(), 1U) << b;
      const auto out = static_cast<unsigned char>(bytes[0]);
      EXPECT_TRUE(out >= 0x20 && out != 0x7F) << b;
      EXPECT_FALSE(out >= 0x80 && out < 0xA0) << b;
      if (charset == Charset::Ascii) {
        EXPECT_LT(out, 0x80) << b;
      }
    }
  }
  EXPECT_EQ(glyph(Charset::Utf8, 0x8E), "\xC3\x84");
}

TEST(Charset, GlyphsHaveTheirOwnByteOrAReadableStandIn) {
  struct Case {
    std::uint8_t cp437;
    const char* latin1;
    const char* ascii;
  };
  const Case cases[] = {
      {'A', "A", "A"},     {0x8E, "\xC4", "A"},  // Ä
      {0x84, "\xE4", "a"}, {0xE1, "\xDF", "b"},  // ä; ß, read as beta
      {0x9C, "\xA3", "L"}, {0xB0, "#", "#"},     // £; light shade
      {0xDB, "#", "#"},    {0xC4, "-", "-"},     // full block; horizontal line
      {0xB3, "|", "|"},    {0xBA, "|", "|"},     // vertical lines
      {0xDA, "+", "+"},    {0xCE, "+", "+"},     // corner; double crossing
      {0x18, "^", "^"},    {0x01, "o", "o"},     // arrow up; smiley
      {0xFF, "\xA0", " "}, {0x00, " ", " "},     // no-break space; null
      {0xEC, "8", "8"},    {0x7F, "^", "^"},     // infinity; house
  };
  for (const Case& c : cases) {
    EXPECT_EQ(glyph(Charset::Latin1, c.cp437), c.latin1) << int{c.cp437};
    EXPECT_EQ(glyph(Charset::Ascii, c.cp437), c.ascii) << int{c.cp437};
  }
}

// The whole program on a terminal of one character set, driven by typed
// lines until they run out; the terminal's rows read back as UTF-8.
struct TerminalOfSet {
  explicit TerminalOfSet(Charset charset)
      : term(25, 80, {.charset = charset}), display(term, [] { return TerminalSize{}; }, {.charset = charset}) {}

  void playUntilKeysRunOut(const std::string& keys) {
    input.type(keys);
    const SceneTable story = wholeStory();
    const RunOutcome outcome = runCaught([&] {
                                 console.open();
                                 return playFromTitle(console, story, [] { return TimeOfDay{}; });
                               }).outcome;
    EXPECT_EQ(outcome, RunOutcome::TerminalGone);  // the keys of a terminal ran out
  }

  testing::GridTerminal term;
  AnsiDisplay display;
  testing::ScriptedInput input;
  DecodedKeys decoded{input, KeyDecoder{}};
  Keyboard keyboard{decoded};
  Console console{display, keyboard};
};

struct SetCase {
  Charset charset;
  const char* titleRow3;
  const char* titleRow4;
  const char* titleRow10;
  const char* hubKiosk;
};

const SetCase kSets[] = {
    {Charset::Utf8, "                  Halmond production presents PAVIS 3 v1.00ß",
     "                Tässä storyssä voit valita miten tarina jatkuu!",
     "           EI SITTEN MUUTA KUIN CAPS-LOCKki PÄÄLLE, JA ANTI PALAA!!!!", " K = Kiosk run: Aunt Ärtsy needs you"},
    // Latin-1 has every letter the story uses: the same glyphs, one byte each.
    {Charset::Latin1, "                  Halmond production presents PAVIS 3 v1.00ß",
     "                Tässä storyssä voit valita miten tarina jatkuu!",
     "           EI SITTEN MUUTA KUIN CAPS-LOCKki PÄÄLLE, JA ANTI PALAA!!!!", " K = Kiosk run: Aunt Ärtsy needs you"},
    {Charset::Ascii, "                  Halmond production presents PAVIS 3 v1.00b",
     "                Tassa storyssa voit valita miten tarina jatkuu!",
     "           EI SITTEN MUUTA KUIN CAPS-LOCKki PAALLE, JA ANTI PALAA!!!!", " K = Kiosk run: Aunt Artsy needs you"},
};

class EachCharset : public ::testing::TestWithParam<SetCase> {};

TEST_P(EachCharset, TitleScreenKeepsItsRowsWhole) {
  TerminalOfSet t(GetParam().charset);
  t.playUntilKeysRunOut("");
  EXPECT_EQ(t.term.rowUtf8(3), GetParam().titleRow3);
  EXPECT_EQ(t.term.rowUtf8(4), GetParam().titleRow4);
  EXPECT_EQ(t.term.rowUtf8(10), GetParam().titleRow10);
  EXPECT_EQ(t.term.rowUtf8(20), "                                  ==>   <==");
}

TEST_P(EachCharset, HubShowsEveryOption) {
  TerminalOfSet t(GetParam().charset);
  t.playUntilKeysRunOut("C\r");
  int kiosk = 0;
  for (int r = 1; r <= 24; ++r) kiosk += t.term.rowUtf8(r) == GetParam().hubKiosk;
  EXPECT_EQ(kiosk, 1);
}

std::string setName(const ::testing::TestParamInfo<SetCase>& set) {
  constexpr const char* kNames[] = {"Utf8", "Latin1", "Ascii"};
  return kNames[static_cast<int>(set.param.charset)];
}

INSTANTIATE_TEST_SUITE_P(Sets, EachCharset, ::testing::ValuesIn(kSets), setName);

}  // namespace
}  // namespace pavis
