// Storyline K against its own table, written out apart from the scene file:
// where every answer leads, its lines' form, and the paths a player can take
// through it. Its rows are checked against its layout file with the frame's
// and storyline J's.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "story/story.h"
#include "engine/scene_table.h"
#include "support/scene_dsl.h"
#include "support/screen_layout.h"
#include "support/story_rig.h"

namespace pavis {
namespace {

using testing::collectTexts;
using testing::describe;

// Storyline K with stand-ins for the two scenes outside it that it leads
// to, so that the table can be checked whole.
const SceneTable& tableK() {
  static const SceneTable table = [] {
    SceneTable t(storylineK());
    t.add({Scene{"J14", {}, std::nullopt, {dsl::go(dsl::to(kEndScreen))}},
           Scene{kEndScreen, {dsl::exitProgram()}, std::nullopt, {}}});
    return t;
  }();
  return table;
}

// Storyline K as the hub enters it.
struct Rig : testing::StoryRig {
  explicit Rig(Charset charset = Charset::Utf8) : StoryRig(tableK(), KeyDecoder({.charset = charset})) { fromTheHub(); }
};

// Where every answer leads, as the table of the storyline gives it: each
// key with its target, "miss" for what an unmatched answer does, and for a
// scene without a menu one move, from "". The rows each scene prints are in
// its layout file.
struct Moves {
  std::string id;
  std::vector<std::pair<std::string, std::string>> moves;
};

const std::string kMiss = "Q";  // no key of the storyline

const std::vector<Moves> kMoves = {
    {"K01", {{"A", "K02"}, {"S", "K03"}, {"E", "K04"}, {"miss", "K01 menu"}}},
    {"K02", {{"S", "K05"}, {"E", "K05"}, {"X", "K06"}, {"miss", "K02 menu"}}},
    {"K03", {{"", "end screen"}}},
    {"K04", {{"", "K01 menu"}}},
    {"K05", {{"", "K07"}}},
    {"K06", {{"", "end screen"}}},
    {"K07", {{"S", "K08"}, {"E", "K09"}, {"X", "J14"}, {"miss", "K07"}}},
    {"K08", {{"J", "J14"}, {"\x8E", "K06"}, {"M", "K10"}, {"\x8ET", "J14"}, {"miss", "K09"}}},
    {"K09", {{"S", "K14"}, {"E", "K15"}, {"X", "J14"}, {"miss", "K09"}}},
    {"K10", {{"J", "K11"}, {"U", "K12"}, {"O", "K13"}, {"miss", "K10 menu"}}},
    {"K11", {{"", "end screen"}}},
    {"K12", {{"", "end screen"}}},
    {"K13", {{"", "end screen"}}},
    {"K14",
     {{"R", "K16"},
      {"A", "K15"},
      {"I", "K17"},
      {"T", "K09"},
      {"Aa", "K15"},
      {"a", "K15"},
      {"", "K15"},
      {"miss", "K15"}}},
    {"K15", {{"A", "K17"}, {"S", "K18"}, {"E", "K16"}, {"miss", "K15 menu"}}},
    {"K16", {{"A", "K17"}, {"S", "K18"}, {"E", "K16 menu"}, {"miss", "K16 menu"}}},
    {"K17", {{"L", "K21"}, {"P", "K20"}, {"miss", "K17 menu"}}},
    {"K18", {{"V", "K21"}, {"VEE", "K19"}, {"VE", "K18 menu"}, {"v", "K18 menu"}, {"miss", "K18 menu"}}},
    {"K19", {{"", "K20"}}},
    {"K20", {{"", "K21"}}},
    {"K21", {{"K", "K23"}, {"P", "K22"}, {"miss", "K21 menu"}}},
    {"K22", {{"", "K23"}}},
    {"K23", {{"1", "K24"}, {"2", "K25"}, {"3", "K25"}, {"miss", "K23 menu"}}},
    {"K24", {{"S", "K26"}, {"$", "K27"}, {"miss", "K24 menu"}}},
    {"K25", {{"", "end screen"}}},
    {"K26", {{"", "K28"}}},
    {"K27", {{"", "K28"}}},
    {"K28", {{"", "end screen"}}},
};

// Whether a scene has a menu: its layout ends in a prompt.
bool hasMenu(const std::string& id) {
  static const std::vector<testing::SceneLayout> layouts =
      testing::readLayout(std::string(PAVIS3_LAYOUT_DIR) + "/storyline_k.txt");
  for (const testing::SceneLayout& scene : layouts)
    if (scene.id == id) return scene.prompt.has_value();
  throw std::invalid_argument("no layout for " + id);
}

TEST(StorylineK, EveryAnswerLeadsWhereTheTableSays) {
  for (const Moves& scene : kMoves) {
    for (const auto& [key, target] : scene.moves) {
      const std::string typed = key == "miss" ? kMiss : key;
      Rig rig;
      if (hasMenu(scene.id)) rig.answer(typed);
      EXPECT_EQ(describe(rig.runner.enter(dsl::to(scene.id))), target) << scene.id << " answered \"" << typed << '"';
    }
  }
}

TEST(StorylineK, HoldsTogetherAndHasEveryScene) {
  const Rig rig;
  EXPECT_EQ(rig.table.problems(), std::vector<std::string>{});
  EXPECT_EQ(storylineK().size(), kMoves.size());
  for (const Moves& scene : kMoves) EXPECT_NE(rig.table.find(scene.id), nullptr) << scene.id;
}

TEST(StorylineK, LinesAreWordsWithoutPadding) {
  for (const Scene& scene : storylineK()) {
    std::vector<std::string> texts;
    collectTexts(scene.steps, texts);
    if (scene.menu) {
      collectTexts(scene.menu->lead, texts);
      collectTexts(scene.menu->options, texts);
      texts.push_back(scene.menu->prompt.substr(0, scene.menu->prompt.size() - 1));
    }
    // Where the label of the option line before starts; npos after any
    // other line.
    std::size_t labelColumn = std::string::npos;
    for (const std::string& t : texts) {
      const std::string where = scene.id + ": \"" + t + '"';
      ASSERT_FALSE(t.empty()) << where;
      EXPECT_LE(t.size(), 79u) << where;
      EXPECT_NE(t.back(), ' ') << where;
      // Only option lines, their second lines and prompts begin with a
      // blank. An option line may pad its key so that the "=" signs line
      // up; a second line is indented to its option's label.
      const std::size_t equals = t.find(" = ");
      const bool option = t[0] == ' ' && equals != std::string::npos;
      const std::size_t indent = t.find_first_not_of(' ');
      const bool prompt = t.starts_with(" ( ");
      const bool secondLine = !option && !prompt && labelColumn != std::string::npos;
      if (secondLine) {
        EXPECT_EQ(indent, labelColumn) << where;
      }
      EXPECT_TRUE(t[0] != ' ' || option || secondLine || prompt) << where;
      EXPECT_EQ(t.find("  ", option ? equals + 1 : indent), std::string::npos) << where;
      labelColumn = option ? equals + 3 : std::string::npos;
    }
  }
}

// The four lead lines without a colour of their own: the story's colour the
// first time, the menu's after an unmatched answer.
TEST(StorylineK, LeadLinesTakeTheColourInEffect) {
  for (const std::string id : {"K02", "K17", "K18", "K24"}) {
    Rig rig;
    const auto& lead = rig.table.at(id).menu->lead;
    ASSERT_EQ(lead.size(), 1u) << id;
    const std::string text = std::get<step::Line>(lead.front().action).text;
    rig.answers({kMiss, kMiss});
    rig.runner.enter(rig.runner.enter(dsl::to(id)));
    std::vector<int> colours;
    for (int r = 1; r <= kRows; ++r)
      if (rig.row(r) == text) colours.push_back(rig.colourAt(r));
    EXPECT_EQ(colours, (std::vector<int>{10, 9})) << id;
  }
}

// Breakfast is offered until it has been eaten; K04 then returns to K01's
// menu, which shows only A and S (the paths show that "E" still works).
TEST(StorylineK, BreakfastLineHidesOnceEaten) {
  Rig rig;
  rig.answers({"E", "A"});
  Target t = dsl::to("K01");
  for (int i = 0; i < 3; ++i) t = rig.runner.enter(t);
  EXPECT_EQ(describe(t), "K02");
  int breakfastLines = 0, sleepLines = 0;
  for (int r = 1; r <= kRows; ++r) {
    breakfastLines += rig.row(r).starts_with(" E = ");
    sleepLines += rig.row(r).starts_with(" S = ");
  }
  EXPECT_EQ(sleepLines, 2);
  EXPECT_EQ(breakfastLines, 1);
}

// A player types Ä as the terminal's character set sends it (UTF-8, or one
// Latin-1 byte; a terminal under a 7-bit locale still sends UTF-8); the
// decoder turns it into byte 0x8E. A lower-case ä (0x84) is neither key and
// goes on to K09, and so does UTF-8 read as Latin-1.
TEST(StorylineK, UmlautKeysMatchInEveryCharacterSet) {
  struct Case {
    Charset charset;
    std::string typed;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {Charset::Utf8, "\xC3\x84", "K06"},  {Charset::Utf8, "\xC3\x84T", "J14"},  {Charset::Utf8, "\xC3\xA4", "K09"},
      {Charset::Utf8, "\xC3\xA4T", "K09"}, {Charset::Utf8, "A", "K09"},          {Charset::Latin1, "\xC4", "K06"},
      {Charset::Latin1, "\xC4T", "J14"},   {Charset::Latin1, "\xE4", "K09"},     {Charset::Latin1, "\xC3\x84", "K09"},
      {Charset::Ascii, "\xC3\x84", "K06"}, {Charset::Ascii, "\xC3\x84T", "J14"},
  };
  for (const Case& c : cases) {
    Rig rig(c.charset);
    rig.input.type(c.typed + "\r");
    EXPECT_EQ(describe(rig.runner.enter(dsl::to("K08"))), c.expected)
        << c.typed << " in set " << static_cast<int>(c.charset);
  }
}

// Whole runs from K01 until they leave the storyline, with the score the
// end screen would show. The run starts from the title screen's score of 1.
TEST(StorylineK, PathsEndWithTheirScores) {
  struct Case {
    std::vector<std::string> answers;
    std::string lastScene;
    std::string ending;
    float score;
  };
  const std::vector<Case> cases = {
      {{"S"}, "K03", kEndScreen, 1},
      {{"A", "S", "E", "S", "I", "L", "K", "1", "S"}, "K28", kEndScreen, 35},
      {{"A", "S", "E", "S", "I", "L", "K", "1", "$"}, "K28", kEndScreen, 42},
      {{"A", "X"}, "K06", kEndScreen, 2},
      {{"A", "S", "X"}, "K07", "J14", 11},
      {{"A", "S", "S", "M", "J"}, "K11", kEndScreen, 5},
      {{"A", "S", "S", "M", "U"}, "K12", kEndScreen, 6},
      {{"A", "S", "S", "M", "O"}, "K13", kEndScreen, 7},
      {{"A", "E", "Q", "", "X"}, "K07", "J14", 15},        // K07 repeats, +2 each
      {{"A", "S", "E", "Q", "s", "X"}, "K09", "J14", 26},  // K09 repeats, +5 each
      {{"A", "S", "S", "", "X"}, "K09", "J14", 21},        // K08 goes on to K09
      {{"A", "S", "S",
        "\x8E"
        "T"},
       "K08",
       "J14",
       16},
      {{"E", "E", "A", "S", "X"}, "K07", "J14", 11},  // breakfast sets 2 each time
      {{"A", "S", "E", "S", "I", "L", "K", "2"}, "K25", kEndScreen, 7},
      {{"A", "S", "E", "E", "S", "VEE", "P", "1", "$"}, "K28", kEndScreen, 51},
      {{"A", "S", "E", "S", "R", "E", "S", "V", "K", "3"}, "K25", kEndScreen, 7},
      {{"A", "S", "E", "S", "Aa", "E", "A", "P", "K", "1", "S"}, "K28", kEndScreen, 47},
      {{"A", "S", "E", "S", "T", "X"}, "K09", "J14", 27},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.answers(c.answers);
    std::string last;
    Target t = dsl::to("K01");
    for (int steps = 0; t.scene != "J14" && t.scene != kEndScreen && steps < 100; ++steps) {
      last = t.scene;
      t = rig.runner.enter(t);
    }
    const std::string run = ::testing::PrintToString(c.answers);
    EXPECT_EQ(describe(t), c.ending) << run;
    EXPECT_EQ(last, c.lastScene) << run;
    EXPECT_EQ(rig.state.get(Var::Score), c.score) << run;
    EXPECT_TRUE(rig.input.exhausted()) << run;
  }
}

}  // namespace
}  // namespace pavis
