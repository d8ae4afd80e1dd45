#include "terminal/terminal_session.h"

#include <unistd.h>

#include <csignal>

#include "terminal/job_control.h"

namespace pavis {

TerminalSession::TerminalSession(int inFd, int outFd)
    : inFd_(inFd),
      outFd_(outFd),
      emergency_(outFd),
      signals_{SIGWINCH, SIGTSTP, SIGCONT},
      input_(inFd, &signals_, [this](int signal) { onSignal(signal); }),
      output_(outFd),
      ansi_(output_, [outFd] { return windowSize(outFd).value_or(TerminalSize{}); }),
      transcript_(output_),
      display_(isatty(outFd) ? static_cast<Display&>(ansi_) : transcript_),
      // Piped keys come as lines; each line end is one Enter.
      keyboard_(input_, KeyDecoder({.lineEndIsEnter = !isatty(inFd)})),
      console_(display_, keyboard_) {}

RunResult TerminalSession::run(const std::function<void(Console&)>& body) {
  if (!isOpenDescriptor(inFd_) || !isOpenDescriptor(outFd_)) return {RunOutcome::InputEnded, {}};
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
  if (drawsOnTerminal()) emergency_.setBytes(ansi_.restoreBytes());
}

void TerminalSession::end() {
  console_.close();
  emergency_.disarm();
  raw_.reset();
}

// A window resize needs nothing here: every signal that came makes the read
// report a resize, which redraws the screen whole.
void TerminalSession::onSignal(int signal) {
  if (signal == SIGTSTP) stop();
  if (signal == SIGCONT) resume();
}

// The terminal is taken again at once in case the stop never happened (the
// process group is orphaned, and the kernel drops the stop); SIGCONT then
// takes it again, which does no harm.
void TerminalSession::stop() {
  if (drawsOnTerminal()) ansi_.suspend();
  if (raw_) raw_->suspend();
  stopUntilContinued();
  resume();
}

void TerminalSession::resume() {
  if (raw_) raw_->resume();
  if (drawsOnTerminal()) ansi_.resume();
}

}  // namespace pavis
