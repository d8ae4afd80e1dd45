#pragma once
// The console wired to the process's own terminal: keys from one descriptor,
// the screen on another, the terminal given back on every way out. Either
// side may be a pipe or a file instead: piped keys come as lines, and output
// that is not a terminal is written as a plain-text transcript.

#include <functional>
#include <optional>

#include "console/ansi_display.h"
#include "console/console.h"
#include "console/keyboard.h"
#include "console/transcript_display.h"
#include "console/tty.h"

namespace pavis {

class TerminalSession {
 public:
  TerminalSession(int inFd, int outFd);

  // Opens the console, runs `body`, closes the console and returns the exit
  // status: 0 when `body` returns, a ProgramExit's status, 1 when input ended
  // and 70 after an IllegalFunctionCall. The last two leave a word on
  // standard error, written once the terminal is restored.
  int run(const std::function<void(Console&)>& body);

 private:
  void begin();
  void end();

  int inFd_;
  EmergencyRestore emergency_;
  ResizeWatch resizes_;
  TtyInput input_;
  FdSink output_;
  AnsiDisplay ansi_;
  TranscriptDisplay transcript_;
  Display& display_;  // one of the two, by what the output descriptor is
  Keyboard keyboard_;
  Console console_;
  std::optional<RawMode> raw_;
};

}  // namespace pavis
