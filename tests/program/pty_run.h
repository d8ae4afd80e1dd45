#pragma once
// The real program run on a pseudo-terminal of a given size, with its own
// environment and arguments, answering what it shows: each step waits until
// the output since the step before holds a text, then types its keys.

#include <string>
#include <vector>

namespace pavis::testing {

struct PtyStep {
  std::string waitFor;        // output to wait for ("" waits for nothing)
  std::string keys;           // then typed
  int rows = 0, columns = 0;  // if set, the window is resized before typing
};

struct PtyRun {
  std::vector<std::string> arguments;
  std::vector<std::string> environment;  // the whole environment, NAME=value
  int rows = 25, columns = 80;
  std::vector<PtyStep> steps;
  bool outputToPipe = false;  // standard output a pipe, as in `pavis3 | cat`
};

struct PtyResult {
  std::string terminal;           // every byte the terminal received
  std::string piped;              // standard output, when it was a pipe
  std::string errors;             // standard error
  int status = -1;                // exit status, -1 if killed or timed out
  bool outputProcessing = false;  // OPOST, looked at after the first step's wait
  bool canonical = false;         // ICANON, the same
  bool skipped = false;           // no pseudo-terminals here
};

// A locale environment the run can use: LANG=C.UTF-8 and TERM=xterm, with
// `extra` added (or replacing a name given there).
std::vector<std::string> environmentWith(const std::vector<std::string>& extra);

PtyResult runInPty(const PtyRun& run);

}  // namespace pavis::testing
