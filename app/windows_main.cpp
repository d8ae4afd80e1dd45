// The program entry on Windows: reads the command line, runs the story on
// the process's console from the title screen until the end screen (or a
// break key) ends the run, and turns how it ended into a word and a status,
// as on POSIX. Nothing touches the console before the command line and the
// transcript file are found good.

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_entry.h"
#include "app/run_outcomes.h"
#include "app/run_story.h"
#include "story/story.h"
#include "windows/console_session.h"
#include "windows/handle_io.h"
#include "windows/local_time.h"

namespace {

// The arguments as typed, in UTF-8 (main's own are in the ANSI code page).
std::vector<std::string> argumentsOfProcess() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wide && i < count; ++i) arguments.push_back(pavis::utf8Of(wide[i], lstrlenW(wide[i])));
  LocalFree(wide);
  return arguments;
}

int play(const pavis::CommandLine& line) {
  // Checked when it was built: the story compiler refuses a broken one.
  const pavis::SceneTable story = pavis::wholeStory();
  HANDLE copy = INVALID_HANDLE_VALUE;
  if (!line.transcriptPath.empty()) {
    std::string why;
    copy = pavis::openForAppend(line.transcriptPath, why);
    if (copy == INVALID_HANDLE_VALUE) {
      std::fprintf(stderr, "pavis3: cannot open %s: %s\n", line.transcriptPath.c_str(), why.c_str());
      return 1;
    }
  }
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  pavis::Win32Console console(in, out);
  const pavis::SessionSetup setup = pavis::chooseSetup(line.request, pavis::readConsoleFacts(console));
  pavis::ConsoleSession session(in, out, setup, copy, line.transcriptPath);
  const pavis::RunResult result = pavis::runStory(session, story, pavis::clockOf(line, pavis::localTimeOfDay));
  if (copy != INVALID_HANDLE_VALUE) CloseHandle(copy);
  return pavis::reportExit(result, stderr);
}

}  // namespace

int main() {
  const std::vector<std::string> held = argumentsOfProcess();
  const std::vector<std::string_view> arguments(held.begin(), held.end());
  return pavis::runProgram(arguments, play);
}
