// What the program says of each way a run ends: the word on standard error
// and the exit status, and the page's sentence, the run's own words put in
// where the outcome has them.

#include "app/run_outcomes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace pavis {
namespace {

struct OutcomeCase {
  RunResult result;
  int status;
  std::string error;
  std::string sentence;
};

std::string reported(const RunResult& result, int& status) {
  std::FILE* errors = std::tmpfile();
  status = reportExit(result, errors);
  std::rewind(errors);
  std::string text;
  for (int c; (c = std::fgetc(errors)) != EOF;) text += static_cast<char>(c);
  std::fclose(errors);
  return text;
}

TEST(RunOutcomes, EachAudienceHearsItsOwnWordsWithTheRunsDetail) {
  const OutcomeCase cases[] = {
      {{RunOutcome::Finished, "ignored"}, 0, "", "The story is over. Thanks for playing!"},
      {{RunOutcome::Break, ""}, 0, "", "The story was stopped with the break key."},
      {{RunOutcome::IllegalFunctionCall, "Illegal function call"},
       70,
       "Illegal function call\n",
       "The program failed: Illegal function call"},
      {{RunOutcome::InputEnded, ""},
       1,
       "pavis3: the input ended before the story did\n",
       "The keys ran out before the story did."},
      {{RunOutcome::OutputFailed, "log: disk full"},
       74,
       "pavis3: log: disk full\n",
       "The output could not be written: log: disk full"},
      {{RunOutcome::StreamClosed, "standard input"},
       1,
       "pavis3: standard input is closed\n",
       "The program found a stream closed: standard input"},
      {{RunOutcome::InternalError, "bad"},
       70,
       "pavis3: internal error: bad\n",
       "The program failed: internal error: bad"},
  };
  for (const OutcomeCase& c : cases) {
    int status = -1;
    EXPECT_EQ(reported(c.result, status), c.error) << c.sentence;
    EXPECT_EQ(status, c.status) << c.sentence;
    EXPECT_EQ(pageSentence(c.result), c.sentence);
  }
}

}  // namespace
}  // namespace pavis
