#pragma once
// The keyboard in raw mode for the run, with its undo.

#include <termios.h>

#include <functional>

namespace pavis {

// Keys one at a time, no echo, no interrupt keys (Ctrl-C arrives as byte 3).
// Applied at once (TCSANOW) so type-ahead is kept. Does nothing if `fd` is
// not a terminal. The destructor restores the saved mode.
class RawMode {
 public:
  // The output processing (LF written as CR LF) is switched off too unless
  // `keepOutput`: the screen's bytes go out as written, but a transcript
  // piped to another program that shares the terminal needs its line ends.
  // `beforeEntering` is told the saved mode before the terminal leaves it
  // (so a signal's restore knows it from the first moment).
  explicit RawMode(int fd, bool keepOutput = false,
                   const std::function<void(const termios& saved)>& beforeEntering = {});
  ~RawMode() { restore(); }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  void restore();
  bool active() const { return active_; }
  // After a stop (which gave the terminal its own mode back) the raw mode
  // is set again; a shell may have changed it meanwhile.
  void resume() const;
  const termios& saved() const { return saved_; }

 private:
  int fd_;
  termios saved_{};
  termios raw_{};
  bool active_ = false;
};

}  // namespace pavis
