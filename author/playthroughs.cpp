/*
 * Plays whole runs through the real SceneRunner, with every key typed before it is asked for.
 * playRandomly and transcriptOf share playOnce and differ in the display and in whether moves are
 * counted, so equal options and run number give the same playthrough in both. On each pass
 * playOnce types the spaces and the answer a scene needs, lets the runner enter it, then works out
 * which way was taken. Typing has to come first, because TypedAhead reports the end of input
 * instead of blocking.
 */
#include "author/playthroughs.h"

#include <chrono>

#include "author/story_graph.h"
#include "console/console.h"
#include "console/decoded_keys.h"
#include "console/cp437.h"
#include "console/keyboard.h"
#include "console/program_end.h"
#include "console/transcript_display.h"
#include "story/story.h"
#include "engine/scene_runner.h"
#include "engine/story_state.h"

namespace pavis::author {

namespace {

// SplitMix64: small, fast, and good enough to pick answers.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    // The state is a plain counter stepped before use, so a seed of 0 works too; the shifts and
    // multiplications do the scrambling, and unsigned overflow wraps by definition.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1; n must not be 0. The slight bias of the remainder is negligible for the
  // small ranges used here.
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }

 private:
  std::uint64_t state_;
};

// The keys of the run, typed ahead of each scene that waits for them.
class TypedAhead : public ByteSource {
 public:
  void type(const std::string& bytes) { pending_ += bytes; }
  // Nothing typed ahead is a short wait's time-out; a wait without one would
  // never end, so the keys have run out.
  ReadResult read(std::string& out, std::optional<std::chrono::milliseconds> timeout) override {
    if (pending_.empty()) return timeout ? ReadResult::TimedOut : ReadResult::Ended;
    // Adds to what `out` holds and hands over all pending bytes in one read.
    out += pending_;
    pending_.clear();
    return ReadResult::Data;
  }

 private:
  std::string pending_;
};

class NoDisplay : public Display {
 public:
  void open() override {}
  void scrolling(const Screen&) override {}
  void clearing(const Screen&) override {}
  void show(const Screen&, const CursorView&) override {}
  void bell() override {}
  void close(const Screen&, const CursorView&) override {}
};

// Gathers the output in memory; it has to outlive the display that writes to it.
class StringSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

std::size_t spaceWaits(const Scene& scene, EntryPoint point) {
  std::size_t waits = 0;
  for (const Steps* steps : stepsFrom(scene, point))
    for (const Step& s : *steps) waits += std::holds_alternative<step::WaitForSpace>(s.action) ? 1 : 0;
  return waits;
}

struct RunEnd {
  std::string ending;  // empty when cut off
  float score = 0;
  std::size_t answers = 0;
};

// One playthrough from the title screen to the end screen's exit.
// Counts its scenes and moves into `stats` when given.
RunEnd playOnce(const SceneTable& story, Display& display, std::uint64_t seed, std::size_t maxAnswers,
                PlayStats* stats) {
  Random random(seed);
  TypedAhead keys;
  DecodedKeys decoded(keys, KeyDecoder{});
  Keyboard keyboard(decoded);
  Console console(display, keyboard);
  console.open();
  // Braces evaluate their contents left to right, so the four draws fall in a fixed order and a
  // seed always gives the same clock. Changing the number or order of draws changes every later
  // answer of the run.
  const TimeOfDay clock{static_cast<int>(random.below(24)), static_cast<int>(random.below(60)),
                        static_cast<int>(random.below(60)), static_cast<int>(random.below(100))};
  // The clock stands still for the whole run.
  StoryState state([clock] { return clock; });
  SceneRunner runner(console, state, story);
  RunEnd end;
  Target at = story.start();
  // A run with exactly maxAnswers answers may still pass through scenes without a menu to its end;
  // one answer more stops the loop.
  while (end.answers <= maxAnswers) {
    const Scene& scene = story.at(at.scene);
    if (stats) ++stats->scenes[scene.id];
    // One space for each wait, ahead of the answer because the waits come before the prompt.
    keys.type(std::string(spaceWaits(scene, at.point), ' '));
    const std::vector<Way> ways = waysOut(scene);
    std::size_t chosen = 0;
    if (scene.menu) {
      // With three choices there are four ways: 0 to 2 type a key, 3 types an answer that matches
      // none.
      chosen = random.below(ways.size());  // the last way is the unmatched answer
      const bool isKey = chosen < scene.menu->choices.size();
      std::string typed;
      // Story text is in code page 437 bytes. Reading them as unsigned keeps codes above 127
      // positive for the conversion to UTF-8.
      for (const unsigned char b : isKey ? scene.menu->choices[chosen].key : unmatchedAnswer(*scene.menu))
        cp437::appendUtf8(typed, b);
      keys.type(typed + "\r");
      ++end.answers;
    }
    const Target next = runner.enter(at);
    if (runner.ended()) break;  // the end screen's exit
    // Without a menu the runner picks the next by its conditions, so the way is found again from
    // where it led. Of two ways with the same target, the first gets the count.
    if (!scene.menu)
      while (chosen + 1 < ways.size() && !(ways[chosen].to == next)) ++chosen;
    const std::string way = describeWay(scene, ways[chosen]);
    if (stats) ++stats->ways[scene.id + " " + way];
    if (next.scene == kEndScreen) {
      // Answers that lead into the end screen count as separate endings; a plain next is named by
      // its scene alone. The score is read before the end screen runs.
      end.ending = ways[chosen].kind == Way::Kind::next ? scene.id : scene.id + " " + way;
      end.score = state.get(Var::Score);
    }
    at = next;
  }
  // The ending is filled in one pass before the exit, so a run stopped between the two would
  // otherwise look finished.
  if (!runner.ended()) end.ending.clear();  // cut off
  console.close();
  return end;
}

std::uint64_t seedOfRun(const PlayOptions& options, std::size_t run) {
  // Adding 1 keeps run 0 from using the bare seed. The multiplier is odd and the mixing
  // reversible, so different runs under one seed get different seeds.
  return Random(options.seed ^ (0xD1B54A32D192ED03ULL * (run + 1))).next();
}

}  // namespace

PlayStats playRandomly(const SceneTable& story, const PlayOptions& options) {
  PlayStats stats;
  NoDisplay display;
  const auto started = std::chrono::steady_clock::now();
  for (std::size_t run = 0; run < options.count; ++run) {
    const RunEnd end = playOnce(story, display, seedOfRun(options, run), options.maxAnswers, &stats);
    if (end.ending.empty()) {
      ++stats.cutOff;
    } else {
      ++stats.endings[end.ending][end.score];
    }
    // Runs cut off count here as well; among equally long runs the first is kept.
    if (end.answers > stats.longestAnswers) {
      stats.longestAnswers = end.answers;
      stats.longestRun = run;
    }
  }
  stats.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return stats;
}

std::string transcriptOf(const SceneTable& story, const PlayOptions& options, std::size_t run) {
  StringSink sink;
  TranscriptDisplay display(sink);
  // The seed depends on the run number alone, so no earlier run is replayed. maxAnswers must match
  // the batch for a cut-off run to stop at the same place.
  playOnce(story, display, seedOfRun(options, run), options.maxAnswers, nullptr);
  return sink.text;
}

}  // namespace pavis::author
