// The web page's display: each show() is one write holding the cursor and
// only the rows that changed, each with its attributes and its glyphs.

#include "web/cell_display.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace pavis {
namespace {

// One 'R' part taken apart. The glyph bytes vary in number, as a glyph takes one to three bytes
// here, while the attributes are one byte a cell.
struct SentRow {
  std::string attrs;  // 80 attribute bytes
  std::string text;   // the glyphs, UTF-8
};

// One write, read back the way the page reads it.
struct Frame {
  CursorView cursor;
  std::map<int, SentRow> rows;
  int bells = 0;
};

// Walks the write part by part: the tag byte tells how far to step on. 'C' takes 5 bytes, 'B' one,
// and 'R' 84 plus its glyph bytes. Reading a single byte past the end throws through at(), which
// fails the test. A row sent twice would keep only the later copy.
Frame parse(const std::string& bytes) {
  Frame f;
  std::size_t at = 0;
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes.at(i)); };
  while (at < bytes.size()) {
    switch (bytes[at]) {
      case 'C':
        f.cursor = {byte(at + 1), byte(at + 2), byte(at + 3) == 1,
                    byte(at + 4) == 1 ? CursorShape::Block : CursorShape::Underline};
        at += 5;
        break;
      case 'R': {
        // The glyphs' byte count follows the 80 attributes, low byte first. Row 3 of the first
        // test holds a two-byte glyph, a three-byte one and 78 spaces: 83 bytes, so 0x53 then 0.
        const std::size_t size = byte(at + 2 + kColumns) | (byte(at + 3 + kColumns) << 8);
        f.rows[byte(at + 1)] = {bytes.substr(at + 2, kColumns), bytes.substr(at + 4 + kColumns, size)};
        at += 4 + kColumns + size;
        break;
      }
      case 'B':
        ++f.bells;
        ++at;
        break;
      default:
        ADD_FAILURE() << "unknown frame part at " << at;
        // An unknown tag has no known length, so the next part cannot be found.
        return f;
    }
  }
  return f;
}

class Writes : public ByteSink {
 public:
  // One string per write, so that a test can count the writes; the bytes are copied because a view
  // does not own them.
  std::vector<std::string> all;
  void write(std::string_view bytes) override { all.emplace_back(bytes); }
};

class CellDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { display.open(); }
  // Needs at least one write, as back() on an empty vector is undefined.
  Frame lastFrame() const { return parse(sink.all.back()); }

  // Declared before the display, which is built on it and must be destroyed first.
  Writes sink;
  CellDisplay display{sink};
  Screen screen;
};

TEST_F(CellDisplayTest, FirstShowSendsEveryRowWithGlyphsAndAttributes) {
  screen.at(3, 1) = {0x8E, attribute(14, 1)};  // A with diaeresis
  screen.at(3, 2) = {0xDB, attribute(20, 0)};  // a full block, blinking red
  const CursorView cursor{3, 3, true, CursorShape::Block};
  display.show(screen, cursor);

  ASSERT_EQ(sink.all.size(), 1u);
  const Frame f = lastFrame();
  EXPECT_EQ(f.cursor, cursor);
  ASSERT_EQ(f.rows.size(), static_cast<std::size_t>(kRows));
  EXPECT_EQ(f.rows.at(3).text, "\u00C4\u2588" + std::string(78, ' '));
  // Foreground 14 in the low four bits, background 1 above them: 0x1E.
  EXPECT_EQ(static_cast<unsigned char>(f.rows.at(3).attrs[0]), 0x1E);
  // Colour 20 is 16 + 4: the 16 becomes the blink bit 0x80 and the 4 stays, giving 0x84.
  EXPECT_EQ(static_cast<unsigned char>(f.rows.at(3).attrs[1]), 0x84);
  EXPECT_EQ(f.rows.at(3).attrs.substr(2), std::string(78, '\x07'));
  EXPECT_EQ(f.rows.at(25).text, std::string(80, ' '));
}

TEST_F(CellDisplayTest, LaterShowsSendOnlyTheChangedRows) {
  display.show(screen, {});
  screen.at(7, 80) = {'x', 7};
  screen.at(24, 1) = {' ', attribute(7, 4)};  // a change of colour alone
  display.show(screen, {7, 80, true, CursorShape::Underline});
  // The same screen with only the cursor changed: still a write, but without rows.
  display.show(screen, {7, 80, false, CursorShape::Underline});

  ASSERT_EQ(sink.all.size(), 3u);
  const Frame changed = parse(sink.all[1]);
  ASSERT_EQ(changed.rows.size(), 2u);
  EXPECT_EQ(changed.rows.at(7).text, std::string(79, ' ') + "x");
  EXPECT_EQ(static_cast<unsigned char>(changed.rows.at(24).attrs[0]), 0x47);
  const Frame unchanged = parse(sink.all[2]);
  EXPECT_TRUE(unchanged.rows.empty());
  EXPECT_FALSE(unchanged.cursor.visible);
}

TEST_F(CellDisplayTest, OpenAgainSendsTheWholeScreenAgain) {
  display.show(screen, {});
  // Opening forgets what was sent; without it this second show of an equal screen would hold no
  // rows.
  display.open();
  display.show(screen, {});
  EXPECT_EQ(lastFrame().rows.size(), static_cast<std::size_t>(kRows));
}

TEST_F(CellDisplayTest, BellIsAFrameOfItsOwnAndCloseHidesTheCursor) {
  display.show(screen, {});
  display.bell();
  EXPECT_EQ(sink.all.back(), "B");
  screen.at(1, 1) = {'Z', 7};
  // Row 1 changed after the last show and the cursor is passed as visible: close() must send the
  // row yet hide the cursor.
  display.close(screen, {1, 2, true, CursorShape::Underline});
  const Frame last = lastFrame();
  EXPECT_FALSE(last.cursor.visible);
  EXPECT_EQ(last.rows.at(1).text.front(), 'Z');
}

}  // namespace
}  // namespace pavis
