// The story files against the C++ tables they were written from: record for
// record, every scene of every storyline equal, in the same order.

#include <gtest/gtest.h>

#include <vector>

#include "engine/frame.h"
#include "engine/story_records.h"
#include "story/story.h"

namespace pavis {
namespace {

TEST(StoryMigration, CompiledRecordsEqualTheTables) {
  const SceneTable compiled = records::tableOf(compiledStory());
  const struct {
    const char* storyline;
    std::vector<Scene> scenes;
  } kParts[] = {{"frame", frameScreens()}, {"J", storylineJ()}, {"K", storylineK()}};
  std::size_t at = 0;
  for (const auto& part : kParts) {
    for (const Scene& written : part.scenes) {
      ASSERT_LT(at, compiled.scenes().size()) << written.id << " is missing";
      const Scene& scene = compiled.scenes()[at++];
      EXPECT_EQ(scene.id, written.id);
      EXPECT_TRUE(scene == written) << written.id << " differs";
      EXPECT_EQ(compiled.storylineOf(scene.id), part.storyline) << scene.id;
    }
  }
  EXPECT_EQ(at, compiled.scenes().size()) << "scenes past the tables";
  EXPECT_EQ(compiled.start(), (Target{kTitleScreen, EntryPoint::Entry}));
}

}  // namespace
}  // namespace pavis
