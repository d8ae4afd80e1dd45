// The program entry: reads the command line, runs the story on the
// process's own terminal from the title screen until the end screen (or a
// break key) ends the run, and turns how it ended into a word and a status.
// Nothing touches the terminal before the command line and the transcript
// file are found good.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/exit_report.h"
#include "engine/play.h"
#include "story/story.h"
#include "terminal/local_time.h"
#include "terminal/session_setup.h"
#include "terminal/terminal_session.h"
#include "terminal/transcript_file.h"

namespace {

// The usual status of a command used wrongly.
constexpr int kUsageStatus = 2;

// Through stdio: the C++ streams would set up their locale before the title.
void put(std::FILE* to, std::string_view text) { std::fwrite(text.data(), 1, text.size(), to); }

// The time the player fixed, or the local time.
pavis::Clock clockOf(const pavis::CommandLine& line) {
  if (line.clock) return [fixed = *line.clock] { return fixed; };
  return pavis::localTimeOfDay;
}

int play(const pavis::CommandLine& line) {
  // Checked when it was built: the story compiler refuses a broken one.
  const pavis::SceneTable story = pavis::wholeStory();
  pavis::TranscriptFile transcript;
  if (!line.transcriptPath.empty()) {
    transcript = pavis::openTranscript(line.transcriptPath);
    if (transcript.fd < 0) {
      std::fprintf(stderr, "pavis3: %s\n", transcript.problem.c_str());
      return 1;
    }
  }
  const pavis::SessionSetup setup =
      pavis::chooseSetup(line.request, pavis::readHostFacts(STDIN_FILENO, STDOUT_FILENO));
  pavis::TerminalSession session(STDIN_FILENO, STDOUT_FILENO, setup, transcript.fd, line.transcriptPath);
  const pavis::RunResult result =
      session.run([&](pavis::Console& console) { return pavis::playFromTitle(console, story, clockOf(line)); });
  if (transcript.fd >= 0) ::close(transcript.fd);
  return pavis::reportExit(result, stderr);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const pavis::CommandLine line = pavis::parseCommandLine(arguments);
  switch (line.action) {
    case pavis::CommandLine::Action::Help:
      put(stdout, pavis::usage());
      return 0;
    case pavis::CommandLine::Action::Version:
      put(stdout, pavis::versionText());
      return 0;
    case pavis::CommandLine::Action::Refuse:
      std::fprintf(stderr, "pavis3: %s\n", line.problem.c_str());
      put(stderr, pavis::usage());
      return kUsageStatus;
    case pavis::CommandLine::Action::Play:
      break;
  }
  return play(line);
}
