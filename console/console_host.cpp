/*
 * Brackets a run between a host's open and close, and settles which outcome is reported.
 */
#include "console/console_host.h"

namespace pavis {
namespace {

bool endedWell(const RunResult& result) {
  return result.outcome == RunOutcome::Finished || result.outcome == RunOutcome::Break;
}

}  // namespace

RunResult runOn(ConsoleHost& host, const std::function<RunOutcome(Console&)>& body) {
  if (std::optional<RunResult> refused = host.refusal()) return *refused;
  // Opening inside the lambda lets close() follow even when open() throws.
  RunResult result = runCaught([&] { return body(host.open()); });
  host.close();
  // A run that already failed keeps its own outcome.
  if (endedWell(result))
    if (std::optional<std::string> failure = host.outputFailure()) result = {RunOutcome::OutputFailed, *failure};
  return result;
}

}  // namespace pavis
