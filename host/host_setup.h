#pragma once
// What a host is told before it takes its terminal or console, and what it
// reports finding around it: the facts the setup is chosen from, and the
// setup chosen. Every host that shows the screen with escape sequences
// takes the same.

#include <optional>
#include <string>

#include "console/charset_kind.h"

namespace pavis {

// What the process finds: which ends are terminals, and the environment.
struct HostFacts {
  bool inputIsTerminal = true;
  bool outputIsTerminal = true;
  std::optional<std::string> term;  // TERM, if set
  bool noColor = false;             // NO_COLOR set to anything but ""
  Charset localeCharset = Charset::Utf8;
};

enum class KeyMode {
  Raw,           // keys one at a time, the output written as it is
  RawInputOnly,  // the same for the keys; the output (a pipe) keeps the
                 // terminal's output processing of the shared terminal
  Untouched,     // a pipe or a file, or a terminal's own line editing
};

struct SessionSetup {
  bool fullScreen = true;  // else the plain transcript
  Charset charset = Charset::Utf8;
  bool colour = true;
  bool insertDelete = false;  // the terminal has ICH, DCH, IL and DL (by TERM)
  KeyMode keys = KeyMode::Raw;
  bool keysAsLines = false;       // each line end is one Enter
  bool terminalEchoes = false;    // the terminal's line editing echoes the lines
  bool emptyLineIsSpace = false;  // plain play: an empty line answers a space-bar wait
  bool interruptIsBreak = false;  // the terminal's line editing stays, and its
                                  // interrupt key (SIGINT) is the break key
};

}  // namespace pavis
