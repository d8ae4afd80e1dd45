// The program entry: checks the story's scene graph, then runs it on the
// process's own terminal from the title screen until the end screen (or a
// break key) ends the run.

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "console/terminal_session.h"
#include "engine/frame.h"
#include "engine/scene_dsl.h"
#include "engine/scene_runner.h"
#include "engine/story_state.h"
#include "story/story.h"

int main() {
  const pavis::SceneTable story = pavis::wholeStory();
  // A broken link is the author's fault; say so before the screen is taken.
  if (const std::vector<std::string> problems = story.problems(); !problems.empty()) {
    for (const std::string& p : problems) std::cerr << "pavis3: " << p << '\n';
    return 1;
  }
  pavis::TerminalSession session(STDIN_FILENO, STDOUT_FILENO);
  return session.run([&story](pavis::Console& console) {
    pavis::StoryState state;
    pavis::SceneRunner runner(console, state, story);
    runner.run(pavis::dsl::to(pavis::kTitleScreen));
  });
}
