// The program entry: reads the command line, checks the story's scene
// graph, runs it on the process's own terminal from the title screen until
// the end screen (or a break key) ends the run, and turns how it ended into
// a word and a status. Nothing touches the terminal before the command line
// and the transcript file are found good.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/exit_report.h"
#include "app/program_entry.h"
#include "engine/play.h"
#include "story/story.h"
#include "terminal/host_facts.h"
#include "terminal/terminal_session.h"
#include "terminal/transcript_file.h"

namespace {

int play(const pavis::CommandLine& line) {
  const pavis::SceneTable story = pavis::wholeStory();
  // A broken link is the author's fault; say so before the screen is taken.
  if (const std::vector<std::string> problems = story.problems(); !problems.empty()) {
    for (const std::string& p : problems) std::fprintf(stderr, "pavis3: %s\n", p.c_str());
    return 1;
  }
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
      session.run([&story](pavis::Console& console) { pavis::playFromTitle(console, story); });
  if (transcript.fd >= 0) ::close(transcript.fd);
  return pavis::reportExit(result, stderr);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return pavis::runProgram(arguments, play);
}
