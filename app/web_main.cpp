// The page's program entry: runs the story in the page from the title screen
// until the end screen (or a break key) ends the run, tells in the page how
// it ended, and starts again when the player asks to play again.

#include <string>
#include <string_view>

#include "engine/play.h"
#include "story/story.h"
#include "web/page_bridge.h"
#include "web/page_session.h"

namespace {

struct OutcomeText {
  pavis::RunOutcome outcome;
  std::string_view text;  // before the run's own words, if it has any
  bool withDetail;
};

// The page never runs out of keys and has no files or streams, so the
// endings of input and of output cannot come; they are named all the same,
// so that no outcome goes unsaid.
constexpr OutcomeText kOutcomeTexts[] = {
    {pavis::RunOutcome::Finished, "The story is over. Thanks for playing!", false},
    {pavis::RunOutcome::Break, "The story was stopped with the break key.", false},
    {pavis::RunOutcome::IllegalFunctionCall, "The program failed: ", true},
    {pavis::RunOutcome::InputEnded, "The keys ran out before the story did.", false},
    {pavis::RunOutcome::TerminalGone, "The keyboard went away before the story ended.", false},
    {pavis::RunOutcome::OutputFailed, "The output could not be written: ", true},
    {pavis::RunOutcome::StreamClosed, "The program found a stream closed: ", true},
    {pavis::RunOutcome::InternalError, "The program failed: internal error: ", true},
};

std::string describe(const pavis::RunResult& result) {
  for (const OutcomeText& rule : kOutcomeTexts)
    if (rule.outcome == result.outcome)
      return std::string(rule.text) + (rule.withDetail ? result.detail : "");
  return "The program failed.";  // unreachable while the table names every outcome
}

}  // namespace

int main() {
  // Checked when it was built: the story compiler refuses a broken one.
  const pavis::SceneTable story = pavis::wholeStory();
  for (;;) {
    pavis::PageSession session;
    const pavis::RunResult result =
        session.run([&story](pavis::Console& console) { return pavis::playFromTitle(console, story, pavis::pageTimeOfDay); });
    pavis::showOutcome(describe(result), true);
    pavis::awaitPlayAgain();
  }
}
