#pragma once
// The PC colour text console: the 80 x 25 screen model with its output
// operations, and the keyboard with its line reads and key poll. One console
// serves the whole run, from open() to close().

#include <cstdint>
#include <string>
#include <string_view>

#include "console/display.h"
#include "console/edit_surface.h"
#include "console/keyboard.h"
#include "console/screen.h"

namespace pavis {

template <typename T>
struct FieldResult;

class Console : private EditSurface {
 public:
  Console(Display& display, Keyboard& keyboard);

  // --- output --------------------------------------------------------------
  void open();
  void close();
  void clear();
  void setColor(int foreground);             // 0-31; 16-31 blink
  void locate(int row, int column);          // row 1-24 (25 while labels are off), column 1-80
  void print(std::string_view text);         // line-fit rule, then the bytes
  void printLine(std::string_view text);     // print, then newLine
  void printNumber(float value);             // number format, line-fit rule on the whole text
  void putChar(std::uint8_t byte) override;  // the one character-output step
  void newLine();
  void beep() override;

  // --- input ---------------------------------------------------------------
  std::string inputLine(std::string_view prompt);
  float inputNumber(std::string_view prompt);
  // 0, 1 or 2 bytes: nothing waiting, a character, or 0 and a scan code
  // (0, 0 for Ctrl-Break). Never waits. From keys read as lines, a line of a
  // single space is taken whole: the space and its Enter.
  std::string pollKey();
  // Blocks until a key is waiting, without taking it.
  void waitForKey();

  // --- state, for tests ------------------------------------------------------
  const Screen& screen() const { return screen_; }
  int cursorRow() const override { return row_; }
  int cursorColumn() const override { return column_; }  // 81 is the pending wrap
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  std::uint8_t currentAttribute() const { return attr_; }
  bool labelsShown() const { return labels_; }
  long scrollCount() const override { return scrolls_; }

  // The view the line editor works through (tests edit through it too).
  EditSurface& editSurface() { return *this; }

 private:
  // --- the line editor's view ------------------------------------------------
  void leavePendingWrap() override;
  void placeCursor(int row, int column) override;
  void scrollUp() override;
  void toggleLabels() override { setLabels(!labels_); }
  void showEditing(CursorShape shape) override { show(true, shape); }
  Keyboard& keyboard() override { return keyboard_; }
  // The cursor at the end of the line: "*Break*", a key awaited, and the run
  // ends (ProgramExit, a break).
  [[noreturn]] void breakRun() override;

  void startNewLine();
  // The bytes of an item one by one through putChar, without the line-fit rule.
  void putBytes(std::string_view bytes);
  void fitItem(std::size_t length);
  void blankScreen();
  void drawLabelRow();
  void setLabels(bool on);
  // Brings the display up to date; the cursor shown only while editing.
  void show(bool cursorVisible, CursorShape shape = CursorShape::Underline);
  // Prompt, edit, new line, read the field; "Redo from start" and again
  // until the field is read. The line read ends with the Enter it took.
  template <typename T>
  T readAccepted(std::string_view prompt, FieldResult<T> (*readField)(std::string_view));
  // The cursor stands at column 1 below the typed line, so the first new
  // line leaves an empty row.
  void redoFromStart(std::string_view message);
  // After a space that began a piped line, its Enter if that comes next.
  void takeLineEndAfterSpace();

  Display& display_;
  Keyboard& keyboard_;
  Screen screen_;
  int row_ = 1;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  std::uint8_t attr_ = 7;
  bool labels_ = false;
  long scrolls_ = 0;
  // What the display last showed of the cursor, shown again after a resize.
  CursorView view_;
  bool open_ = false;
  // The last key taken was an Enter (or none was taken yet): the next key
  // begins an input line.
  bool atLineStart_ = true;
};

}  // namespace pavis
