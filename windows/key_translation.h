#pragma once
// The keys a Windows console reports, one record per press, turned into the
// keys the line editor knows: through the bytes a terminal sends for them
// (text as UTF-8, the cursor, editing and function keys as the escape
// sequences the key decoder knows), so that the console host maps text to
// code page 437 and keys to scan codes by the terminal's own tables. Plain
// code: the records are copied out of the Win32 ones field by field.

#include <cstdint>
#include <string>
#include <vector>

#include "console/key.h"
#include "console/key_decoder.h"

namespace pavis {

// The fields of a console key record the translation reads.
struct ConsoleKeyEvent {
  bool keyDown = true;
  std::uint16_t repeatCount = 1;
  std::uint16_t virtualKey = 0;
  char16_t unit = 0;               // the UTF-16 unit typed, 0 for none
  std::uint32_t controlState = 0;  // which modifier keys were held
};

// The console's virtual key codes and modifier bits the translation needs.
namespace vk {
inline constexpr std::uint16_t Menu = 0x12, Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24, Left = 0x25, Up = 0x26,
                               Right = 0x27, Down = 0x28, Insert = 0x2D, Delete = 0x2E, F1 = 0x70, F12 = 0x7B;
}  // namespace vk
namespace modifier {
inline constexpr std::uint32_t RightAlt = 0x01, LeftAlt = 0x02, RightCtrl = 0x04, LeftCtrl = 0x08;
}  // namespace modifier

class KeyTranslator {
 public:
  // Appends the bytes of `event` to `out`: nothing for a release, a key
  // alone (Shift, Ctrl...) or a key the line editor has no use for. A typed
  // character outside the basic plane comes in two records; the first is
  // held until the second.
  void translate(const ConsoleKeyEvent& event, std::string& out);

 private:
  void appendText(char16_t unit, std::string& out);
  char16_t highSurrogate_ = 0;
};

// The keys of console records. Each record's bytes are whole, so nothing is
// held from one record to the next (but the first half of a character
// beyond the basic plane): Esc is the Esc key at once.
class ConsoleKeyDecoder {
 public:
  void decode(const ConsoleKeyEvent& event, std::vector<Key>& out);

 private:
  KeyTranslator translator_;
  KeyDecoder decoder_{KeyDecoder::Options{.charset = Charset::Utf8}};
  std::string bytes_;
};

}  // namespace pavis
