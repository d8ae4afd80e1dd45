#pragma once
// The line editor of the line reads: one line of up to 255 bytes, edited in
// place on the console's screen model from where the cursor stood, key by
// key. It writes only the model and sends no escape sequences of its own;
// the display catches up at every wait.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/edit_surface.h"
#include "console/key.h"

namespace pavis {

// Everything one editing pass knows.
struct EditState {
  static constexpr std::size_t kMaxLength = 255;
  enum class Mode { Overwrite, Insert };

  std::string line;
  std::size_t position = 0;  // 0 (before the first byte) to line.size()
  Mode mode = Mode::Overwrite;
  // Where byte 0 of the line was on screen while the scroll count stood at
  // `startScrolls`; every scroll since has moved it one row up.
  int startRow = 1;
  int startColumn = 1;
  long startScrolls = 0;
  std::size_t shown = 0;  // cells the line occupied when last drawn
};

class LineEditor {
 public:
  // Starts an empty line at the cursor; from the pending-wrap column it
  // starts at column 1 of the next row, that cell blanked.
  explicit LineEditor(EditSurface& surface);

  // Edits until Enter and returns the whole line, the cursor left at the
  // edit position. A break key moves the cursor to the end of the line and
  // ends the run there (EditSurface::breakRun).
  std::string run();
  const EditState& state() const { return s_; }

 private:
  using Verb = void (LineEditor::*)();
  struct Binding {
    Key key;
    bool modeOff;  // sets overwrite mode before acting
    Verb verb;
  };
  static const Binding kBindings[];

  void dispatch(Key key);
  // Typed characters: the one taken and those already waiting behind it.
  void typeGroup(std::uint8_t first);
  // All of `bytes` at the edit position, or none of them with one beep.
  bool type(std::string_view bytes);
  void changedFrom(std::size_t index);

  void accept();
  void breakLine();
  void backspace();
  void deleteHere();
  void left();
  void right();
  void home();
  void end();
  void wordLeft();
  void wordRight();
  void deleteToEnd();
  void empty();
  void toggleMode();
  void tab();
  void toggleLabels();
  void nothing();
  void beep();

  // --- display ---------------------------------------------------------------
  struct Place {
    int row;
    int column;
  };
  // The cell of byte `index`, scrolling the scroll area until it is above
  // row 25; the row may lie above row 1 once the line has scrolled off.
  Place placeOf(std::size_t index);
  void redraw();
  void writeCell(std::size_t index, std::uint8_t byte);
  void cursorTo(std::size_t index);

  EditSurface& surface_;
  EditState s_;
  std::size_t dirtyFrom_;
  bool accepted_ = false;
};

}  // namespace pavis
