#pragma once
// A key press as the PC keyboard reports it: a code page 437 character, an
// extended key with its scan code, or Ctrl-Break.

#include <cstdint>

namespace pavis {

// The bytes the line editor takes in as typed text: 32-255, and the control
// characters that mean nothing to it and are shown as their glyphs.
constexpr bool isTextByte(std::uint8_t b) {
  constexpr std::uint32_t kTextControls =
      (1u << 1) | (1u << 4) | (1u << 15) | (1u << 16) | (1u << 17) | (1u << 19) | (0x1Fu << 22);
  return b >= 32 || ((kTextControls >> b) & 1u) != 0;
}

struct Key {
  enum class Kind : std::uint8_t {
    Character,   // code is the code page 437 byte
    Extended,    // code is the PC scan code
    Break,       // Ctrl-Break
    Unmappable,  // typed text with no code page 437 form; refused with a beep
  };
  Kind kind = Kind::Character;
  std::uint8_t code = 0;

  static constexpr Key character(std::uint8_t b) { return {Kind::Character, b}; }
  static constexpr Key extended(std::uint8_t scan) { return {Kind::Extended, scan}; }
  static constexpr Key ctrlBreak() { return {Kind::Break, 0}; }
  static constexpr Key unmappable() { return {Kind::Unmappable, 0}; }

  bool isCharacter() const { return kind == Kind::Character; }
  bool isText() const { return isCharacter() && isTextByte(code); }
  friend bool operator==(const Key&, const Key&) = default;
};

// The key of a character typed as Unicode, as a host's key events give it:
// below 32 the control key itself (13 is Enter, 27 Esc); any other the code
// page 437 byte whose glyph it is, if the line editor takes that byte as
// text, so that a typed heart can never turn into Ctrl-C; else unmappable.
Key keyForCharacter(char32_t c);

// Scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68,
                              F11 = 133, F12 = 134;
inline constexpr std::uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81,
                              Ins = 82, Del = 83;
inline constexpr std::uint8_t CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlPgDn = 118, CtrlHome = 119;
}  // namespace scan

// Character keys with a meaning of their own.
namespace ch {
inline constexpr std::uint8_t CtrlC = 3, Backspace = 8, Tab = 9, CtrlJ = 10, Enter = 13, Esc = 27, Space = 32;
}  // namespace ch

}  // namespace pavis
