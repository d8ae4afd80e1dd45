// Random playthroughs of the small story on the real runner: every run ends,
// the same seed plays the same runs, and the counts add up.

#include "author/playthroughs.h"

#include <gtest/gtest.h>

#include "support/small_story.h"

namespace pavis::author {
namespace {

// Adds up the runs over every ending and each score it was reached with; cut-off runs are not
// among them.
std::size_t runsEnded(const PlayStats& stats) {
  std::size_t n = 0;
  for (const auto& [name, scores] : stats.endings)
    for (const auto& [score, runs] : scores) n += runs;
  return n;
}

TEST(Playthroughs, EveryRunEndsAndTheCountsAddUp) {
  const SceneTable story = testing::smallStory();
  const PlayStats stats = playRandomly(story, {.count = 300, .seed = 7});
  EXPECT_EQ(stats.cutOff, 0u);
  EXPECT_EQ(runsEnded(stats), 300u);
  EXPECT_EQ(stats.scenes.at("end screen"), 300u);
  // Each visit to J01 leaves by one of these four ways. An unmatched answer comes back to J01, and
  // the sum holds because that return counts as another visit.
  EXPECT_EQ(stats.scenes.at("J01"), stats.ways.at("J01 key Y") + stats.ways.at("J01 key N") +
                                        stats.ways.at("J01 key D") + stats.ways.at("J01 no match"));
  // Key Y leads to J02 with a score of 6 each time, so a single entry holds all those runs.
  EXPECT_EQ(stats.endings.at("J02"), (std::map<float, std::size_t>{{6, stats.ways.at("J01 key Y")}}));
  for (const auto& [score, runs] : stats.endings.at("J04")) {
    EXPECT_GE(score, -3);
    EXPECT_LE(score, 2);
  }
  EXPECT_FALSE(stats.scenes.contains("J05"));
}

TEST(Playthroughs, TheSameSeedPlaysTheSameRuns) {
  const SceneTable story = testing::smallStory();
  const PlayOptions options{.count = 50, .seed = 3};
  EXPECT_EQ(playRandomly(story, options).ways, playRandomly(story, options).ways);
  // A neighbouring seed must give other counts; otherwise a generator that ignored its seed would
  // pass the line above.
  EXPECT_NE(playRandomly(story, options).ways, playRandomly(story, {.count = 50, .seed = 4}).ways);
  EXPECT_EQ(transcriptOf(story, options, 5), transcriptOf(story, options, 5));
  // rfind with position 0 can match nowhere but at the start, so this says the transcript begins
  // with the title.
  EXPECT_EQ(transcriptOf(story, options, 5).rfind("Small story\n", 0), 0u);
}

TEST(Playthroughs, RunsThatNeverEndAreCutOff) {
  const SceneTable story = testing::smallStory();
  // With no answers allowed, no run gets past its first question: all 20 count as cut off and none
  // under an ending.
  const PlayStats stats = playRandomly(story, {.count = 20, .seed = 1, .maxAnswers = 0});
  EXPECT_EQ(stats.cutOff, 20u);
  EXPECT_TRUE(stats.endings.empty());
}

}  // namespace
}  // namespace pavis::author
