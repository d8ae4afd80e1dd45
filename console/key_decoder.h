#pragma once
// Turns the bytes a terminal sends into keys: text (UTF-8, or Latin-1 from
// an 8-bit terminal) mapped to code page 437, and the escape sequences of
// cursor, editing and function keys mapped to PC scan codes. Pure: bytes
// and the passing of time go in, keys come out. Unknown or broken sequences
// are dropped whole; bracketed paste (CSI 200~ ... CSI 201~) is typed as its
// text, without its control bytes, and a paste whose end mark never comes
// ends when the input goes quiet.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "console/charset_kind.h"
#include "console/key.h"

namespace pavis {

class KeyDecoder {
 public:
  struct Options {
    // Piped input: a line end (LF, or CR LF) is one Enter.
    bool lineEndIsEnter = false;
    // The terminal's character set. Latin-1 takes each byte 0xA0-0xFF as
    // its letter and drops the C1 controls; UTF-8 and ASCII both read
    // UTF-8 (a terminal under a 7-bit locale often still sends it).
    Charset charset = Charset::Utf8;
    // Lines typed at a terminal in its own line editing: an empty line
    // answers a space-bar wait as a line holding a space does.
    bool emptyLineIsSpace = false;
  };
  // How long an Esc may wait for a sequence to follow it; then it is Esc.
  static constexpr std::chrono::milliseconds kEscPause{40};
  // How long a begun sequence (Esc [, Esc O, the lead byte of a UTF-8
  // character) may wait for the rest of its bytes, which a slow link may
  // deliver far apart; and how long an open paste may go quiet before it
  // counts as ended, its end mark lost.
  static constexpr std::chrono::milliseconds kSequencePause{500};

  KeyDecoder() = default;
  explicit KeyDecoder(Options options) : options_(options) {}

  // The input comes as lines (a pipe or a file), not key by key.
  bool readsLines() const { return options_.lineEndIsEnter; }
  bool emptyLineIsSpace() const { return options_.emptyLineIsSpace; }

  // Decodes `bytes`, appending every complete key to `out`. A sequence cut
  // off at the end is held until more bytes or the pause's end.
  void feed(std::string_view bytes, std::vector<Key>& out);
  // True while an incomplete sequence is held or a paste is open: more
  // bytes are awaited for at most `patience()`.
  bool holding() const { return !held_.empty() || pasting_; }
  std::chrono::milliseconds patience() const;
  // No byte came for `silence`: if that is the patience or more, what is
  // held expires.
  void quiet(std::chrono::milliseconds silence, std::vector<Key>& out);
  // No byte will come: a held lone Esc becomes Esc, any other fragment is
  // dropped, an open paste ends.
  void expire(std::vector<Key>& out);

 private:
  // A lone Esc held outside a paste: the Esc key, unless a sequence follows.
  bool holdsEscKey() const;
  void step(unsigned char b, std::vector<Key>& out);
  void start(unsigned char b, std::vector<Key>& out);
  void typeAscii(unsigned char b, std::vector<Key>& out);
  void continueSequence(unsigned char b, std::vector<Key>& out);
  void finishSequence(std::vector<Key>& out);
  void continueUtf8(unsigned char b, std::vector<Key>& out);

  Options options_{};
  std::string held_;      // the incomplete escape sequence or UTF-8 character
  bool pasting_ = false;  // between the bracketed paste's start and end marks
  bool afterCr_ = false;  // a CR just became Enter; an LF right after it is its line end
};

}  // namespace pavis
