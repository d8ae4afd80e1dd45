#pragma once
// The ways a run ends, as a value a host returns, and the exceptions that
// carry an early end up to the host, which closes the console (restoring the
// terminal) before anything is said about it.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace pavis {

enum class RunOutcome : std::uint8_t {
  Finished,             // the end screen's exit
  Break,                // a break key in a line read
  IllegalFunctionCall,  // a console argument out of range
  InputEnded,           // the piped keys ran out before the story did
  TerminalGone,         // the keyboard's terminal went away
  OutputFailed,         // the screen or the transcript could not be written
  StreamClosed,         // a standard stream was closed at the start
  InternalError,        // any other exception: a fault of the program
};

struct RunResult {
  RunOutcome outcome = RunOutcome::Finished;
  std::string detail;  // an internal error's own words, the failed output's
                       // name and reason, the closed stream's name
  friend bool operator==(const RunResult&, const RunResult&) = default;
};

// The run ends early: a break key in a line read.
struct ProgramExit {
  RunOutcome outcome = RunOutcome::Finished;
};

// An argument out of range: a programming error, never a player's.
class IllegalFunctionCall : public std::logic_error {
 public:
  IllegalFunctionCall() : std::logic_error("Illegal function call") {}
};

// No key will ever come again: end of piped input, or the terminal went away.
struct InputEnded {
  bool terminalGone = false;
};

// A write to the screen or the transcript failed for good; the words name
// the file and the reason.
class OutputFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs `body` and tells how it ended: the outcome it returns, or the one
// an exception carries; no exception leaves it.
RunResult runCaught(const std::function<RunOutcome()>& body);

}  // namespace pavis
