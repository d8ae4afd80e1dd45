#include "terminal/terminal_session.h"

#include <chrono>
#include <csignal>
#include <utility>
#include <vector>

namespace pavis {
namespace {

std::chrono::milliseconds steadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

// How long the end of the run waits for a slow transcript reader that takes
// nothing more.
constexpr std::chrono::seconds kReaderPatience{2};

// The window's size and the continue after a stop, and the interrupt key
// where it is the break.
std::vector<int> watchedSignals(const SessionSetup& setup) {
  std::vector<int> signals = {SIGWINCH, SIGCONT};
  if (setup.interruptIsBreak) signals.push_back(SIGINT);
  return signals;
}

}  // namespace

TerminalSession::TerminalSession(int inFd, int outFd, const SessionSetup& setup, int copyFd, std::string copyName)
    : inFd_(inFd),
      outFd_(outFd),
      setup_(setup),
      emergency_(outFd),
      signals_(watchedSignals(setup)),
      input_(inFd, &signals_, [this](int signal) { onSignal(signal); }),
      output_(outFd, "standard output"),
      heldOutput_(output_),
      ansi_(output_, [outFd] { return windowSize(outFd).value_or(TerminalSize{}); },
            {.charset = setup.charset, .colour = setup.colour, .insertDelete = setup.insertDelete}),
      transcript_(heldOutput_, {.charset = setup.charset, .inputEchoed = setup.terminalEchoes}),
      copyOutput_(copyFd, std::move(copyName)),
      copy_(copyFd >= 0 ? std::optional<TranscriptDisplay>(std::in_place, copyOutput_,
                                                           TranscriptDisplay::Options{.charset = setup.charset})
                        : std::nullopt),
      bells_(screen(), steadyMilliseconds),
      display_(bells_, copy_ ? &*copy_ : nullptr),
      keys_(input_, KeyDecoder({.lineEndIsEnter = setup.keysAsLines,
                                .charset = setup.charset,
                                .emptyLineIsSpace = setup.emptyLineIsSpace})),
      keyboard_(keys_),
      console_(display_, keyboard_) {
  input_.beforeWait([this] { beforeWait(); });
  input_.onRead([this] { checkOutput(); });
  input_.watchWritable([this] { return copyOutput_.waitingFd(); });
  ansi_.onRestoreChange([this](std::string_view bytes) { emergency_.setBytes(bytes); });
}

Display& TerminalSession::screen() { return setup_.fullScreen ? static_cast<Display&>(ansi_) : transcript_; }

std::optional<RunResult> TerminalSession::refusal() const {
  if (!isOpenDescriptor(inFd_)) return RunResult{RunOutcome::StreamClosed, "standard input"};
  if (!isOpenDescriptor(outFd_)) return RunResult{RunOutcome::StreamClosed, "standard output"};
  return std::nullopt;
}

// The restore is armed before each mode is entered (RawMode and the
// display tell it first), so no signal finds a mode on that it cannot undo.
Console& TerminalSession::open() {
  if (setup_.keys != KeyMode::Untouched)
    raw_.emplace(inFd_, setup_.keys == KeyMode::RawInputOnly,
                 [this](const termios& saved) { emergency_.setMode(inFd_, saved); });
  console_.open();
  return console_;
}

// And disarmed only once each is undone: the display's bytes when close()
// has written their undo, the mode when the raw mode is gone. What the
// transcript's reader has not taken yet is sent last, with the terminal
// already given back.
void TerminalSession::close() {
  console_.close();
  heldOutput_.release();
  raw_.reset();
  emergency_.clearMode();
  if (copy_) copyOutput_.finish(kReaderPatience);
}

void TerminalSession::beforeWait() {
  heldOutput_.release();
  copyOutput_.sendHeld();
  checkOutput();
}

void TerminalSession::checkOutput() const {
  if (std::optional<std::string> failure = outputFailure()) throw OutputFailed(*failure);
}

std::optional<std::string> TerminalSession::outputFailure() const {
  if (output_.failure()) return output_.failure();
  if (copy_) return copyOutput_.failure();
  return std::nullopt;
}

// A window resize needs nothing here: every signal that came makes the read
// report a resize, which redraws the screen whole. The interrupt key comes
// only where it is the break, and its line is not echoed to its end.
void TerminalSession::onSignal(int signal) {
  if (signal == SIGCONT) resume();
  if (signal == SIGINT) transcript_.inputCut();
}

// Also when the process was never stopped (a stop the kernel dropped, or a
// SIGCONT from elsewhere): taking the terminal again does no harm.
void TerminalSession::resume() {
  if (raw_) raw_->resume();
  if (setup_.fullScreen) ansi_.resume();
}

}  // namespace pavis
