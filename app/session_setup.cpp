/*
 * Settles how a session uses the terminal from the player's request and the facts about the host.
 * The choice of plain text comes first, and the screen, key mode, echo and line handling follow
 * from it.
 */
#include "app/session_setup.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace pavis {
namespace {

// A terminal that understands no escape sequences: an editor's shell
// buffer, a CI log, an unset TERM.
bool termIsDumb(const std::optional<std::string>& term) { return !term || term->empty() || *term == "dumb"; }

// Terminals whose every entry has ich, dch, il and dl.
constexpr std::string_view kInsertDeleteFamilies[] = {"xterm",   "screen", "tmux",    "linux",     "vte",    "gnome",
                                                      "konsole", "rxvt",   "putty",   "alacritty", "foot",   "st",
                                                      "wezterm", "mintty", "contour", "iterm",     "iterm2", "cygwin",
                                                      "ansi",    "vt220",  "vt320",   "vt420",     "vt520",  "vt525"};

}  // namespace

SessionSetup chooseSetup(const PlayRequest& request, const HostFacts& facts) {
  SessionSetup setup;
  // A dumb TERM matters only when the output is a terminal; redirected output gets no full screen
  // either way, but counts as plain only on request.
  const bool plain = request.plain || (facts.outputIsTerminal && termIsDumb(facts.term));
  setup.fullScreen = facts.outputIsTerminal && !plain;
  setup.charset = request.charset.value_or(facts.localeCharset);
  setup.colour = request.colour && !facts.noColor;
  setup.insertDelete = termInsertsAndDeletes(facts.term);
  if (!facts.inputIsTerminal || plain)
    setup.keys = KeyMode::Untouched;
  else
    setup.keys = facts.outputIsTerminal ? KeyMode::Raw : KeyMode::RawInputOnly;
  // The same condition that leaves the keys Untouched above: a keyboard whose mode is not changed
  // is read by lines, and the two must agree.
  setup.keysAsLines = !facts.inputIsTerminal || plain;
  setup.terminalEchoes = plain && facts.inputIsTerminal && facts.outputIsTerminal;
  setup.emptyLineIsSpace = plain;
  setup.interruptIsBreak = plain && facts.inputIsTerminal;
  return setup;
}

bool termInsertsAndDeletes(const std::optional<std::string>& term) {
  if (!term) return false;
  // "xterm-256color" gives "xterm" and "screen.linux" gives "screen"; a name with neither
  // separator is taken whole.
  const std::string_view family = std::string_view(*term).substr(0, term->find_first_of("-."));
  return std::find(std::begin(kInsertDeleteFamilies), std::end(kInsertDeleteFamilies), family) !=
         std::end(kInsertDeleteFamilies);
}

}  // namespace pavis
