/*
 * Turns the way a callable ends, by return or by exception, into one RunResult value.
 */
#include "console/program_end.h"

#include <exception>

namespace pavis {

// OutputFailed and IllegalFunctionCall derive from std::exception, so their handlers must stand
// before the general one, or both would end as InternalError.
RunResult runCaught(const std::function<RunOutcome()>& body) {
  try {
    return {body(), {}};
  } catch (const ProgramExit& exit) {
    return {exit.outcome, {}};
  } catch (const InputEnded& ended) {
    return {ended.terminalGone ? RunOutcome::TerminalGone : RunOutcome::InputEnded, {}};
  } catch (const OutputFailed& failure) {
    return {RunOutcome::OutputFailed, failure.what()};
  } catch (const IllegalFunctionCall& error) {
    return {RunOutcome::IllegalFunctionCall, error.what()};
  } catch (const std::exception& error) {
    return {RunOutcome::InternalError, error.what()};
  } catch (...) {
    return {RunOutcome::InternalError, "an exception of unknown type"};
  }
}

}  // namespace pavis
