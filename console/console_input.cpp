// The keyboard side of the console: the line reads with their retry, the
// key poll, the wait for a key and the break. Writes only the screen model;
// sends no escape sequences of its own.

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "console/console.h"
#include "console/field_reader.h"
#include "console/line_editor.h"
#include "console/program_end.h"

namespace pavis {
namespace {

constexpr std::string_view kRedo = "Redo from start";
constexpr std::string_view kBreak = "*Break*";
constexpr std::string_view kHitAnyKey = "Hit any key to return to system";
// Long enough that keys still arriving from the break are discarded with it.
constexpr std::chrono::milliseconds kBreakPause{300};

}  // namespace

template <typename T>
T Console::readAccepted(std::string_view prompt, FieldResult<T> (*readField)(std::string_view)) {
  for (;;) {
    putBytes(prompt);  // byte for byte, no line-fit rule
    const std::string line = LineEditor(*this).run();
    newLine();  // from the row where the cursor stood at Enter
    FieldResult<T> field = readField(line);
    if (field.ok()) {
      atLineStart_ = true;
      return std::move(*field.value);
    }
    redoFromStart(failureMessage(field.failure));
  }
}

void Console::redoFromStart(std::string_view message) {
  if (!message.empty()) {
    newLine();
    putBytes(message);
  }
  newLine();
  putBytes(kRedo);
  newLine();
}

std::string Console::inputLine(std::string_view prompt) { return readAccepted(prompt, readStringField); }

float Console::inputNumber(std::string_view prompt) { return readAccepted(prompt, readNumberField); }

std::string Console::pollKey() {
  const std::optional<Key> key = keyboard_.poll();
  if (!key) return {};
  const bool beganLine = std::exchange(atLineStart_, *key == Key::character(ch::Enter));
  if (beganLine && *key == Key::character(ch::Space)) takeLineEndAfterSpace();
  if (beganLine && *key == Key::character(ch::Enter) && keyboard_.emptyLineIsSpace()) return " ";
  switch (key->kind) {
    case Key::Kind::Character:
      return std::string(1, static_cast<char>(key->code));
    case Key::Kind::Extended:
      return std::string{'\0', static_cast<char>(key->code)};
    case Key::Kind::Break:
      return std::string(2, '\0');
    case Key::Kind::Unmappable:
      break;
  }
  beep();
  return {};
}

// A script answers a space-bar wait with a line holding one space; its line
// end must not reach the next line read as an empty answer.
void Console::takeLineEndAfterSpace() {
  if (!keyboard_.readsLines()) return;
  const std::deque<Key>& waiting = keyboard_.waiting();
  if (waiting.empty() || waiting.front() != Key::character(ch::Enter)) return;
  keyboard_.drop();
  atLineStart_ = true;
}

void Console::waitForKey() {
  show(false);
  keyboard_.await();
}

void Console::breakRun() {
  keyboard_.discardWaiting();
  putBytes(kBreak);
  newLine();
  putBytes(kHitAnyKey);
  show(false);
  keyboard_.discardFor(kBreakPause);
  try {
    keyboard_.take();
  } catch (const InputEnded&) {
    // Nothing more can come; the run ends all the same.
  }
  newLine();
  throw ProgramExit{RunOutcome::Break};
}

}  // namespace pavis
