// pavis3-story's command line: the check's status and where its faults go,
// and usage for anything it does not know.

#include "author/commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/scene_dsl.h"
#include "support/small_story.h"

namespace pavis::author {
namespace {

struct Ran {
  int status;
  std::string out, err;
};

// Runs one command with an empty list of intended exceptions and keeps the two streams apart, so a
// test can tell where the text went.
Ran run(const SceneTable& story, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const std::vector<IntendedException> none;
  const int status = runCommand({story, none}, args, out, err);
  return {status, out.str(), err.str()};
}

TEST(Commands, CheckFailsOnAFaultAndNamesIt) {
  SceneTable story = testing::smallStory();
  // J09 leads on to J01, but no scene is given a way to J09.
  story.add({Scene{"J09", {}, std::nullopt, {dsl::go(dsl::to("J01"))}}});
  const Ran ran = run(story, {"check"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err, "J09: no path from the title screen reaches it\n");
}

TEST(Commands, UnknownCommandsAndArgumentsShowTheUsage) {
  const SceneTable story = testing::smallStory();
  // In turn: no command, an unknown one, a count that is no number, one argument too many, and a
  // read without its scene.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"play"}, {"random", "many"}, {"random", "1", "2", "3"}, {"read"}}) {
    const Ran ran = run(story, args);
    EXPECT_EQ(ran.status, 2);
    EXPECT_NE(ran.err.find("usage: pavis3-story"), std::string::npos);
    EXPECT_EQ(ran.out, "");
  }
}

TEST(Commands, ReadingAMissingSceneNamesIt) {
  const Ran ran = run(testing::smallStory(), {"read", "J99"});
  EXPECT_EQ(ran.status, 2);
  // The whole error text is compared, so the usage must not follow it, though the status is 2 as
  // well.
  EXPECT_EQ(ran.err, "pavis3-story read: no scene \"J99\"\n");
  EXPECT_EQ(ran.out, "");
}

TEST(Commands, HelpListsEveryCommand) {
  const Ran ran = run(testing::smallStory(), {"--help"});
  EXPECT_EQ(ran.status, 0);
  // The line start and two spaces before, and the space after, pin a whole entry of the list, not
  // a mention elsewhere.
  for (const char* usage :
       {"arrivals", "check", "map", "numbers", "paths", "random [COUNT [SEED]]", "read SCENE | read --all"})
    EXPECT_NE(ran.out.find("\n  " + std::string(usage) + " "), std::string::npos) << usage;
}

}  // namespace
}  // namespace pavis::author
