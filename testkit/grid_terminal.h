#pragma once
// An in-memory terminal for display tests: interprets exactly the ECMA-48
// sequences the ANSI display writes (CUP, CUU, CUD, CUF, CUB, SGR, ED 2, EL 0,
// ECH, ICH, DCH, IL, DL, DECSTBM, LF scrolling inside the region, CR, BS,
// DECSC/DECRC, DECAWM, DECTCEM, DECSCUSR, synchronized output, the alternate
// screen, BEL; also ED 0; and what ncurses writes in the bench beside it:
// EL 1 and 2, HPA, VPA, SU, SD, RI, REP, IRM,
// ESC ( B, the title stack, the cursor's blink)
// and decodes its character set (UTF-8, Latin-1 or ASCII) into a grid of
// cells. A terminal without an alternate screen
// ignores that mode, as GNU screen does by default.
// Anything else throws, so an unexpected byte fails the test loudly.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/byte_io.h"
#include "console/charset_kind.h"

namespace pavis::testing {

struct GridCell {
  char32_t glyph = U' ';
  int foreground = 39;  // SGR code: 30-37, 90-97, or 39 the default
  int background = 49;  // SGR code: 40-47, or 49 the default
  bool blink = false;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};

class GridTerminal : public ByteSink {
 public:
  struct Kind {
    Charset charset = Charset::Utf8;
    bool alternateScreen = true;
    // An ESC inside a sequence or a character starts a new sequence, the
    // cut one dropped, as terminals do: output a signal's restore cut
    // short. Otherwise that throws too.
    bool cutSequences = false;
  };
  explicit GridTerminal(int rows = 25, int columns = 80) : GridTerminal(rows, columns, Kind{}) {}
  GridTerminal(int rows, int columns, Kind kind);

  // ByteSink: every write is interpreted at once.
  void write(std::string_view bytes) override;

  // The window changes size: cells kept at the top left, the scroll region
  // reset to the whole screen, the cursor kept inside.
  void resize(int rows, int columns);
  // Puts text on the main screen as a shell would have left it.
  void preload(int row, std::string_view ascii);

  const GridCell& at(int row, int column) const;  // from 1
  std::string rowUtf8(int row) const;             // trailing blanks removed
  int rows() const { return rows_; }
  int columns() const { return columns_; }

  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  bool cursorVisible() const { return cursorVisible_; }
  int cursorShape() const { return cursorShape_; }  // DECSCUSR parameter
  bool autowrap() const { return autowrap_; }
  int scrollTop() const { return top_; }
  int scrollBottom() const { return bottom_; }
  bool alternateScreen() const { return alternate_; }
  bool synchronizing() const { return sync_; }
  bool defaultColours() const { return pen_ == GridCell{}; }
  const GridCell& pen() const { return pen_; }  // the colours text gets next
  int bells() const { return bells_; }
  int writes() const { return writes_; }
  const std::string& lastWrite() const { return lastWrite_; }
  // The mode changes in the order they came, e.g. "?1049h", "?7l", "r1;24",
  // "q4"; synchronized-output marks are left out.
  const std::vector<std::string>& modeLog() const { return modeLog_; }

 private:
  using Grid = std::vector<GridCell>;
  GridCell& cell(int row, int column);
  void byte(unsigned char b);
  void printable(char32_t c);
  void control(unsigned char b);
  void lineFeed();
  void reverseIndex();
  void scrollRegion(int count);
  void csi(char final);
  void moveRelative(char final, int n);
  void erase(int first, int last);
  void shiftCells(int count);
  void shiftRows(int count);
  void sgr();
  void privateMode(bool on);
  int param(std::size_t i, int fallback) const;
  GridCell blankCell() const;
  void blankGrid(Grid& grid) const;

  void text(unsigned char b);

  Kind kind_;
  int rows_, columns_;
  Grid grid_, saved_;
  GridCell pen_;
  int row_ = 1, column_ = 1;
  bool pendingWrap_ = false;
  int savedRow_ = 1, savedColumn_ = 1, mainRow_ = 1, mainColumn_ = 1;
  GridCell savedPen_;
  bool cursorVisible_ = true, autowrap_ = true, alternate_ = false, sync_ = false;
  int cursorShape_ = 0;
  int top_ = 1, bottom_;
  int bells_ = 0, writes_ = 0;
  std::string lastWrite_;
  std::vector<std::string> modeLog_;

  enum class State { Ground, Escape, Designate, Csi } state_ = State::Ground;
  std::optional<char32_t> lastGlyph_;  // what REP repeats
  bool insertMode_ = false;            // IRM
  std::string sequence_;               // parameter and intermediate bytes of a CSI
  std::vector<int> params_;
  char32_t utf8_ = 0;
  int utf8Left_ = 0;
};

}  // namespace pavis::testing
