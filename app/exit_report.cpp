#include "app/exit_report.h"

#include <string>
#include <string_view>

namespace pavis {
namespace {

struct ExitRule {
  RunOutcome outcome;
  int status;
  std::string_view message;  // before the run's own words, if it has any
  bool withDetail;
  std::string_view after = "";  // after them
};

// Status 70 is "internal software error" in the usual exit-code table: both
// faults are the program's, never the player's. 74 is its "input/output
// error": the screen or the transcript could not be written.
constexpr ExitRule kRules[] = {
    {RunOutcome::Finished, 0, "", false},
    {RunOutcome::Break, 0, "", false},
    {RunOutcome::IllegalFunctionCall, 70, "", true},
    {RunOutcome::InputEnded, 1, "pavis3: the input ended before the story did", false},
    {RunOutcome::TerminalGone, 1, "pavis3: the terminal went away before the story ended", false},
    {RunOutcome::OutputFailed, 74, "pavis3: ", true},
    {RunOutcome::StreamClosed, 1, "pavis3: ", true, " is closed"},
    {RunOutcome::InternalError, 70, "pavis3: internal error: ", true},
};

}  // namespace

int reportExit(const RunResult& result, std::FILE* errors) {
  for (const ExitRule& rule : kRules) {
    if (rule.outcome != result.outcome) continue;
    const std::string text = std::string(rule.message) + (rule.withDetail ? result.detail : "") + std::string(rule.after);
    if (!text.empty()) std::fprintf(errors, "%s\n", text.c_str());
    return rule.status;
  }
  return 70;  // unreachable while the table names every outcome
}

}  // namespace pavis
