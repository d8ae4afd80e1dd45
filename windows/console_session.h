#pragma once
// The console wired to the process's own Windows console: keys from the
// standard input handle, the screen on the standard output handle, the
// console's modes given back on every way out. Either side may be a pipe or
// a file instead, as on a POSIX terminal: piped keys come as lines, and
// output that is not a console is written as a plain-text transcript.

#include <windows.h>

#include <optional>

#include "display/ansi_display.h"
#include "console/console.h"
#include "console/console_host.h"
#include "console/decoded_keys.h"
#include "console/keyboard.h"
#include "display/mirrored_display.h"
#include "console/program_end.h"
#include "display/transcript_display.h"
#include "host/held_output.h"
#include "host/host_setup.h"
#include "windows/console_keys.h"
#include "windows/console_modes.h"
#include "windows/ctrl_signals.h"
#include "windows/handle_io.h"
#include "windows/win32_console.h"

namespace pavis {

// What the process finds: which handles are consoles, whether the output
// console takes escape sequences, NO_COLOR.
HostFacts readConsoleFacts(Win32Console& console);

class ConsoleSession : public ConsoleHost {
 public:
  // `copy`, if not INVALID_HANDLE_VALUE, also gets the plain transcript;
  // `copyName` is what a failure to write it calls it.
  ConsoleSession(HANDLE in, HANDLE out, const SessionSetup& setup, HANDLE copy, std::string copyName);

  // A standard handle missing at the start is a closed stream.
  std::optional<RunResult> refusal() const override;
  // A write that failed for good ends the run at the next wait for a key.
  Console& open() override;
  // The console's modes given back.
  void close() override;
  std::optional<std::string> outputFailure() const override;

 private:
  Display& screen();
  KeySource& keys();
  void beforeWait();

  HANDLE in_;
  HANDLE out_;
  SessionSetup setup_;
  Win32Console win32_;
  bool rawKeys_;  // keys one by one from the console's records
  ConsoleModes modes_;
  CtrlSignals signals_;
  HandleSink output_;
  HeldOutput heldOutput_;  // the transcript's, written out before each wait
  AnsiDisplay ansi_;
  TranscriptDisplay transcript_;
  HandleSink copyOutput_;
  std::optional<TranscriptDisplay> copy_;
  MirroredDisplay display_;
  std::optional<ConsoleKeys> consoleKeys_;
  std::optional<StreamInput> streamInput_;
  std::optional<DecodedKeys> decodedKeys_;
  Keyboard keyboard_;
  Console console_;
};

}  // namespace pavis
