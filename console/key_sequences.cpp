#include "console/key_sequences.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace pavis {
namespace {

struct KeySequence {
  std::string_view bytes;  // after the Esc byte
  std::uint8_t scan;
};

// xterm, rxvt/urxvt, tmux/screen and the Linux console, all in one table.
// CSI is "[", SS3 is "O".
constexpr std::array kKeySequences = {
    // Cursor keys, normal and application mode.
    KeySequence{"[A", scan::Up},
    KeySequence{"[B", scan::Down},
    KeySequence{"[C", scan::Right},
    KeySequence{"[D", scan::Left},
    KeySequence{"OA", scan::Up},
    KeySequence{"OB", scan::Down},
    KeySequence{"OC", scan::Right},
    KeySequence{"OD", scan::Left},
    // Home and End.
    KeySequence{"[H", scan::Home},
    KeySequence{"[F", scan::End},
    KeySequence{"OH", scan::Home},
    KeySequence{"OF", scan::End},
    KeySequence{"[1~", scan::Home},
    KeySequence{"[4~", scan::End},
    KeySequence{"[7~", scan::Home},
    KeySequence{"[8~", scan::End},
    // Editing and paging keys.
    KeySequence{"[2~", scan::Ins},
    KeySequence{"[3~", scan::Del},
    KeySequence{"[5~", scan::PgUp},
    KeySequence{"[6~", scan::PgDn},
    // Function keys.
    KeySequence{"OP", scan::F1},
    KeySequence{"OQ", scan::F2},
    KeySequence{"OR", scan::F3},
    KeySequence{"OS", scan::F4},
    KeySequence{"[11~", scan::F1},
    KeySequence{"[12~", scan::F2},
    KeySequence{"[13~", scan::F3},
    KeySequence{"[14~", scan::F4},
    KeySequence{"[15~", scan::F5},
    KeySequence{"[17~", scan::F6},
    KeySequence{"[18~", scan::F7},
    KeySequence{"[19~", scan::F8},
    KeySequence{"[20~", scan::F9},
    KeySequence{"[21~", scan::F10},
    KeySequence{"[23~", scan::F11},
    KeySequence{"[24~", scan::F12},
    KeySequence{"[[A", scan::F1},
    KeySequence{"[[B", scan::F2},
    KeySequence{"[[C", scan::F3},
    KeySequence{"[[D", scan::F4},
    KeySequence{"[[E", scan::F5},
    // Ctrl with a cursor key: xterm's modifier parameter 5, rxvt's own forms.
    KeySequence{"[1;5D", scan::CtrlLeft},
    KeySequence{"[1;5C", scan::CtrlRight},
    KeySequence{"[1;5F", scan::CtrlEnd},
    KeySequence{"[1;5H", scan::CtrlHome},
    KeySequence{"[1;5~", scan::CtrlHome},
    KeySequence{"[4;5~", scan::CtrlEnd},
    KeySequence{"[7;5~", scan::CtrlHome},
    KeySequence{"[8;5~", scan::CtrlEnd},
    KeySequence{"[6;5~", scan::CtrlPgDn},
    KeySequence{"Od", scan::CtrlLeft},
    KeySequence{"Oc", scan::CtrlRight},
    KeySequence{"[7^", scan::CtrlHome},
    KeySequence{"[8^", scan::CtrlEnd},
    KeySequence{"[6^", scan::CtrlPgDn},
};

std::optional<Key> lookUp(std::string_view afterEsc) {
  auto it = std::find_if(kKeySequences.begin(), kKeySequences.end(),
                         [afterEsc](const KeySequence& k) { return k.bytes == afterEsc; });
  if (it == kKeySequences.end()) return std::nullopt;
  return Key::extended(it->scan);
}

// The unmodified form of a modified key, if `afterEsc` is one: xterm's
// CSI n;m~ and CSI 1;m X (and old xterm's SS3 m X) and rxvt's CSI n^ / n$ / n@.
std::optional<std::string> withoutModifier(std::string_view afterEsc) {
  if (afterEsc.size() < 3) return std::nullopt;
  const char intro = afterEsc.front();
  const char last = afterEsc.back();
  const std::string_view params = afterEsc.substr(1, afterEsc.size() - 2);
  const std::size_t semicolon = params.find(';');
  const std::string_view first = params.substr(0, semicolon);
  const bool rxvtModified = last == '^' || last == '$' || last == '@';
  if (intro == '[' && rxvtModified && semicolon == std::string_view::npos) return "[" + std::string(params) + "~";
  if (intro == '[' && last == '~' && semicolon != std::string_view::npos) return "[" + std::string(first) + "~";
  const bool letter = (last >= 'A' && last <= 'Z');
  if (letter && intro == '[' && semicolon != std::string_view::npos && first == "1") return std::string("O") + last;
  if (letter && intro == 'O') return std::string("O") + last;
  return std::nullopt;
}

}  // namespace

std::optional<Key> keyForSequence(std::string_view seq) {
  if (seq.size() < 2) return std::nullopt;
  const std::string_view afterEsc = seq.substr(1);
  if (auto key = lookUp(afterEsc)) return key;
  if (auto plain = withoutModifier(afterEsc)) return lookUp(*plain);
  return std::nullopt;
}

}  // namespace pavis
