/*
 * Wires a console to two descriptors, choosing display and key handling by whether each is a
 * terminal, then runs a caller's body between begin() and end() and turns the exceptions it
 * handles into an exit status.
 */
#include "console/terminal_session.h"

#include <unistd.h>

#include <iostream>
#include <string>

#include "console/program_end.h"

namespace pavis {

// Members are built in the header's order: resizes_ must precede input_, which takes its
// descriptor, and both displays precede the reference bound to one.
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

int TerminalSession::run(const std::function<void(Console&)>& body) {
  int status = 0;
  std::string complaint;  // said only once the terminal is restored
  try {
    begin();
    body(console_);
  } catch (const IllegalFunctionCall& error) {
    status = 70;
    complaint = std::string(error.what()) + "\n";
  } catch (const ProgramExit& exit) {
    status = exit.status;
  } catch (const InputEnded&) {
    status = 1;
    complaint = keyboard_.readsLines() ? "pavis3: the input ended before the story did\n"
                                       : "pavis3: the terminal went away before the story ended\n";
  }
  end();
  std::cerr << complaint;
  return status;
}

void TerminalSession::begin() {
  raw_.emplace(inFd_);
  if (raw_->active()) emergency_.setMode(inFd_, raw_->saved());
  console_.open();
  // The undo bytes are built from the modes pushed on opening, so they are taken only now.
  if (&display_ == &ansi_) emergency_.setBytes(ansi_.restoreBytes());
}

void TerminalSession::end() {
  // The emergency restore stays armed during the close, so a fatal signal in the middle still has
  // its undo bytes.
  console_.close();
  emergency_.disarm();
  raw_.reset();
}

}  // namespace pavis
