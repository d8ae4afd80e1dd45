// The program entry: checks the story's scene graph, runs it on the
// process's own terminal from the title screen until the end screen (or a
// break key) ends the run, and turns how it ended into a word and a status.

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/exit_report.h"
#include "engine/play.h"
#include "story/story.h"
#include "terminal/terminal_session.h"

int main() {
  const pavis::SceneTable story = pavis::wholeStory();
  // A broken link is the author's fault; say so before the screen is taken.
  if (const std::vector<std::string> problems = story.problems(); !problems.empty()) {
    for (const std::string& p : problems) std::cerr << "pavis3: " << p << '\n';
    return 1;
  }
  pavis::TerminalSession session(STDIN_FILENO, STDOUT_FILENO);
  const pavis::RunResult result =
      session.run([&story](pavis::Console& console) { pavis::playFromTitle(console, story); });
  return pavis::reportExit(result, std::cerr);
}
