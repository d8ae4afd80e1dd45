#pragma once
// How the run uses the process's terminal: the screen or a plain
// transcript, the character set, colours, and the keyboard's modes. Chosen
// once, before the terminal is taken, from what the player asked for and
// what the process finds around it. Plain rules, the same for every host
// that shows the screen with escape sequences.

#include <optional>
#include <string>
#include <string_view>

#include "console/charset_kind.h"

namespace pavis {

// What the command line asked for; nothing set leaves the choice to the
// environment.
struct PlayRequest {
  std::optional<Charset> charset;
  bool plain = false;
  bool colour = true;
};

// What the process finds: which ends are terminals, and the environment.
struct HostFacts {
  bool inputIsTerminal = true;
  bool outputIsTerminal = true;
  std::optional<std::string> term;  // TERM, if set
  bool noColor = false;             // NO_COLOR set to anything but ""
  Charset localeCharset = Charset::Utf8;
};

enum class KeyMode {
  Raw,             // keys one at a time, the output written as it is
  RawInputOnly,    // the same for the keys; the output (a pipe) keeps the
                   // terminal's output processing of the shared terminal
  Untouched,       // a pipe or a file, or a terminal's own line editing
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

SessionSetup chooseSetup(const PlayRequest& request, const HostFacts& facts);

// Whether the terminal TERM names inserts and deletes cells and rows (ICH,
// DCH, IL, DL): the families known to, by the name before any '-' or '.'.
// An unknown name, and vt100 and vt102, are taken to lack them.
bool termInsertsAndDeletes(const std::optional<std::string>& term);

// The character set that a locale's codeset names: UTF-8; ISO-8859-1 and
// -15 as Latin-1; anything else as ASCII.
Charset charsetOfCodeset(std::string_view codeset);

}  // namespace pavis
