// Bytes the ANSI display writes for typical frames, each beside its lower
// bound: the UTF-8 bytes of the glyphs that changed.

#include <cstdio>
#include <string>
#include <string_view>

#include "console/ansi_display.h"
#include "console/cp437.h"

namespace {

using pavis::Cell;
using pavis::Screen;

class CountingSink : public pavis::ByteSink {
 public:
  void write(std::string_view bytes) override { last_ = bytes.size(); }
  std::size_t last() const { return last_; }

 private:
  std::size_t last_ = 0;
};

std::size_t glyphBytes(std::string_view text) {
  std::string utf8;
  for (char ch : text) pavis::cp437::appendUtf8(utf8, static_cast<std::uint8_t>(ch));
  return utf8.size();
}

std::string sampleLine(int length, int seed) {
  std::string line;
  for (int i = 0; i < length; ++i)
    line += (i + seed) % 9 == 0 ? ' ' : static_cast<char>('a' + (i * 7 + seed) % 26);
  return line;
}

void put(Screen& screen, int row, std::string_view text, std::uint8_t attr) {
  int column = 1;
  for (char ch : text) screen.at(row, column++) = Cell{static_cast<std::uint8_t>(ch), attr};
}

void report(const char* what, std::size_t bytes, std::size_t bound, std::size_t aim) {
  std::printf("%-44s %6zu bytes   glyph bytes %6zu   ratio %5.2f", what, bytes, bound,
              bound ? static_cast<double>(bytes) / static_cast<double>(bound) : 0.0);
  if (aim) std::printf("   aim <= %zu%s", aim, bytes <= aim ? "  (met)" : "  (MISSED)");
  std::printf("\n");
}

}  // namespace

int main() {
  CountingSink sink;
  pavis::AnsiDisplay display(sink, [] { return pavis::TerminalSize{}; });
  display.open();
  Screen screen;
  display.show(screen, {});

  // A screen of story text, then one 70-character line printed on row 24
  // and the new line that scrolls it up.
  for (int r = 1; r <= pavis::kScrollBottom; ++r) put(screen, r, sampleLine(70, r), 7);
  display.show(screen, {});
  const std::string line = sampleLine(70, 99);
  put(screen, pavis::kScrollBottom, line, 14);
  display.scrolling(screen);
  screen.scrollUp(Cell{' ', 14});
  display.show(screen, {});
  const std::size_t lineBound = glyphBytes(line);
  report("70-character line at row 24, with its scroll", sink.last(), lineBound,
         lineBound * 12 / 10 + 24);

  // The same line in the colour the terminal already has.
  put(screen, pavis::kScrollBottom, line, 14);
  display.scrolling(screen);
  screen.scrollUp(Cell{' ', 14});
  display.show(screen, {});
  report("the same, colour unchanged", sink.last(), lineBound, lineBound * 12 / 10 + 24);

  // A clear of that screen: nothing to draw but the blanks.
  display.clearing(screen);
  for (int r = 1; r <= pavis::kRows; ++r) screen.fillRow(r, Cell{' ', 7});
  display.show(screen, {});
  report("clear (80 x 25 blanks would be 2000)", sink.last(), 0, 0);

  // A full screen of text drawn once, with glyphs above 127 and colours by row.
  std::size_t fullBound = 0;
  for (int r = 1; r <= pavis::kRows; ++r) {
    std::string text = sampleLine(pavis::kColumns, r);
    text[static_cast<std::size_t>(r)] = '\x84';  // a two-byte glyph in each row
    text[40] = '\xDB';                           // a three-byte glyph in each row
    put(screen, r, text, static_cast<std::uint8_t>(9 + r % 7));
    fullBound += glyphBytes(text);
  }
  display.show(screen, {});
  report("full screen of text, drawn once", sink.last(), fullBound, 0);

  display.close(screen, {});
  return 0;
}
