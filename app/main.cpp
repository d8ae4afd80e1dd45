// The program entry: reads the command line, runs the story on the
// process's own terminal from the title screen until the end screen (or a
// break key) ends the run, and turns how it ended into a word and a status.
// Nothing touches the terminal before the command line and the transcript
// file are found good.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_entry.h"
#include "app/run_outcomes.h"
#include "app/run_story.h"
#include "story/story.h"
#include "terminal/host_facts.h"
#include "terminal/local_time.h"
#include "terminal/terminal_session.h"
#include "terminal/transcript_file.h"

namespace {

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
  const pavis::StandardEnds ends = pavis::standardEnds();
  const pavis::SessionSetup setup = pavis::chooseSetup(line.request, pavis::readHostFacts(ends));
  pavis::TerminalSession session(ends.in, ends.out, setup, transcript.fd, line.transcriptPath);
  const pavis::RunResult result = pavis::runStory(session, story, pavis::clockOf(line, pavis::localTimeOfDay));
  pavis::closeTranscript(transcript);
  return pavis::reportExit(result, stderr);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return pavis::runProgram(arguments, play);
}
