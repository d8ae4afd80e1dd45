#include "terminal/terminal_session.h"

#include <unistd.h>

namespace pavis {

TerminalSession::TerminalSession(int inFd, int outFd)
    : inFd_(inFd),
      emergency_(outFd),
      input_(inFd, resizes_.fd()),
      output_(outFd),
      ansi_(output_, [outFd] { return windowSize(outFd).value_or(TerminalSize{}); }),
      transcript_(output_),
      display_(isatty(outFd) ? static_cast<Display&>(ansi_) : transcript_),
      // Piped keys come as lines; each line end is one Enter.
      keyboard_(input_, KeyDecoder({.lineEndIsEnter = !isatty(inFd)})),
      console_(display_, keyboard_) {}

RunResult TerminalSession::run(const std::function<void(Console&)>& body) {
  const RunResult result = runCaught([&] {
    begin();
    body(console_);
  });
  end();
  return result;
}

void TerminalSession::begin() {
  raw_.emplace(inFd_);
  if (raw_->active()) emergency_.setMode(inFd_, raw_->saved());
  console_.open();
  if (&display_ == &ansi_) emergency_.setBytes(ansi_.restoreBytes());
}

void TerminalSession::end() {
  console_.close();
  emergency_.disarm();
  raw_.reset();
}

}  // namespace pavis
