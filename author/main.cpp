// pavis3-story: the author's tools over the story the program runs. Each
// command reads the scene records in memory and prints a report; none needs
// a terminal.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "author/commands.h"
#include "story/story.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return pavis::author::runCommand(pavis::wholeStory(), args, std::cout, std::cerr);
}
