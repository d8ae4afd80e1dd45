#include "terminal/terminal_session.h"

#include <csignal>

#include "terminal/job_control.h"

namespace pavis {

TerminalSession::TerminalSession(int inFd, int outFd, const SessionSetup& setup, int copyFd)
    : inFd_(inFd),
      outFd_(outFd),
      setup_(setup),
      emergency_(outFd),
      signals_{SIGWINCH, SIGTSTP, SIGCONT},
      input_(inFd, &signals_, [this](int signal) { onSignal(signal); }),
      output_(outFd),
      heldOutput_(output_),
      ansi_(output_, [outFd] { return windowSize(outFd).value_or(TerminalSize{}); },
            {.charset = setup.charset, .colour = setup.colour, .insertDelete = setup.insertDelete}),
      transcript_(heldOutput_, {.charset = setup.charset, .inputEchoed = setup.terminalEchoes}),
      copyOutput_(copyFd),
      copy_(copyFd >= 0 ? std::optional<TranscriptDisplay>(std::in_place, copyOutput_,
                                                           TranscriptDisplay::Options{.charset = setup.charset})
                        : std::nullopt),
      display_(screen(), copy_ ? &*copy_ : nullptr),
      keyboard_(input_, KeyDecoder({.lineEndIsEnter = setup.keysAsLines,
                                    .charset = setup.charset,
                                    .emptyLineIsSpace = setup.emptyLineIsSpace})),
      console_(display_, keyboard_) {
  input_.beforeWait([this] { heldOutput_.release(); });
}

Display& TerminalSession::screen() {
  return setup_.fullScreen ? static_cast<Display&>(ansi_) : transcript_;
}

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
  if (setup_.keys != KeyMode::Untouched) raw_.emplace(inFd_, setup_.keys == KeyMode::RawInputOnly);
  if (raw_ && raw_->active()) emergency_.setMode(inFd_, raw_->saved());
  console_.open();
  if (setup_.fullScreen) emergency_.setBytes(ansi_.restoreBytes());
}

void TerminalSession::end() {
  console_.close();
  heldOutput_.release();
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
  heldOutput_.release();
  if (setup_.fullScreen) ansi_.suspend();
  if (raw_) raw_->suspend();
  stopUntilContinued();
  resume();
}

void TerminalSession::resume() {
  if (raw_) raw_->resume();
  if (setup_.fullScreen) ansi_.resume();
}

}  // namespace pavis
