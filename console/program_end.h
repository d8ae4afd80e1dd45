#pragma once
// The ways a run ends early. They unwind to the program entry, which closes
// the console (restoring the terminal) before the process exits.

#include <stdexcept>
#include <string>

namespace pavis {

// The run is over and the process exits with `status` (the break keys: 0).
struct ProgramExit {
  int status = 0;
};

// An argument out of range: a programming error, never a player's.
class IllegalFunctionCall : public std::logic_error {
 public:
  IllegalFunctionCall() : std::logic_error("Illegal function call") {}
};

// No key will ever come again: end of piped input, or the terminal went away.
struct InputEnded {};

}  // namespace pavis
