// The page's program entry: runs the story in the page from the title screen
// until the end screen (or a break key) ends the run, tells in the page how
// it ended, and starts again when the player asks to play again.

#include "app/run_outcomes.h"
#include "app/run_story.h"
#include "story/story.h"
#include "web/page_bridge.h"
#include "web/page_session.h"

int main() {
  // Checked when it was built: the story compiler refuses a broken one.
  const pavis::SceneTable story = pavis::wholeStory();
  for (;;) {
    pavis::PageSession session;
    pavis::showOutcome(pavis::pageSentence(pavis::runStory(session, story, pavis::pageTimeOfDay)), true);
    pavis::awaitPlayAgain();
  }
}
