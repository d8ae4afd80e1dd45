#pragma once
// What a host gives a run: a console opened on its screen and keyboard and
// closed again on every way out, with the checks before and after that only
// the host can make. One run over it (runOn) is the same for every host.

#include <functional>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/program_end.h"

namespace pavis {

class ConsoleHost {
 public:
  virtual ~ConsoleHost() = default;
  // Why the run cannot start at all (a standard stream closed), if it cannot.
  virtual std::optional<RunResult> refusal() const { return std::nullopt; }
  // Takes the host's modes and opens the console; may throw, and is then
  // closed all the same.
  virtual Console& open() = 0;
  // Closes the console and gives the host back as it was.
  virtual void close() = 0;
  // A write that failed along the way, once the console is closed.
  virtual std::optional<std::string> outputFailure() const { return std::nullopt; }
};

// Checks the host, opens its console, runs `body`, closes the console and
// tells how the run ended. Says nothing itself. A run that ended well but
// could not write all it wrote ended with the output failed.
RunResult runOn(ConsoleHost& host, const std::function<RunOutcome(Console&)>& body);

}  // namespace pavis
