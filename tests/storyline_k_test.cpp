// Storyline K against its own layout, written out line by line apart from the
// scene file, and the paths a player can take through it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "story/story.h"
#include "support/scene_dsl.h"
#include "engine/scene_table.h"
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
  explicit Rig(Charset charset = Charset::Utf8)
      : StoryRig(tableK(), KeyDecoder({.charset = charset})) {
    fromTheHub();
  }
};

std::vector<std::string> split(const std::string& s, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(s);
  for (std::string part; std::getline(in, part, separator);) {
    part.erase(0, part.find_first_not_of(' '));
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

// One scene as the table of the storyline gives it. `lines` is everything
// printed from the entry to the prompt, with a colour change written "Cn:"
// before the line it applies to: "blank", a number n (a text of n
// characters), or "key n" (an option line for that key, n long in all).
// `moves` lists "answer>target" for every key, "miss>target" for what an
// unmatched answer does, and ">target" for a scene without a menu.
struct Layout {
  std::string id;
  std::string lines;
  std::string prompt;
  std::string moves;
};

const std::string kMiss = "Q";  // no key of the storyline

const std::vector<Layout> kLayouts = {
    {"K01", "C10: blank, 55, 62, 73, 65, C10: 11, C9: blank, A 72, S 25, E 71, blank",
     " ( A, S, E ) : ", "A>K02, S>K03, E>K04, miss>K01 menu"},
    {"K02", "C10: blank, 76, 58, 11, C9: blank, S 79, E 75, X 66, blank", " ( S, E, X ) : ",
     "S>K05, E>K05, X>K06, miss>K02 menu"},
    {"K03", "C12: blank, 38, 66, 25", "", ">end screen"},
    {"K04", "blank, C12: 35, C13: 69, 65", "", ">K01 menu"},
    {"K05", "C13: blank, 74, blank, C10: 48", "", ">K07"},
    {"K06", "C12: blank, 72, 71, 79", "", ">end screen"},
    {"K07", "C10: blank, 24, C9: blank, S 26, E 20, X 42, blank", " ( S, E, X ) : ",
     "S>K08, E>K09, X>J14, miss>K07"},
    {"K08",
     "C10: blank, 73, 69, 72, 76, 73, 74, 41, C13: 69, 67, 26, "
     "C9: blank, J 44, \x8E 17, M 24, \x8ET 20, blank",
     " ( J, \x8E, M, \x8ET ) : ", "J>J14, \x8E>K06, M>K10, \x8ET>J14, miss>K09"},
    {"K09", "C10: blank, 25, C9: blank, S 29, E 39, X 51, blank", " ( S, E, X ) : ",
     "S>K14, E>K15, X>J14, miss>K09"},
    {"K10", "C10: blank, 16, 49, C4: 27, C9: 13, C4: 56, C9: blank, J 36, U 39, O 59, blank",
     " ( J, U, O ) : ", "J>K11, U>K12, O>K13, miss>K10 menu"},
    {"K11", "C10: blank, 20, C12: 65, 30, 41, 46, 17", "", ">end screen"},
    {"K12", "C10: blank, 62, 30, 41, 46, C12: 17", "", ">end screen"},
    {"K13", "C10: blank, 70, 63, C12: 30", "", ">end screen"},
    {"K14", "C10: blank, 8, blank, C9: R 25, A 33, I 26, T 52, blank", " ( R, A, I, T, Aa ) : ",
     "R>K16, A>K15, I>K17, T>K09, Aa>K15, a>K15, >K15, miss>K15"},
    {"K15", "C10: blank, 61, 61, 75, 64, 70, 10, C9: blank, A 20, S 34, E 28, blank",
     " ( A, S, E ) : ", "A>K17, S>K18, E>K16, miss>K15 menu"},
    {"K16", "C10: blank, 76, 75, 66, 61, 60, C9: blank, A 35, S 37, blank", " ( A, S, E ) : ",
     "A>K17, S>K18, E>K16 menu, miss>K16 menu"},
    {"K17",
     "C10: blank, 34, 66, 72, 76, 67, 72, 70, 71, 74, 74, 70, 9, C9: blank, L 43, P 32, blank",
     " ( L, P ) : ", "L>K21, P>K20, miss>K17 menu"},
    {"K18", "C10: blank, 47, 67, 60, 31, 13, C9: blank, V 32, VEE 56, blank", " ( V, VEE ) : ",
     "V>K21, VEE>K19, VE>K18 menu, v>K18 menu, miss>K18 menu"},
    {"K19", "blank, C9: 32", "", ">K20"},
    {"K20", "C10: blank, 60, 67, 75, 73, 74, 74, 40, 72, 69, 10", "", ">K21"},
    {"K21", "C10: 47, 72, 39, blank, C9: K 19, P 27, blank", " ( K, P ) : ",
     "K>K23, P>K22, miss>K21 menu"},
    {"K22", "C10: blank, 51, 66, 65, 69", "", ">K23"},
    {"K23",
     "C10: blank, 72, 68, 63, 68, 73, 61, blank, C13: 73, 29, "
     "C9: blank, 1 65, 62, 2 56, 3 73, blank",
     " ( 1, 2, 3 ) : ", "1>K24, 2>K25, 3>K25, miss>K23 menu"},
    {"K24", "blank, C10: 70, 14, C9: blank, S 60, $ 51, blank", " ( S, $ ) : ",
     "S>K26, $>K27, miss>K24 menu"},
    {"K25",
     "C10: blank, 37, C12: 48, 65, C4: 61, 56, 42, C9: 19, C4: 39, "
     "C12: 62, 16, 72, 59, 51, blank, 60",
     "", ">end screen"},
    {"K26", "C10: blank, 33, blank, 20, blank, 27", "", ">K28"},
    {"K27", "C10: blank, 25, 68, 27, blank, 69, 68, 67, 53", "", ">K28"},
    {"K28", "C12: blank, blank, 68, 55", "", ">end screen"},
};

// The first answer a scene's moves give, or none for a scene without a menu.
std::vector<std::string> firstAnswer(const Layout& scene) {
  if (scene.prompt.empty()) return {};
  const std::string first = split(scene.moves, ',').front();
  return {first.substr(0, first.find('>'))};
}

// An option line: a blank, the key, one or more blanks, "= ", the label.
bool isOptionLine(const std::string& text, const std::string& key) {
  const std::string head = " " + key + " ";
  if (text.rfind(head, 0) != 0) return false;
  const std::size_t equals = text.find_first_not_of(' ', head.size());
  return equals != std::string::npos && text.compare(equals, 2, "= ") == 0;
}

// Checks the rows from `row` on against the layout's lines, then the prompt.
void expectLayout(const Rig& rig, const Layout& scene, const std::string& typed) {
  int row = 1;
  int colour = 7;
  for (std::string item : split(scene.lines, ',')) {
    if (item[0] == 'C' && item.find(':') != std::string::npos) {
      colour = std::stoi(item.substr(1));
      item = item.substr(item.find(':') + 2);
    }
    const std::string where = scene.id + " row " + std::to_string(row) + " (" + item + ")";
    const std::string text = rig.row(row);
    if (item == "blank") {
      EXPECT_EQ(text, "") << where;
    } else {
      const std::size_t space = item.rfind(' ');
      const std::size_t length = std::stoul(item.substr(space == std::string::npos ? 0 : space));
      EXPECT_EQ(text.size(), length) << where << ": \"" << text << '"';
      EXPECT_EQ(rig.colourAt(row), colour) << where;
      if (space != std::string::npos) {
        EXPECT_TRUE(isOptionLine(text, item.substr(0, space))) << where << ": \"" << text << '"';
      }
    }
    ++row;
  }
  if (scene.prompt.empty()) return;
  EXPECT_EQ(rig.row(row), scene.prompt + typed) << scene.id << " prompt";
  EXPECT_EQ(rig.colourAt(row), colour) << scene.id << " prompt";
}

TEST(StorylineK, EveryScenePrintsItsLayout) {
  for (const Layout& scene : kLayouts) {
    Rig rig;
    const std::vector<std::string> answer = firstAnswer(scene);
    rig.answers(answer);
    rig.runner.enter(dsl::to(scene.id));
    expectLayout(rig, scene, answer.empty() ? "" : answer.front());
  }
}

TEST(StorylineK, EveryAnswerLeadsWhereTheTableSays) {
  for (const Layout& scene : kLayouts) {
    for (const std::string& move : split(scene.moves, ',')) {
      const std::size_t arrow = move.find('>');
      std::string typed = move.substr(0, arrow);
      if (typed == "miss") typed = kMiss;
      Rig rig;
      if (!scene.prompt.empty()) rig.answer(typed);
      EXPECT_EQ(describe(rig.runner.enter(dsl::to(scene.id))), move.substr(arrow + 1))
          << scene.id << " answered \"" << typed << '"';
    }
  }
}

TEST(StorylineK, HoldsTogetherAndHasEveryScene) {
  const Rig rig;
  EXPECT_EQ(rig.table.problems(), std::vector<std::string>{});
  EXPECT_EQ(storylineK().size(), kLayouts.size());
  for (const Layout& scene : kLayouts) EXPECT_NE(rig.table.find(scene.id), nullptr) << scene.id;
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
      {Charset::Utf8, "\xC3\x84", "K06"},  {Charset::Utf8, "\xC3\x84T", "J14"},
      {Charset::Utf8, "\xC3\xA4", "K09"},  {Charset::Utf8, "\xC3\xA4T", "K09"},
      {Charset::Utf8, "A", "K09"},         {Charset::Latin1, "\xC4", "K06"},
      {Charset::Latin1, "\xC4T", "J14"},   {Charset::Latin1, "\xE4", "K09"},
      {Charset::Latin1, "\xC3\x84", "K09"}, {Charset::Ascii, "\xC3\x84", "K06"},
      {Charset::Ascii, "\xC3\x84T", "J14"},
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
      {{"A", "E", "Q", "", "X"}, "K07", "J14", 15},             // K07 repeats, +2 each
      {{"A", "S", "E", "Q", "s", "X"}, "K09", "J14", 26},       // K09 repeats, +5 each
      {{"A", "S", "S", "", "X"}, "K09", "J14", 21},             // K08 goes on to K09
      {{"A", "S", "S", "\x8E" "T"}, "K08", "J14", 16},
      {{"E", "E", "A", "S", "X"}, "K07", "J14", 11},            // breakfast sets 2 each time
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
