#include "app/run_outcomes.h"

#include <iterator>
#include <string_view>

namespace pavis {
namespace {

// The run's own words (`withDetail`) go after the message, and before
// `after`; the page puts them after its sentence.
struct OutcomeWords {
  RunOutcome outcome;
  bool withDetail;
  int status;
  std::string_view message;  // on standard error; "" says nothing
  std::string_view after;
  std::string_view sentence;  // in the page
};

// Status 70 is "internal software error" in the usual exit-code table: both
// faults are the program's, never the player's. 74 is its "input/output
// error": the screen or the transcript could not be written. The page never
// runs out of keys and has no files or streams, so the endings of input and
// of output cannot come there; they are named all the same, so that no
// outcome goes unsaid.
constexpr OutcomeWords kOutcomes[] = {
    {RunOutcome::Finished, false, 0, "", "", "The story is over. Thanks for playing!"},
    {RunOutcome::Break, false, 0, "", "", "The story was stopped with the break key."},
    {RunOutcome::IllegalFunctionCall, true, 70, "", "", "The program failed: "},
    {RunOutcome::InputEnded, false, 1, "pavis3: the input ended before the story did", "",
     "The keys ran out before the story did."},
    {RunOutcome::TerminalGone, false, 1, "pavis3: the terminal went away before the story ended", "",
     "The keyboard went away before the story ended."},
    {RunOutcome::OutputFailed, true, 74, "pavis3: ", "", "The output could not be written: "},
    {RunOutcome::StreamClosed, true, 1, "pavis3: ", " is closed", "The program found a stream closed: "},
    {RunOutcome::InternalError, true, 70, "pavis3: internal error: ", "", "The program failed: internal error: "},
};

// The table names every outcome.
const OutcomeWords& wordsFor(RunOutcome outcome) {
  for (const OutcomeWords& words : kOutcomes)
    if (words.outcome == outcome) return words;
  return kOutcomes[std::size(kOutcomes) - 1];
}

std::string detailOf(const OutcomeWords& words, const RunResult& result) {
  return words.withDetail ? result.detail : "";
}

}  // namespace

int reportExit(const RunResult& result, std::FILE* errors) {
  const OutcomeWords& words = wordsFor(result.outcome);
  const std::string text = std::string(words.message) + detailOf(words, result) + std::string(words.after);
  if (!text.empty()) std::fprintf(errors, "%s\n", text.c_str());
  return words.status;
}

std::string pageSentence(const RunResult& result) {
  const OutcomeWords& words = wordsFor(result.outcome);
  return std::string(words.sentence) + detailOf(words, result);
}

}  // namespace pavis
