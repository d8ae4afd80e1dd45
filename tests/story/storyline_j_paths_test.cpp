// Storyline J played through: whole answer sequences from J01 with the score,
// pool and ending each must give, the random draws fixed through the clock,
// the score rules of J36 and J41, answers at the edges of the keys, and the
// lines that only some arrivals show (J18, J49, J57, J70).

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "console/program_end.h"
#include "story/story.h"
#include "support/story_rig.h"

namespace pavis {
namespace {

using testing::StoryRig;

const SceneTable& tableJ() {
  static const SceneTable table = [] {
    SceneTable t(storylineJ());
    t.add(frameScreens());
    return t;
  }();
  return table;
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w == "_" ? "" : w);
  return out;
}

TimeOfDay timeOf(int hundredths) {
  return {hundredths / 360000, hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100};
}

// A time of day whose reseed, from the generator state `state`, makes the
// next two draws (of 50 and then of 70) give `first` and `second`. Times
// that rewrite the state alike are tried once.
std::optional<TimeOfDay> clockForDraws(std::uint32_t state, int first, int second) {
  std::bitset<0x10000> tried;
  for (int n = 0; n < 8'640'000; ++n) {
    RandomGenerator reseeded;
    reseeded.setState(state);
    reseeded.reseed(static_cast<float>(n) / 100.0F);
    const std::uint32_t middle = reseeded.state() >> 8;
    if (tried[middle]) continue;
    tried[middle] = true;
    StoryState s;
    s.random().setState(reseeded.state());
    s.assignDraw(Var::Draw, 50);
    if (s.get(Var::Draw) != static_cast<float>(first)) continue;
    s.assignDraw(Var::Draw, 70);
    if (s.get(Var::Draw) == static_cast<float>(second)) return timeOf(n);
  }
  return std::nullopt;
}

// A run from J01 as the hub enters it (score and tally 1 from the title
// screen), to the end screen or to the scene that waits for an answer no
// longer given.
struct Walk {
  float score = 0, pool = 0;
  std::string ending;
  std::vector<std::pair<std::string, float>> trace;  // each scene left, with the score
};

Walk walk(const std::vector<std::string>& answers, TimeOfDay now) {
  StoryRig rig(tableJ());
  rig.now = now;
  rig.fromTheHub();
  for (const std::string& a : answers) rig.answer(a);
  Walk w;
  Target at{"J01", EntryPoint::Entry};
  std::string from = kHub;
  try {
    for (int steps = 0; steps < 2000 && at.scene != kEndScreen; ++steps) {
      from = at.scene;
      at = rig.runner.enter(at);
      w.trace.emplace_back(from, rig.state.get(Var::Score));
    }
    w.ending = at.scene == kEndScreen ? "end screen from " + from : "still going at " + at.scene;
  } catch (const InputEnded&) {
    w.ending = "waiting in " + from;
  }
  w.score = rig.state.get(Var::Score);
  w.pool = rig.state.get(Var::Pool);
  return w;
}

struct Path {
  std::string answers;  // from J01 on, "_" for Enter alone
  std::optional<std::pair<int, int>> draws;
  float score, pool;
  std::string ending;
  std::string watch;  // scenes whose score on leaving is checked
  std::vector<std::pair<std::string, float>> seen;
};

const std::string kToJ53 = "S K O I S J M PUM PUM L 2 A J X S S S R H O";

TEST(StorylineJPaths, WorkedPathsGiveTheirScorePoolAndEnding) {
  const std::vector<Path> paths = {
      {"X R", {}, 2, 0, "end screen from hub", "", {}},
      {"E X J X", {}, 2, 0, "waiting in hub", "J01 J03", {{"J01", 2}, {"J03", 1}, {"J01", 1}, {"J01", 2}}},
      {"S K O O", {}, 4, 0, "end screen from J07", "", {}},
      {"S K O I S J M X D A J E", {}, 5, 0, "end screen from J36", "J34", {{"J34", 14}}},
      {"S K O I S J M X D A J X E", {}, 3, 0, "end screen from J41", "J38", {{"J38", 16}}},
      // Misses repeat J13 and J15 from their entries and J38's menu with its
      // effect, a point each time.
      {"S K O I S Q J Q M X D A J X Q E",
       {},
       3,
       0,
       "end screen from J41",
       "J13 J15 J38",
       {{"J13", 7}, {"J13", 8}, {"J15", 9}, {"J15", 10}, {"J38", 18}, {"J38", 19}}},
      {kToJ53 + " N S 0 KILLROY", std::pair{30, 40}, 53, 30, "end screen from J49", "J49", {{"J49", 38}, {"J49", 53}}},
      {kToJ53 + " P P P P P P P P T 2 2",
       std::pair{30, 40},
       74,
       30,
       "end screen from J71",
       "J57 J70",
       {{"J57", 47},
        {"J57", 49},
        {"J57", 53},
        {"J57", 56},
        {"J57", 59},
        {"J57", 62},
        {"J57", 65},
        {"J57", 71},
        {"J57", 77},
        {"J70", 78},
        {"J70", 79}}},
      {"S K O I S J M PUM PUM A",
       std::pair{50, 50},
       9,
       0,
       "end screen from J24",
       "J20 J21 J22 J23",
       {{"J20", 11}, {"J21", 11}, {"J23", 11}}},
      {"S K O I S J M PUM PUM A",
       std::pair{40, 45},
       10,
       15,
       "end screen from J24",
       "J20 J21 J22 J23",
       {{"J20", 11}, {"J22", 12}, {"J23", 12}}},
      {"S K O I S J M PUM PUM A",
       std::pair{30, 40},
       9,
       30,
       "end screen from J24",
       "J20 J21 J22 J23",
       {{"J20", 11}, {"J23", 11}}},
  };
  for (const Path& p : paths) {
    SCOPED_TRACE(p.answers);
    TimeOfDay now{12, 34, 56, 78};
    if (p.draws) {
      // J19 is the first scene to draw, so the generator is still at its start.
      const auto found = clockForDraws(RandomGenerator::kStart, p.draws->first, p.draws->second);
      ASSERT_TRUE(found) << "no time of day draws " << p.draws->first << ", " << p.draws->second;
      now = *found;
    }
    const Walk w = walk(words(p.answers), now);
    EXPECT_EQ(w.ending, p.ending);
    EXPECT_EQ(w.score, p.score);
    EXPECT_EQ(w.pool, p.pool);
    std::vector<std::pair<std::string, float>> seen;
    const std::vector<std::string> watched = words(p.watch);
    for (const auto& step : w.trace)
      if (std::find(watched.begin(), watched.end(), step.first) != watched.end()) seen.push_back(step);
    EXPECT_EQ(seen, p.seen);
  }
}

TEST(StorylineJPaths, TheClockSearchFindsTheDrawsOfTheWorkedExample) {
  // 12:34:56.78 from the start state draws 20 and then 21.
  const auto found = clockForDraws(RandomGenerator::kStart, 20, 21);
  ASSERT_TRUE(found);
  StoryState s([&] { return *found; });
  s.reseedFromClock();
  s.assignDraw(Var::Draw, 50);
  EXPECT_EQ(s.get(Var::Draw), 20.0F);
  s.assignDraw(Var::Draw, 70);
  EXPECT_EQ(s.get(Var::Draw), 21.0F);
}

// The scene entered once with the score set; what the score becomes.
float scoreAfter(const std::string& scene, float score) {
  StoryRig rig(tableJ());
  rig.state.assign(Var::Score, score);
  EXPECT_EQ(rig.runner.enter({scene, EntryPoint::Entry}).scene, kEndScreen) << scene;
  return rig.state.get(Var::Score);
}

TEST(StorylineJPaths, J36AndJ41SetTheScoreByItsValue) {
  const std::vector<std::tuple<std::string, float, float>> cases = {
      {"J36", 14, 5}, {"J36", 20, 5}, {"J36", 21, 6},  {"J36", -3, 5},  {"J41", 9, 3},
      {"J41", 10, 3}, {"J41", 20, 3}, {"J41", 21, 11}, {"J41", 35, 25},
  };
  for (const auto& [scene, before, after] : cases)
    EXPECT_EQ(scoreAfter(scene, before), after) << scene << " with " << before;
}

TEST(StorylineJPaths, AnswersAtTheEdgesOfTheKeys) {
  struct Case {
    std::string scene, typed;
    Target expected;
  };
  const std::vector<Case> cases = {
      {"J78", "0", {"J49", EntryPoint::Entry}},   {"J78", "", {"J49", EntryPoint::Entry}},
      {"J78", "1", {"J79", EntryPoint::Entry}},   {"J78", "1.0", {"J79", EntryPoint::Entry}},
      {"J78", "6", {"J78", EntryPoint::Entry}},   {"J78", "-1", {"J78", EntryPoint::Entry}},
      {"J78", "2.5", {"J78", EntryPoint::Entry}}, {"J66", "R", {"J66", EntryPoint::Entry}},
      {"J66", "X", {"J66", EntryPoint::Entry}},   {"J08", "SS", {"J08", EntryPoint::Menu}},
      {"J08", "ss", {"J08", EntryPoint::Menu}},   {"J08", "Ss", {"J12", EntryPoint::Entry}},
      {"J08", "mc", {"J08", EntryPoint::Menu}},   {"J57", "N", {"J65", EntryPoint::Entry}},
      {"J01", "", {"J01", EntryPoint::Menu}},     {"J01", " S ", {"J02", EntryPoint::Entry}},
  };
  for (const Case& c : cases) {
    StoryRig rig(tableJ());
    rig.answer(c.typed);
    const Target got = rig.runner.enter({c.scene, EntryPoint::Entry});
    EXPECT_EQ(got, c.expected) << c.scene << " answered \"" << c.typed << '"';
    if (c.scene == "J78") {
      EXPECT_EQ(rig.state.get(Var::FlagA), 1.0F);
      EXPECT_EQ(rig.state.get(Var::FlagB), 1.0F);
    }
  }
}

// Runs `answers` from `start`, clearing the screen before each showing of
// `watched`, and tells for each showing whether one of its rows is
// `length` characters long.
std::vector<bool> rowOfLengthAtEachShowing(const Target& start, const std::string& answers, const std::string& watched,
                                           std::size_t length) {
  StoryRig rig(tableJ());
  for (const std::string& a : words(answers)) rig.answer(a);
  std::vector<bool> shown;
  Target at = start;
  try {
    for (int steps = 0; steps < 100 && at.scene != kEndScreen; ++steps) {
      const bool watching = at.scene == watched;
      if (watching) rig.console.clear();
      at = rig.runner.enter(at);
      if (!watching) continue;
      bool found = false;
      for (int r = 1; r < rig.console.cursorRow(); ++r) found = found || rig.row(r).size() == length;
      shown.push_back(found);
    }
  } catch (const InputEnded&) {
  }
  return shown;
}

TEST(StorylineJPaths, J18ShowsItsLineOnlyWhileTheAnswerIsM) {
  const Target j15{"J15", EntryPoint::Entry};
  EXPECT_EQ(rowOfLengthAtEachShowing(j15, "M X", "J18", 42), std::vector<bool>({true}));
  EXPECT_EQ(rowOfLengthAtEachShowing(j15, "P X", "J18", 42), std::vector<bool>({false}));
  EXPECT_EQ(rowOfLengthAtEachShowing(j15, "U X", "J18", 42), std::vector<bool>({false}));
  EXPECT_EQ(rowOfLengthAtEachShowing(j15, "P M X", "J18", 42), std::vector<bool>({false, true}));
  EXPECT_EQ(rowOfLengthAtEachShowing(j15, "P m X", "J18", 42), std::vector<bool>({false, false}));
}

TEST(StorylineJPaths, J57ShowsTheLineOfKeyNOnceJ75HasBeenVisited) {
  // K leads to J75, which sets flagC and returns to J57's option block.
  EXPECT_EQ(rowOfLengthAtEachShowing({"J57", EntryPoint::Entry}, "K N", "J57", 27), std::vector<bool>({false, true}));
}

TEST(StorylineJPaths, J49ShowsTheHiddenKeyAndItsLinesAfterJ78) {
  // Before any visit to J78 the hidden key's 56-character line is not
  // shown; after J65 "S" to J78, whose "0" leads to J49, it is.
  EXPECT_EQ(rowOfLengthAtEachShowing({"J49", EntryPoint::Entry}, "Q J", "J49", 56), std::vector<bool>({false, false}));
  EXPECT_EQ(rowOfLengthAtEachShowing({"J65", EntryPoint::Entry}, "S 0 Q J", "J49", 56),
            std::vector<bool>({true, true}));

  StoryRig rig(tableJ());
  rig.state.assign(Var::FlagA, 1);
  rig.state.assign(Var::FlagB, 1);
  rig.answer("Q");
  rig.runner.enter({"J49", EntryPoint::Menu});
  std::string key;
  int colour15 = 0;
  for (int r = 1; r < rig.console.cursorRow(); ++r) {
    if (rig.row(r).size() == 56) key = rig.row(r).substr(1, rig.row(r).find(' ', 1) - 1);
    if (!rig.row(r).empty() && rig.colourAt(r, 1) == 15) ++colour15;
  }
  EXPECT_EQ(colour15, 3);
  ASSERT_EQ(key.size(), 8u);
  EXPECT_EQ(key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << key;

  // The key works before J78 has shown its line.
  StoryRig before(tableJ());
  before.answer(key);
  EXPECT_EQ(before.runner.enter({"J49", EntryPoint::Menu}), (Target{"J66", EntryPoint::Entry}));
}

TEST(StorylineJPaths, J70EndsTheStorylineOnTheSecondAnswer2) {
  StoryRig rig(tableJ());
  rig.state.assign(Var::Score, 10);
  rig.answer("2").answer("2");
  EXPECT_EQ(rig.runner.enter({"J68", EntryPoint::Entry}), (Target{"J70", EntryPoint::Entry}));
  rig.console.clear();
  EXPECT_EQ(rig.runner.enter({"J70", EntryPoint::Entry}), (Target{"J68", EntryPoint::Entry}));
  EXPECT_EQ(rig.console.cursorRow(), 7);  // its six lines
  EXPECT_EQ(rig.runner.enter({"J68", EntryPoint::Entry}), (Target{"J70", EntryPoint::Entry}));
  rig.console.clear();
  EXPECT_EQ(rig.runner.enter({"J70", EntryPoint::Entry}), (Target{"J71", EntryPoint::Entry}));
  EXPECT_EQ(rig.console.cursorRow(), 1);  // nothing more the second time
  EXPECT_EQ(rig.runner.enter({"J71", EntryPoint::Entry}).scene, kEndScreen);
  EXPECT_EQ(rig.state.get(Var::Score), 10.0F + 1 + 1 - 5);
}

}  // namespace
}  // namespace pavis
