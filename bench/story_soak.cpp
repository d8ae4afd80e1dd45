// A million random answers through the whole story on the in-memory console,
// run after run: every run must end on the end screen or at a read when its
// answers run out, and memory must stay flat. Prints the figures; exits 1 if
// a run ends any other way or the memory grew.
//
//   story_soak [ANSWERS]

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/decoded_keys.h"
#include "console/keyboard.h"
#include "console/program_end.h"
#include "display/transcript_display.h"
#include "engine/scene_runner.h"
#include "engine/story_state.h"
#include "story/story.h"

namespace {

using namespace pavis;

// Answers that move the story on: every letter key of every menu, numbers,
// and now and then one that no menu knows.
std::vector<std::string> answerPool() {
  std::vector<std::string> pool = {"", "?", "j", "x,y", "1e39", "&HFFFFF", "\"J\""};
  for (int n = -2; n <= 20; ++n) pool.push_back(std::to_string(n));
  for (const auto& part : {frameScreens(), storylineJ(), storylineK()})
    for (const Scene& s : part)
      if (s.menu && s.menu->reads == Reads::Answer)
        for (const Choice& c : s.menu->choices) pool.push_back(c.key);
  return pool;
}

// Random answers as typed lines, made as they are read; a blank before each
// answers a space-bar wait. After `budget` answers the input ends.
class RandomAnswers : public ByteSource {
 public:
  RandomAnswers(const std::vector<std::string>& pool, std::mt19937& random, long budget)
      : pool_(pool), random_(random), left_(budget) {}
  long used = 0;

  ReadResult read(std::string& out, std::optional<std::chrono::milliseconds> timeout) override {
    if (timeout) return ReadResult::TimedOut;  // the answers come one read at a time
    if (left_-- <= 0) return ReadResult::Ended;
    ++used;
    out += ' ';
    const std::string& answer = pool_[random_() % pool_.size()];
    for (const unsigned char b : answer) cp437::appendUtf8(out, b);
    out += '\r';
    return ReadResult::Data;
  }

 private:
  const std::vector<std::string>& pool_;
  std::mt19937& random_;
  long left_;
};

class Discard : public ByteSink {
 public:
  void write(std::string_view) override {}
};

long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;  // 4 KB pages
}

// One run from the title screen; how it ended.
RunOutcome playOnce(const SceneTable& story, RandomAnswers& answers) {
  Discard sink;
  TranscriptDisplay display(sink);
  DecodedKeys decoded(answers, KeyDecoder({.lineEndIsEnter = true}));
  Keyboard keyboard(decoded);
  Console console(display, keyboard);
  StoryState state([] { return TimeOfDay{12, 0, 0, 0}; });
  SceneRunner runner(console, state, story);
  console.open();
  const RunOutcome outcome = runCaught([&] { return runner.run(Target{kTitleScreen, EntryPoint::Entry}); }).outcome;
  console.close();
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  const long total = argc > 1 ? std::atol(argv[1]) : 1000000;
  const SceneTable story = wholeStory();
  const std::vector<std::string> pool = answerPool();
  std::mt19937 random(20261224);
  long answered = 0, finished = 0, atARead = 0, otherwise = 0, runs = 0, startKb = 0;
  std::printf("%10s %8s %10s %10s %12s\n", "answers", "runs", "end screen", "at a read", "resident KB");
  for (long report = 0; answered < total; ++runs) {
    RandomAnswers answers(pool, random, 1 + static_cast<long>(random() % 400));
    const RunOutcome outcome = playOnce(story, answers);
    answered += answers.used;
    if (outcome == RunOutcome::Finished)
      ++finished;
    else if (outcome == RunOutcome::InputEnded)
      ++atARead;
    else
      ++otherwise;
    if (runs == 0) startKb = residentKb();
    if (answered >= report) {
      std::printf("%10ld %8ld %10ld %10ld %12ld\n", answered, runs + 1, finished, atARead, residentKb());
      report += total / 10;
    }
  }
  const long endKb = residentKb();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("memory: %ld KB resident after the first run, %ld KB at the end, peak %ld KB\n", startKb, endKb,
              usage.ru_maxrss);
  std::printf("runs ended otherwise: %ld\n", otherwise);
  const bool flat = endKb - startKb < 1024;
  if (!flat) std::printf("story_soak: memory grew by %ld KB\n", endKb - startKb);
  return otherwise == 0 && flat ? 0 : 1;
}
