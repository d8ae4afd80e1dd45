#pragma once
// How the run uses the process's terminal: the screen or a plain
// transcript, the character set, colours, and the keyboard's modes. Chosen
// once, before the terminal is taken, from what the player asked for and
// what the host finds around it. Plain rules, the same for every host that
// shows the screen with escape sequences.

#include <optional>
#include <string>

#include "console/charset_kind.h"
#include "host/host_setup.h"

namespace pavis {

// What the command line asked for; nothing set leaves the choice to the
// environment.
struct PlayRequest {
  std::optional<Charset> charset;
  bool plain = false;
  bool colour = true;
};

SessionSetup chooseSetup(const PlayRequest& request, const HostFacts& facts);

// Whether the terminal TERM names inserts and deletes cells and rows (ICH,
// DCH, IL, DL): the families known to, by the name before any '-' or '.'.
// An unknown name, and vt100 and vt102, are taken to lack them.
bool termInsertsAndDeletes(const std::optional<std::string>& term);

}  // namespace pavis
