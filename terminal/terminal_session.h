#pragma once
// The console wired to the process's own terminal: keys from one descriptor,
// the screen on another, the terminal given back on every way out. Either
// side may be a pipe or a file instead: piped keys come as lines, and output
// that is not a terminal is written as a plain-text transcript. How the
// terminal is used is chosen before, in a SessionSetup. A stop gives the
// terminal back before the process stops (see EmergencyRestore); on
// continuing the modes are taken again and the screen is drawn whole.
// A write that fails, to the screen or the transcript, ends the run at the
// next read of keys, and the run says why.

#include <optional>
#include <string>

#include "console/bell_limit.h"
#include "console/console.h"
#include "console/console_host.h"
#include "console/decoded_keys.h"
#include "console/keyboard.h"
#include "console/program_end.h"
#include "display/ansi_display.h"
#include "display/mirrored_display.h"
#include "display/transcript_display.h"
#include "host/held_output.h"
#include "host/host_setup.h"
#include "terminal/emergency_restore.h"
#include "terminal/fd_io.h"
#include "terminal/raw_mode.h"
#include "terminal/signal_pipe.h"
#include "terminal/transcript_sink.h"

namespace pavis {

class TerminalSession : public ConsoleHost {
 public:
  // `copyFd`, if not -1, also gets the plain transcript of the run; it is
  // non-blocking, and `copyName` is what a message calls it.
  TerminalSession(int inFd, int outFd, const SessionSetup& setup = {}, int copyFd = -1,
                  std::string copyName = "the transcript");

  // A descriptor closed at the start is a stream closed.
  std::optional<RunResult> refusal() const override;
  Console& open() override;
  // The terminal given back as it was.
  void close() override;
  // The screen's or the transcript's.
  std::optional<std::string> outputFailure() const override;

 private:
  Display& screen();
  // What goes out before every wait for a key, then the check.
  void beforeWait();
  // Throws OutputFailed if a write has failed.
  void checkOutput() const;
  void onSignal(int signal);
  void resume();

  int inFd_;
  int outFd_;
  SessionSetup setup_;
  EmergencyRestore emergency_;
  SignalPipe signals_;
  TtyInput input_;
  FdSink output_;
  HeldOutput heldOutput_;  // the transcript's, written out before each wait
  AnsiDisplay ansi_;
  TranscriptDisplay transcript_;
  TranscriptSink copyOutput_;
  std::optional<TranscriptDisplay> copy_;
  BellLimit bells_;  // a few bells a second at most, however much is refused
  MirroredDisplay display_;
  DecodedKeys keys_;
  Keyboard keyboard_;
  Console console_;
  std::optional<RawMode> raw_;
};

}  // namespace pavis
