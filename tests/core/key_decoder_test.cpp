#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pavis {
namespace {

using Keys = std::vector<Key>;

Key chr(unsigned char b) { return Key::character(b); }
Key ext(std::uint8_t scan) { return Key::extended(scan); }

Keys decode(std::string_view bytes, KeyDecoder::Options options = {}) {
  KeyDecoder decoder(options);
  Keys out;
  decoder.feed(bytes, out);
  return out;
}

using std::chrono::milliseconds;

// Every row in one feed, then byte by byte, then split in two at every point
// with a long pause between the parts, as a slow link delivers them: the
// keys are the same. Right after an Esc the pause is only just shorter than
// an Esc may wait, anywhere else it is most of a second.
void expectDecodes(std::string_view bytes, const Keys& expected, KeyDecoder::Options options = {}) {
  const std::string shown = ::testing::PrintToString(std::string(bytes));
  EXPECT_EQ(decode(bytes, options), expected) << "whole: " << shown;
  KeyDecoder decoder(options);
  Keys out;
  for (char c : bytes) decoder.feed(std::string_view(&c, 1), out);
  EXPECT_EQ(out, expected) << "byte by byte: " << shown;
  EXPECT_FALSE(decoder.holding());
  for (std::size_t at = 1; at < bytes.size(); ++at) {
    const bool afterEsc = bytes[at - 1] == '\x1b';
    const milliseconds pause = afterEsc ? KeyDecoder::kEscPause - milliseconds{1} : milliseconds{450};
    KeyDecoder split(options);
    Keys keys;
    split.feed(bytes.substr(0, at), keys);
    split.quiet(pause, keys);
    split.feed(bytes.substr(at), keys);
    EXPECT_EQ(keys, expected) << "split at " << at << " with a pause of " << pause.count() << " ms: " << shown;
  }
}

struct Row {
  const char* bytes;
  Key key;
};

TEST(KeyDecoder, DecodesEveryKeySequence) {
  const Row rows[] = {
      // cursor keys, CSI and SS3
      {"\x1b[A", ext(scan::Up)},
      {"\x1b[B", ext(scan::Down)},
      {"\x1b[C", ext(scan::Right)},
      {"\x1b[D", ext(scan::Left)},
      {"\x1bOA", ext(scan::Up)},
      {"\x1bOB", ext(scan::Down)},
      {"\x1bOC", ext(scan::Right)},
      {"\x1bOD", ext(scan::Left)},
      // Home, End
      {"\x1b[H", ext(scan::Home)},
      {"\x1b[F", ext(scan::End)},
      {"\x1bOH", ext(scan::Home)},
      {"\x1bOF", ext(scan::End)},
      {"\x1b[1~", ext(scan::Home)},
      {"\x1b[4~", ext(scan::End)},
      {"\x1b[7~", ext(scan::Home)},
      {"\x1b[8~", ext(scan::End)},
      // Ins, Del, PgUp, PgDn
      {"\x1b[2~", ext(scan::Ins)},
      {"\x1b[3~", ext(scan::Del)},
      {"\x1b[5~", ext(scan::PgUp)},
      {"\x1b[6~", ext(scan::PgDn)},
      // function keys
      {"\x1bOP", ext(scan::F1)},
      {"\x1bOQ", ext(scan::F2)},
      {"\x1bOR", ext(scan::F3)},
      {"\x1bOS", ext(scan::F4)},
      {"\x1b[11~", ext(scan::F1)},
      {"\x1b[12~", ext(scan::F2)},
      {"\x1b[13~", ext(scan::F3)},
      {"\x1b[14~", ext(scan::F4)},
      {"\x1b[15~", ext(scan::F5)},
      {"\x1b[17~", ext(scan::F6)},
      {"\x1b[18~", ext(scan::F7)},
      {"\x1b[19~", ext(scan::F8)},
      {"\x1b[20~", ext(scan::F9)},
      {"\x1b[21~", ext(scan::F10)},
      {"\x1b[23~", ext(scan::F11)},
      {"\x1b[24~", ext(scan::F12)},
      {"\x1b[[A", ext(scan::F1)},
      {"\x1b[[B", ext(scan::F2)},
      {"\x1b[[C", ext(scan::F3)},
      {"\x1b[[D", ext(scan::F4)},
      {"\x1b[[E", ext(scan::F5)},
      // Ctrl with cursor keys: xterm, then rxvt
      {"\x1b[1;5D", ext(scan::CtrlLeft)},
      {"\x1b[1;5C", ext(scan::CtrlRight)},
      {"\x1b[1;5F", ext(scan::CtrlEnd)},
      {"\x1b[1;5H", ext(scan::CtrlHome)},
      {"\x1b[1;5~", ext(scan::CtrlHome)},
      {"\x1b[4;5~", ext(scan::CtrlEnd)},
      {"\x1b[7;5~", ext(scan::CtrlHome)},
      {"\x1b[8;5~", ext(scan::CtrlEnd)},
      {"\x1b[6;5~", ext(scan::CtrlPgDn)},
      {"\x1bOd", ext(scan::CtrlLeft)},
      {"\x1bOc", ext(scan::CtrlRight)},
      {"\x1b[7^", ext(scan::CtrlHome)},
      {"\x1b[8^", ext(scan::CtrlEnd)},
      {"\x1b[6^", ext(scan::CtrlPgDn)},
      // other modified forms are the unmodified key
      {"\x1b[1;2A", ext(scan::Up)},
      {"\x1b[1;5A", ext(scan::Up)},
      {"\x1b[1;3D", ext(scan::Left)},
      {"\x1b[3;5~", ext(scan::Del)},
      {"\x1b[1;2P", ext(scan::F1)},
      {"\x1b[15;2~", ext(scan::F5)},
      {"\x1bO2Q", ext(scan::F2)},
      {"\x1b[3^", ext(scan::Del)},
      {"\x1b[2$", ext(scan::Ins)},
      {"\x1b[11@", ext(scan::F1)},
  };
  for (const Row& row : rows) expectDecodes(row.bytes, {row.key});
}

TEST(KeyDecoder, DecodesControlBytes) {
  const Row rows[] = {
      {"\x7f", chr(ch::Backspace)}, {"\x08", chr(ch::Backspace)},
      {"\r", chr(ch::Enter)},       {"\n", chr(ch::CtrlJ)},
      {"\x03", chr(ch::CtrlC)},     {"\x01", chr(1)},
      {"\t", chr(ch::Tab)},         {"\x1f", chr(31)},
      {" ", chr(ch::Space)},        {"J", chr('J')},
  };
  for (const Row& row : rows) expectDecodes(row.bytes, {row.key});
  expectDecodes(std::string_view("\0", 1), {});
}

TEST(KeyDecoder, KeepsOrderAcrossTextAndSequences) {
  expectDecodes("J\x1b[DK\r\x1b[3~", {chr('J'), ext(scan::Left), chr('K'), chr(ch::Enter), ext(scan::Del)});
}

TEST(KeyDecoder, ABegunSequenceWaitsLongThenItsFragmentIsDropped) {
  for (std::string fragment : {"\x1b[", "\x1b[1;5", "\x1bO", "\x1b[[", "\xc3", "\xe2\x99"}) {
    SCOPED_TRACE(::testing::PrintToString(fragment));
    KeyDecoder decoder;
    Keys out;
    decoder.feed(fragment, out);
    EXPECT_EQ(decoder.patience(), KeyDecoder::kSequencePause);
    decoder.quiet(KeyDecoder::kSequencePause - milliseconds{1}, out);
    EXPECT_TRUE(decoder.holding());
    decoder.quiet(KeyDecoder::kSequencePause, out);
    EXPECT_FALSE(decoder.holding());
    EXPECT_EQ(out, Keys{});
    decoder.feed("A", out);  // what follows is typed as itself
    EXPECT_EQ(out, Keys{chr('A')});
  }
}

TEST(KeyDecoder, ALoneEscWaitsOnlyTheShortPause) {
  KeyDecoder decoder;
  Keys out;
  decoder.feed("\x1b", out);
  EXPECT_EQ(decoder.patience(), KeyDecoder::kEscPause);
  EXPECT_LT(KeyDecoder::kEscPause * 10, KeyDecoder::kSequencePause);
  decoder.quiet(KeyDecoder::kEscPause, out);
  EXPECT_FALSE(decoder.holding());
  EXPECT_EQ(out, Keys{chr(ch::Esc)});
  decoder.feed("[D", out);  // too late to be Left
  EXPECT_EQ(out, (Keys{chr(ch::Esc), chr('['), chr('D')}));
}

TEST(KeyDecoder, EndOfInputExpiresWhatIsHeld) {
  const struct {
    const char* bytes;
    Keys keys;
  } rows[] = {{"\x1b", {chr(ch::Esc)}}, {"\x1b[1;5", {}}, {"\xe2\x99", {}}, {"\x1b[200~A\x1b", {chr('A')}}};
  for (const auto& row : rows) {
    KeyDecoder decoder;
    Keys out;
    decoder.feed(row.bytes, out);
    decoder.expire(out);
    EXPECT_FALSE(decoder.holding());
    EXPECT_EQ(out, row.keys) << ::testing::PrintToString(std::string(row.bytes));
  }
}

TEST(KeyDecoder, EscBeforeSomethingElseIsEscThenThatKey) {
  expectDecodes("\x1bx", {chr(ch::Esc), chr('x')});            // Alt-x
  expectDecodes("\x1b\r", {chr(ch::Esc), chr(ch::Enter)});     // Esc, Enter typed ahead
  expectDecodes("\x1b\x1b[A", {chr(ch::Esc), ext(scan::Up)});  // Alt-Up
}

TEST(KeyDecoder, DropsUnknownAndBrokenSequencesWhole) {
  const std::string overLong = "\x1b[" + std::string(40, '1') + "~";
  for (std::string bytes : {std::string("\x1b[99~"), std::string("\x1b[5z"), std::string("\x1bOz"),
                            std::string("\x1b[<0;12;7M"), std::string("\x1b[27;5;13~"), overLong})
    expectDecodes(bytes + "Q", {chr('Q')});
  // A sequence broken off by a byte it cannot contain: the byte stays.
  expectDecodes("\x1b[1\r", {chr(ch::Enter)});
  expectDecodes("\x1b[1\x1b[A", {ext(scan::Up)});
}

TEST(KeyDecoder, MapsUtf8TextToCodePage437) {
  expectDecodes("\xc3\x84\xc3\xa4\xc3\x9f", {chr(0x8E), chr(0x84), chr(0xE1)});  // Ä ä ß
  expectDecodes("\xe2\x96\x88\xc2\xa0", {chr(0xDB), chr(0xFF)});                 // full block, no-break space
  expectDecodes("\xe2\x82\xac", {Key::unmappable()});                            // euro sign
  expectDecodes("\xf0\x9f\x98\x80", {Key::unmappable()});                        // emoji
}

TEST(KeyDecoder, TypedPictureBecomesAControlByteOnlyIfTheEditorStoresIt) {
  const Row rows[] = {
      {"\xe2\x99\xa5", Key::unmappable()},  // heart would be 3, Ctrl-C
      {"\xe2\x97\x98", Key::unmappable()},  // inverse bullet would be 8, Backspace
      {"\xe2\x86\x90", Key::unmappable()},  // left arrow would be 27, Esc
      {"\xe2\x99\xaa", Key::unmappable()},  // note would be 13, Enter
      {"\xe2\x98\xba", chr(1)},             // smiley
      {"\xe2\x99\xa6", chr(4)},             // diamond
      {"\xe2\x98\xbc", chr(15)},            // sun
      {"\xe2\x86\x92", chr(26)},            // right arrow
      {"\xe2\x8c\x82", chr(127)},           // house
  };
  for (const Row& row : rows) expectDecodes(row.bytes, {row.key});
}

TEST(KeyDecoder, DropsMalformedUtf8) {
  expectDecodes(
      "\x80"
      "A",
      {chr('A')});  // stray continuation
  expectDecodes(
      "\xc0\x81"
      "A",
      {chr('A')});  // overlong form
  expectDecodes(
      "\xe0\x80\x80"
      "A",
      {chr('A')});  // overlong three-byte form
  expectDecodes(
      "\xed\xa0\x80"
      "A",
      {chr('A')});  // surrogate
  expectDecodes(
      "\xc3"
      "A",
      {chr('A')});                                   // lead without its continuation
  expectDecodes("\xe2\x99\x1b[A", {ext(scan::Up)});  // cut off by a sequence
  expectDecodes(
      "\xff\xfe"
      "A",
      {chr('A')});
}

TEST(KeyDecoder, PasteTypesTextWithoutControls) {
  expectDecodes("\x1b[200~J\r\n\t\x1b\xc3\x84\x03\x1b[A!\x1b[201~\r", {chr('J'), chr(0x8E), chr('!'), chr(ch::Enter)});
  expectDecodes("\x1b[200~\xe2\x99\xa5\x1b[201~", {Key::unmappable()});
}

// A paste start left on by another program, or a paste whose end mark was
// lost, must not swallow Enter, Esc and Ctrl-C for ever.
TEST(KeyDecoder, APasteWithoutItsEndEndsWhenTheInputGoesQuiet) {
  KeyDecoder decoder;
  Keys out;
  decoder.feed("\x1b[200~J\r", out);
  EXPECT_TRUE(decoder.holding());
  EXPECT_EQ(decoder.patience(), KeyDecoder::kSequencePause);
  decoder.quiet(KeyDecoder::kSequencePause - milliseconds{1}, out);
  decoder.feed("K\r", out);
  EXPECT_EQ(out, (Keys{chr('J'), chr('K')})) << "still pasting: Enter is left out";
  decoder.quiet(KeyDecoder::kSequencePause, out);
  EXPECT_FALSE(decoder.holding());
  decoder.feed("\r\x1b[A\x03", out);
  EXPECT_EQ(out, (Keys{chr('J'), chr('K'), chr(ch::Enter), ext(scan::Up), chr(ch::CtrlC)}));
}

TEST(KeyDecoder, LineEndIsEnterForPipedInput) {
  const KeyDecoder::Options piped{.lineEndIsEnter = true};
  expectDecodes("J\n", {chr('J'), chr(ch::Enter)}, piped);
  expectDecodes("J\r\nK\r\n", {chr('J'), chr(ch::Enter), chr('K'), chr(ch::Enter)}, piped);  // also split
  expectDecodes("J\rK", {chr('J'), chr(ch::Enter), chr('K')}, piped);
  expectDecodes("\r\r\n\n", {chr(ch::Enter), chr(ch::Enter), chr(ch::Enter)}, piped);
  expectDecodes("\x1b[A\xc3\x84", {ext(scan::Up), chr(0x8E)}, piped);
}

}  // namespace
}  // namespace pavis
