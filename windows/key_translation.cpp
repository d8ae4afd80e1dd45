#include "windows/key_translation.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace pavis {
namespace {

struct KeyBytes {
  std::uint16_t virtualKey;
  std::string_view plain;    // the key alone, or with Shift or Alt
  std::string_view control;  // with Ctrl held; empty: as `plain`
};

// xterm's forms; Ctrl keeps a meaning of its own only where the PC keyboard
// has a scan code for it.
constexpr std::array kKeyBytes = {
    KeyBytes{vk::Up, "\x1b[A", ""},
    KeyBytes{vk::Down, "\x1b[B", ""},
    KeyBytes{vk::Right, "\x1b[C", "\x1b[1;5C"},
    KeyBytes{vk::Left, "\x1b[D", "\x1b[1;5D"},
    KeyBytes{vk::Home, "\x1b[H", "\x1b[1;5H"},
    KeyBytes{vk::End, "\x1b[F", "\x1b[1;5F"},
    KeyBytes{vk::Insert, "\x1b[2~", ""},
    KeyBytes{vk::Delete, "\x1b[3~", ""},
    KeyBytes{vk::Prior, "\x1b[5~", ""},
    KeyBytes{vk::Next, "\x1b[6~", "\x1b[6;5~"},
    KeyBytes{vk::F1, "\x1bOP", ""},
    KeyBytes{vk::F1 + 1, "\x1bOQ", ""},
    KeyBytes{vk::F1 + 2, "\x1bOR", ""},
    KeyBytes{vk::F1 + 3, "\x1bOS", ""},
    KeyBytes{vk::F1 + 4, "\x1b[15~", ""},
    KeyBytes{vk::F1 + 5, "\x1b[17~", ""},
    KeyBytes{vk::F1 + 6, "\x1b[18~", ""},
    KeyBytes{vk::F1 + 7, "\x1b[19~", ""},
    KeyBytes{vk::F1 + 8, "\x1b[20~", ""},
    KeyBytes{vk::F1 + 9, "\x1b[21~", ""},
    KeyBytes{vk::F1 + 10, "\x1b[23~", ""},
    KeyBytes{vk::F12, "\x1b[24~", ""},
};

std::optional<std::string_view> bytesOfKey(std::uint16_t virtualKey, bool control) {
  auto it = std::find_if(kKeyBytes.begin(), kKeyBytes.end(),
                         [virtualKey](const KeyBytes& k) { return k.virtualKey == virtualKey; });
  if (it == kKeyBytes.end()) return std::nullopt;
  return control && !it->control.empty() ? it->control : it->plain;
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void appendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

void KeyTranslator::translate(const ConsoleKeyEvent& event, std::string& out) {
  // A character entered as Alt and digits on the number pad comes with the
  // release of Alt; every other key counts when it goes down.
  const bool altCode = !event.keyDown && event.virtualKey == vk::Menu && event.unit != 0;
  if (!event.keyDown && !altCode) return;
  const int times = std::max<int>(1, event.repeatCount);
  if (event.unit != 0) {
    for (int i = 0; i < times; ++i) appendText(event.unit, out);
    return;
  }
  const bool control = (event.controlState & (modifier::LeftCtrl | modifier::RightCtrl)) != 0;
  if (const std::optional<std::string_view> bytes = bytesOfKey(event.virtualKey, control))
    for (int i = 0; i < times; ++i) out += *bytes;
}

// A surrogate without its other half stands for no character: dropped.
void KeyTranslator::appendText(char16_t unit, std::string& out) {
  if (isHighSurrogate(unit)) {
    highSurrogate_ = unit;
    return;
  }
  const char16_t high = highSurrogate_;
  highSurrogate_ = 0;
  if (isLowSurrogate(unit)) {
    if (high != 0) appendUtf8(0x10000 + ((char32_t{high} - 0xD800) << 10) + (unit - 0xDC00), out);
    return;
  }
  appendUtf8(unit, out);
}

void ConsoleKeyDecoder::decode(const ConsoleKeyEvent& event, std::vector<Key>& out) {
  bytes_.clear();
  translator_.translate(event, bytes_);
  decoder_.feed(bytes_, out);
  decoder_.expire(out);
}

}  // namespace pavis
