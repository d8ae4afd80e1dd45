// pavis3-storyc: the story compiler the build runs. Reads the story files,
// checks them as the author's `check` does, and writes the scene records as
// C++ source; any fault fails the build, with its file, line and column.
//
//   pavis3-storyc OUTPUT.cpp STORY_FILE...

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "author/story_compiler.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: pavis3-storyc OUTPUT.cpp STORY_FILE...\n";
    return 2;
  }
  std::vector<pavis::author::StoryFile> files;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
      std::cerr << argv[i] << ": cannot be read\n";
      return 1;
    }
    files.push_back({argv[i], text.str()});
  }
  std::ostringstream records;
  if (const int status = pavis::author::compileStory(files, records, std::cerr)) return status;
  // Written only once sound, so that a failed build leaves no records behind.
  const std::string output = argv[1];
  const std::string partial = output + ".partial";
  {
    std::ofstream out(partial, std::ios::binary);
    out << records.str();
    if (!out.flush()) {
      std::cerr << output << ": cannot be written\n";
      return 1;
    }
  }
  // The library's rename, which replaces the old records everywhere (the C
  // one on Windows refuses to).
  std::error_code failed;
  std::filesystem::rename(partial, output, failed);
  if (failed) {
    std::cerr << output << ": cannot be written\n";
    return 1;
  }
  return 0;
}
