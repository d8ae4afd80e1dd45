// pavis3-story: the author's tools over the story the program runs. Each
// command reads the scene records in memory and prints a report; none needs
// a terminal.

#include <iostream>
#include <string>
#include <vector>

#include "author/commands.h"
#include "author/intended_exceptions.h"
#include "story/story.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const pavis::SceneTable story = pavis::wholeStory();
  const std::vector<pavis::author::IntendedException> intended =
      pavis::author::intendedExceptions(pavis::compiledStory());
  return pavis::author::runCommand({story, intended}, args, std::cout, std::cerr);
}
