#include "console/line_editor.h"

#include <algorithm>
#include <deque>
#include <iterator>

namespace pavis {
namespace {

constexpr std::size_t kNothingChanged = std::string::npos;
// Type-ahead echoed in one go: the key taken and the typed ones behind it.
constexpr std::size_t kGroupLimit = 16;
constexpr std::size_t kTabStop = 8;

bool isWordByte(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

Key chr(std::uint8_t code) { return Key::character(code); }
Key ext(std::uint8_t scanCode) { return Key::extended(scanCode); }

}  // namespace

// Every key the editor knows; any other key beeps. Typed characters are
// recognised before this table.
const LineEditor::Binding LineEditor::kBindings[] = {
    {chr(ch::Enter), true, &LineEditor::accept},
    {chr(ch::CtrlC), true, &LineEditor::breakLine},
    {Key::ctrlBreak(), true, &LineEditor::breakLine},
    {chr(ch::Backspace), false, &LineEditor::backspace},
    {ext(scan::Del), false, &LineEditor::deleteHere},
    {ext(scan::Left), true, &LineEditor::left},
    {chr(29), true, &LineEditor::left},
    {ext(scan::Right), true, &LineEditor::right},
    {chr(28), true, &LineEditor::right},
    {ext(scan::Home), true, &LineEditor::home},
    {chr(11), true, &LineEditor::home},
    {ext(scan::End), true, &LineEditor::end},
    {chr(14), true, &LineEditor::end},
    {ext(scan::CtrlLeft), true, &LineEditor::wordLeft},
    {chr(2), true, &LineEditor::wordLeft},
    {ext(scan::CtrlRight), true, &LineEditor::wordRight},
    {chr(6), true, &LineEditor::wordRight},
    {ext(scan::CtrlEnd), true, &LineEditor::deleteToEnd},
    {chr(5), true, &LineEditor::deleteToEnd},
    {chr(ch::Esc), true, &LineEditor::empty},
    {chr(21), true, &LineEditor::empty},
    {ext(scan::Ins), false, &LineEditor::toggleMode},
    {chr(18), false, &LineEditor::toggleMode},
    {chr(ch::Tab), false, &LineEditor::tab},
    {chr(20), false, &LineEditor::toggleLabels},
    {chr(ch::CtrlJ), true, &LineEditor::nothing},
    {ext(scan::F1), false, &LineEditor::nothing},
    {ext(scan::F2), false, &LineEditor::nothing},
    {ext(scan::F3), false, &LineEditor::nothing},
    {ext(scan::F4), false, &LineEditor::nothing},
    {ext(scan::F5), false, &LineEditor::nothing},
    {ext(scan::F6), false, &LineEditor::nothing},
    {ext(scan::F7), false, &LineEditor::nothing},
    {ext(scan::F8), false, &LineEditor::nothing},
    {ext(scan::F9), false, &LineEditor::nothing},
    {ext(scan::F10), false, &LineEditor::nothing},
    {ext(scan::F11), false, &LineEditor::nothing},
    {ext(scan::F12), false, &LineEditor::nothing},
    // Known keys that only beep, listed so the table is the whole story.
    {ext(scan::Up), false, &LineEditor::beep},
    {ext(scan::Down), false, &LineEditor::beep},
    {ext(scan::CtrlHome), false, &LineEditor::beep},
    {ext(scan::CtrlPgDn), false, &LineEditor::beep},
    {chr(7), false, &LineEditor::beep},
    {chr(12), false, &LineEditor::beep},
    {chr(30), false, &LineEditor::beep},
    {chr(31), false, &LineEditor::beep},
};

LineEditor::LineEditor(EditSurface& surface) : surface_(surface), dirtyFrom_(kNothingChanged) {
  surface_.leavePendingWrap();
  s_.startRow = surface_.cursorRow();
  s_.startColumn = surface_.cursorColumn();
  s_.startScrolls = surface_.scrollCount();
}

// One flush per key: the cursor is shown with the screen at each wait, and
// the next flush (this loop's, or the hidden cursor of whatever waits after
// the line read) takes it away again. Between a key and that flush only the
// model changes, so hiding it on its own would be a frame nobody sees.
std::string LineEditor::run() {
  while (!accepted_) {
    surface_.showEditing(s_.mode == EditState::Mode::Insert ? CursorShape::Block : CursorShape::Underline);
    dispatch(surface_.keyboard().take());
    redraw();
  }
  return s_.line;
}

void LineEditor::dispatch(Key key) {
  if (key.isText()) return typeGroup(key.code);
  const auto* binding =
      std::find_if(std::begin(kBindings), std::end(kBindings), [key](const Binding& b) { return b.key == key; });
  if (binding == std::end(kBindings)) return beep();  // unknown extended keys, unmappable text
  if (binding->modeOff) s_.mode = EditState::Mode::Overwrite;
  (this->*binding->verb)();
}

// Characters already waiting behind the one taken go in with it, so that a
// burst of type-ahead is echoed with one redraw.
void LineEditor::typeGroup(std::uint8_t first) {
  std::string group(1, static_cast<char>(first));
  const std::deque<Key>& waiting = surface_.keyboard().waiting();
  while (group.size() < kGroupLimit && !waiting.empty() && waiting.front().isText()) {
    group += static_cast<char>(waiting.front().code);
    surface_.keyboard().drop();
  }
  type(group);
}

bool LineEditor::type(std::string_view bytes) {
  const bool insert = s_.mode == EditState::Mode::Insert;
  const std::size_t length =
      insert ? s_.line.size() + bytes.size() : std::max(s_.line.size(), s_.position + bytes.size());
  if (length > EditState::kMaxLength) {
    beep();
    return false;
  }
  if (insert)
    s_.line.insert(s_.position, bytes);
  else
    s_.line.replace(s_.position, bytes.size(), bytes);
  changedFrom(s_.position);
  s_.position += bytes.size();
  return true;
}

void LineEditor::changedFrom(std::size_t index) { dirtyFrom_ = std::min(dirtyFrom_, index); }

void LineEditor::accept() { accepted_ = true; }

// The line is not read: the run ends with "*Break*" after its text.
void LineEditor::breakLine() {
  s_.position = s_.line.size();
  cursorTo(s_.position);
  surface_.breakRun();
}

// At position 0 there is nothing before the edit position: the byte at it
// goes instead.
void LineEditor::backspace() {
  if (s_.line.empty()) return;
  if (s_.position > 0) --s_.position;
  s_.line.erase(s_.position, 1);
  changedFrom(s_.position);
}

void LineEditor::deleteHere() {
  if (s_.position == s_.line.size()) return;
  s_.line.erase(s_.position, 1);
  changedFrom(s_.position);
}

void LineEditor::left() {
  if (s_.position > 0) --s_.position;
}

// At the end of the line Right makes room: it appends a blank.
void LineEditor::right() {
  if (s_.position < s_.line.size())
    ++s_.position;
  else
    type(" ");
}

void LineEditor::home() { s_.position = 0; }

void LineEditor::end() { s_.position = s_.line.size(); }

// To the first byte of the nearest word that begins before the edit position.
void LineEditor::wordLeft() {
  std::size_t p = s_.position;
  while (p > 0 && !isWordByte(s_.line[p - 1])) --p;
  while (p > 0 && isWordByte(s_.line[p - 1])) --p;
  s_.position = p;
}

// Past the rest of this word and the separators after it.
void LineEditor::wordRight() {
  std::size_t p = s_.position;
  while (p < s_.line.size() && isWordByte(s_.line[p])) ++p;
  while (p < s_.line.size() && !isWordByte(s_.line[p])) ++p;
  s_.position = p;
}

void LineEditor::deleteToEnd() {
  if (s_.position == s_.line.size()) return;
  s_.line.erase(s_.position);
  changedFrom(s_.position);
}

void LineEditor::empty() {
  if (!s_.line.empty()) changedFrom(0);
  s_.line.clear();
  s_.position = 0;
}

void LineEditor::toggleMode() {
  s_.mode = s_.mode == EditState::Mode::Insert ? EditState::Mode::Overwrite : EditState::Mode::Insert;
}

// Blanks typed one by one up to the next tab stop; the first that does not
// fit is refused and ends the tab.
void LineEditor::tab() {
  const std::size_t blanks = kTabStop - s_.position % kTabStop;
  for (std::size_t i = 0; i < blanks; ++i)
    if (!type(" ")) return;
}

void LineEditor::toggleLabels() { surface_.toggleLabels(); }

void LineEditor::nothing() {}

void LineEditor::beep() { surface_.beep(); }

// --- display -----------------------------------------------------------------

LineEditor::Place LineEditor::placeOf(std::size_t index) {
  const long offset = static_cast<long>(s_.startColumn - 1 + index);
  for (;;) {
    const long row = s_.startRow - (surface_.scrollCount() - s_.startScrolls) + offset / kColumns;
    if (row <= kScrollBottom) return Place{static_cast<int>(row), static_cast<int>(offset % kColumns) + 1};
    surface_.scrollUp();
  }
}

// From the first changed byte to the end, then blanks over the cells of
// bytes that fell off the end; nothing else on the screen is touched.
void LineEditor::redraw() {
  if (dirtyFrom_ != kNothingChanged) {
    const std::size_t end = std::max(s_.line.size(), s_.shown);
    for (std::size_t i = dirtyFrom_; i < end; ++i)
      writeCell(i, i < s_.line.size() ? static_cast<std::uint8_t>(s_.line[i]) : ' ');
    s_.shown = s_.line.size();
    dirtyFrom_ = kNothingChanged;
  }
  cursorTo(s_.position);
}

// A cell that has scrolled above row 1 is no longer on the screen: skipped.
void LineEditor::writeCell(std::size_t index, std::uint8_t byte) {
  const Place at = placeOf(index);
  if (at.row < kScrollTop) return;
  surface_.placeCursor(at.row, at.column);
  surface_.putChar(byte);
}

void LineEditor::cursorTo(std::size_t index) {
  const Place at = placeOf(index);
  surface_.placeCursor(std::max(at.row, kScrollTop), at.column);
}

}  // namespace pavis
