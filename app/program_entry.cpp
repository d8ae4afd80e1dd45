#include "app/program_entry.h"

#include <cstdio>

namespace pavis {
namespace {

// The usual status of a command used wrongly.
constexpr int kUsageStatus = 2;

// Through stdio: the C++ streams would set up their locale before the title.
void put(std::FILE* to, std::string_view text) { std::fwrite(text.data(), 1, text.size(), to); }

}  // namespace

int runProgram(const std::vector<std::string_view>& arguments, const std::function<int(const CommandLine&)>& play) {
  const CommandLine line = parseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::Action::Help:
      put(stdout, usage());
      return 0;
    case CommandLine::Action::Version:
      put(stdout, versionText());
      return 0;
    case CommandLine::Action::Refuse:
      std::fprintf(stderr, "pavis3: %s\n", line.problem.c_str());
      put(stderr, usage());
      return kUsageStatus;
    case CommandLine::Action::Play:
      break;
  }
  return play(line);
}

Clock clockOf(const CommandLine& line, Clock localTime) {
  if (line.clock) return [fixed = *line.clock] { return fixed; };
  return localTime;
}

}  // namespace pavis
