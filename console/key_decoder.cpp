#include "console/key_decoder.h"

#include <optional>
#include <utility>

#include "console/key_sequences.h"

namespace pavis {
namespace {

constexpr unsigned char kEsc = 0x1B;
// Longer than any key's sequence; a longer one is dropped whole.
constexpr std::size_t kMaxSequence = 32;
constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";

bool isParameter(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
// '$' ends rxvt's shifted keys (CSI 2$), so it counts as a final byte.
bool isIntermediate(unsigned char b) { return b >= 0x20 && b <= 0x2F && b != '$'; }
bool isFinal(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || b == '$'; }
bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the UTF-8 character that `lead` starts; 0 if it starts none.
std::size_t utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The code point of a complete UTF-8 character; nothing for an overlong
// form, a surrogate or a value beyond Unicode.
std::optional<char32_t> decodeUtf8(std::string_view s) {
  static constexpr char32_t kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  char32_t c = static_cast<unsigned char>(s[0]) & kLeadBits[s.size()];
  for (std::size_t i = 1; i < s.size(); ++i) c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3Fu);
  if (c < kSmallest[s.size()] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::vector<Key>& out) {
  for (char c : bytes) step(static_cast<unsigned char>(c), out);
}

// Inside a paste an Esc most likely begins its end mark.
bool KeyDecoder::holdsEscKey() const {
  return held_.size() == 1 && static_cast<unsigned char>(held_[0]) == kEsc && !pasting_;
}

std::chrono::milliseconds KeyDecoder::patience() const { return holdsEscKey() ? kEscPause : kSequencePause; }

void KeyDecoder::quiet(std::chrono::milliseconds silence, std::vector<Key>& out) {
  if (holding() && silence >= patience()) expire(out);
}

void KeyDecoder::expire(std::vector<Key>& out) {
  if (holdsEscKey()) out.push_back(Key::character(ch::Esc));
  held_.clear();
  pasting_ = false;
}

void KeyDecoder::step(unsigned char b, std::vector<Key>& out) {
  if (std::exchange(afterCr_, false) && b == '\n') return;
  if (held_.empty())
    start(b, out);
  else if (static_cast<unsigned char>(held_[0]) == kEsc)
    continueSequence(b, out);
  else
    continueUtf8(b, out);
}

void KeyDecoder::start(unsigned char b, std::vector<Key>& out) {
  if (options_.charset == Charset::Latin1 && b >= 0x80) {
    if (b >= 0xA0) out.push_back(keyForCharacter(b));  // Latin-1 is the first 256 code points
  } else if (b == kEsc || utf8Length(b) != 0) {
    held_ = static_cast<char>(b);
  } else if (b >= 0x80) {
    // A stray continuation byte or one that UTF-8 never uses: dropped.
  } else if (pasting_) {
    if (b >= 32 && b != 127) out.push_back(Key::character(b));
  } else {
    typeAscii(b, out);
  }
}

void KeyDecoder::typeAscii(unsigned char b, std::vector<Key>& out) {
  switch (b) {
    case 0:  // Ctrl-Space, Ctrl-@: nothing the editor knows
      return;
    case 8:
    case 127:
      out.push_back(Key::character(ch::Backspace));
      return;
    case '\r':
      out.push_back(Key::character(ch::Enter));
      afterCr_ = options_.lineEndIsEnter;
      return;
    case '\n':
      out.push_back(Key::character(options_.lineEndIsEnter ? ch::Enter : ch::CtrlJ));
      return;
    default:
      out.push_back(Key::character(b));
  }
}

void KeyDecoder::continueSequence(unsigned char b, std::vector<Key>& out) {
  if (held_.size() == 1) {
    if (b == '[' || b == 'O') {
      held_ += static_cast<char>(b);
      return;
    }
    // Esc with no sequence after it: Esc, then the byte as typed (Alt-x
    // gives Esc and x, and type-ahead after Esc is kept).
    held_.clear();
    if (!pasting_) out.push_back(Key::character(ch::Esc));
    step(b, out);
    return;
  }
  // The Linux console's F1-F5 are CSI [ and one letter.
  if (held_ == "\x1b[" && b == '[') {
    held_ += '[';
    return;
  }
  const bool linuxFunctionKey = held_ == "\x1b[[";
  if (linuxFunctionKey ? (b >= 0x40 && b <= 0x7E) : isFinal(b)) {
    held_ += static_cast<char>(b);
    finishSequence(out);
  } else if (!linuxFunctionKey && (isParameter(b) || isIntermediate(b))) {
    if (held_.size() <= kMaxSequence) held_ += static_cast<char>(b);
  } else {
    // Broken off: what came so far is dropped, the byte starts afresh.
    held_.clear();
    step(b, out);
  }
}

void KeyDecoder::finishSequence(std::vector<Key>& out) {
  const std::string seq = std::exchange(held_, {});
  if (seq.size() > kMaxSequence) return;
  if (seq == kPasteStart) {
    pasting_ = true;
  } else if (seq == kPasteEnd) {
    pasting_ = false;
  } else if (!pasting_) {
    if (std::optional<Key> key = keyForSequence(seq)) out.push_back(*key);
  }
}

void KeyDecoder::continueUtf8(unsigned char b, std::vector<Key>& out) {
  if (!isContinuation(b)) {
    // Malformed: the unfinished character is dropped, the byte starts afresh.
    held_.clear();
    step(b, out);
    return;
  }
  held_ += static_cast<char>(b);
  if (held_.size() < utf8Length(static_cast<unsigned char>(held_[0]))) return;
  const std::optional<char32_t> c = decodeUtf8(held_);
  held_.clear();
  if (c) out.push_back(keyForCharacter(*c));
}

}  // namespace pavis
