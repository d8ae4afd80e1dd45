// The story compiler: story files read into the records they describe, and
// each kind of fault refused with its file, line, column and scene.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "author/story_compiler.h"
#include "author/story_source.h"
#include "story/story.h"
#include "support/scene_dsl.h"

namespace pavis::author {
namespace {

using namespace pavis::dsl;

// Puts story text through compileStory and readStory and checks the records or the error text that
// comes out. Most tests join kFrame and kJ into a two-file story, change a piece of it using with,
// and compare everything faultsOf returns. The expected places count lines and columns from 1 in
// these texts, so a line added to kJ shifts the numbers in the messages. ReadsEachRecordAsWritten
// instead compares the parsed scenes with ones built by the scene helpers.
const std::string kFrame = R"(# The frame of a small story.
storyline frame
start title screen

scene title screen
  line "Title"
options
  option C -> J01 " C = Continue"
prompt " ( C ) : "
  otherwise again

scene end screen
  wait for space
  exit
)";

const std::string kJ = R"(storyline J

scene J01
  add score 1
  line "Score{score}so far"
options
  colour 9
  option Y -> end screen " Y = Yes"
  option N -> J02 " N = No"
prompt " ( Y, N ) : "
  otherwise again at menu

scene J02
  line "No"
  next -> end screen
)";

// The paths matter: each expected message begins with one of them.
std::vector<StoryFile> files(const std::string& frame, const std::string& j) {
  return {{"story/frame.story", frame}, {"story/storyline_j.story", j}};
}

// The text with its first `from` replaced by `to`.
std::string with(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string faultsOf(const std::vector<StoryFile>& story) {
  std::ostringstream out, err;
  const int status = compileStory(story, out, err);
  // Status 0 must go with an empty error stream, and any other status with a message.
  EXPECT_EQ(status == 0, err.str().empty()) << err.str();
  // A refused story must write no output at all, not even a part.
  EXPECT_EQ(status == 0, !out.str().empty());
  return err.str();
}

// The format's description ends in a complete story: it compiles.
TEST(StoryCompiler, DocumentedExampleCompiles) {
  std::ifstream in(PAVIS3_DOCS_DIR "/story-format.md");
  std::ostringstream text;
  text << in.rdbuf();
  const std::string doc = text.str();
  // If the document cannot be read or the heading is gone, find gives npos and substr throws,
  // which fails the test.
  const std::string example = doc.substr(doc.find("## A complete small example"));
  // Each file: its name in backticks, then its lines indented by four.
  const std::regex file(R"(`(\w+\.story)`:\n\n((?:    .*\n|\n)+))");
  // Taking four spaces off each line start undoes the document's indent but keeps the story's own:
  // a step indented by six comes out indented by two.
  std::vector<StoryFile> story;
  for (std::sregex_iterator it(example.begin(), example.end(), file), end; it != end; ++it)
    story.push_back({(*it)[1], std::regex_replace(std::string((*it)[2]), std::regex("(^|\n)    "), "$1")});
  // Without this, a change in the document's layout that the pattern no longer matches would hand
  // the compiler too few files.
  ASSERT_EQ(story.size(), 2U);
  std::ostringstream out, err;
  EXPECT_EQ(compileStory(story, out, err), 0) << err.str();
}

TEST(StoryCompiler, SoundStoryCompilesToRecords) {
  std::ostringstream out, err;
  EXPECT_EQ(compileStory(files(kFrame, kJ), out, err), 0) << err.str();
  EXPECT_NE(out.str().find("compiledStory()"), std::string::npos);
}

// Every kind of record, read as the runner's own records; tabs part words as spaces do.
TEST(StoryCompiler, ReadsEachRecordAsWritten) {
  // This story has neither title screen nor end screen, and readStory still takes it. It also has
  // no `start` line; the last check below expects the start to be J01, its first scene.
  const std::string j = R"(storyline J
scene J01
  clear
  locate 20 35
  set tally 1
  set pool poolStart - draw
  set draw random 50
  reseed from clock
  add score -1.5
  line "Fuel {pool}litres, {draw}burnt"
  when answer is Ä
    line "Ärtsy's"
  end
lead
  line "Which?"
options
  when flagA <> 1
    option 2 -> J02 at options " 2 = Two"
  end
  option 1 -> J02 at menu " 1 = One"
prompt number " ( 1, 2 ) : "
  blank after answer
  otherwise -> J02

scene J02
	blank
  colour	12
  wait for space
  next if score >= 10 -> J01 at menu
  next -> J01
)";
  const StorySource source = readStory({{"j.story", j}});
  const std::vector<Scene>& scenes = source.story.scenes();
  // Guards the reads of scenes[0] and scenes[1] below.
  ASSERT_EQ(scenes.size(), 2U);
  // The option lines keep the written order, 2 before 1. The `when` covers only the line for 2:
  // the key itself is among the choices whatever flagA holds.
  Menu menu =
      numberMenu({line("Which?")}, {when(ne(flagA, 1), {option("2", " 2 = Two")}), option("1", " 1 = One")},
                 " ( 1, 2 ) : ", {number(1, menuOf("J02")), number(2, optionsOf("J02"))}, continueTo(to("J02")));
  // Ä is written in UTF-8 in the story and becomes byte 8E, its place in code page 437. The escape
  // ends by itself before the r, which is not a hexadecimal digit.
  const Scene first{
      "J01",
      {clear(), locate(20, 35), assign(tally, 1), assignDifference(pool, poolStart, draw), assignDraw(draw, 50),
       reseedFromClock(), add(score, -1.5F), composite("Fuel ", {{pool, "litres, "}, {draw, "burnt"}}),
       when(answerIs("\x8E"), {line("\x8Ertsy's")})},
      blankAfterAnswer(std::move(menu)),
      {}};
  const Scene second{
      "J02", {blank(), colour(12), waitForSpace()}, std::nullopt, {goIf(ge(score, 10), menuOf("J01")), go(to("J01"))}};
  EXPECT_TRUE(scenes[0] == first);
  EXPECT_TRUE(scenes[1] == second);
  EXPECT_EQ(source.story.storylineOf("J02"), "J");
  EXPECT_EQ(source.story.start(), to("J01"));
}

TEST(StoryCompiler, RefusesEachFaultAtItsPlace) {
  // Columns count characters from 1, the indent included. In `  line "No ☃"` the quote is at 8 and
  // the N at 9, so the snowman is at 12.
  const struct {
    std::string frame, j;
    // The whole error text, final newline included, or empty where the story must compile. That
    // one case moves the start line into the other file: substr(12) drops "storyline J" and its
    // newline so both can be written anew. A single change can bring two messages: sending N to
    // J03 also leaves J02 without a way in.
    std::string expected;
  } cases[] = {
      // The text of the files.
      {kFrame, with(kJ, "\"No\"", "\"No \xE2\x98\x83\""),
       "story/storyline_j.story:14:12: J02: the character U+2603 is not one the screen shows: code page 437 "
       "has no printable glyph for it\n"},
      {kFrame, with(kJ, "\"No\"", "\"N\xC1\x8F\""),  // an O written long
       "story/storyline_j.story:14:10: J02: the text is not valid UTF-8\n"},
      {kFrame, with(kJ, "add score 1", "add score one"),
       "story/storyline_j.story:4:13: J01: \"one\" is not a number\n"},
      {kFrame, with(kJ, "  line \"No\"", "  print \"No\""),
       "story/storyline_j.story:14:3: J02: \"print\" is not a step\n"},
      {kFrame, with(kJ, "add score 1", "add scroe 1"),
       "story/storyline_j.story:4:7: J01: no variable is called \"scroe\"\n"},
      {kFrame, with(kJ, "{score}", "{scroe}"), "story/storyline_j.story:5:15: J01: no variable is called \"scroe\"\n"},
      {kFrame, with(kJ, "\"Score{score}so far\"", "\"Score {score so far\""),
       "story/storyline_j.story:5:15: J01: a number in a line is written {variable}, with both braces\n"},
      {kFrame, with(kJ, "  line \"No\"", "  line \"No\" now"),
       "story/storyline_j.story:14:8: J02: a text runs from its opening quote to a closing quote at the end "
       "of the line\n"},
      {kFrame, with(kJ, "  line \"No\"", "  when score > 1\n  line \"No\""),
       "story/storyline_j.story:16:3: J02: a `when` is still open: close it with `end`\n"},
      {kFrame, with(kJ, "scene J02", "scene J01"),
       "story/storyline_j.story:13:7: J01: \"J01\" is written twice; the first is at "
       "story/storyline_j.story:3\n"},
      {kFrame, with(kJ, "  otherwise again at menu\n", ""),
       "story/storyline_j.story:10:1: J01: the menu says nothing of an unmatched answer: add `otherwise`\n"},
      {kFrame, with(kJ, "  next -> end screen", "  option X -> J01 \" X = Back\""),
       "story/storyline_j.story:15:10: J02: the option leads somewhere, but the scene has no menu: add a "
       "`prompt`\n"},
      {kFrame, with(with(kJ, "prompt \"", "prompt number \""), "option Y", "option Yes"),
       "story/storyline_j.story:8:10: J01: the key \"Yes\" of a number menu is not a whole number\n"},
      {kFrame, with(kJ, "next -> end screen", "next -> end screen\n  line \"Late\""),
       "story/storyline_j.story:16:3: J02: after `next` only more `next` lines follow in a scene\n"},
      {with(kFrame, "start title screen\n", ""), "storyline J\nstart title screen\n" + kJ.substr(12), ""},
      // What the checks of the records find, at the record.
      {kFrame, with(kJ, "\"No\"", "\"" + std::string(80, 'o') + "\""),
       "story/storyline_j.story:14:3: J02: the line \"" + std::string(80, 'o') +
           "\" is 80 characters long, more than 79\n"},
      {kFrame, with(kJ, "-> J02", "-> J03"),
       "story/storyline_j.story:9:10: J01: key \"N\" leads to \"J03\", which does "
       "not exist\nstory/storyline_j.story:13:7: J02: no path from the title screen reaches it\n"},
      {kFrame, with(kJ, "colour 9", "colour 40"),
       "story/storyline_j.story:7:3: J01: colour 40 in its option block is not one of the colours 0 to 31\n"},
      // What the author's check finds, at the scene.
      {kFrame, with(kJ, "( Y, N )", "( Y, N, Q )"),
       "story/storyline_j.story:3:7: J01: the prompt lists \"Q\", which is not a key\n"},
  };
  // The story text is printed on failure, since the cases have no names.
  for (const auto& c : cases) EXPECT_EQ(faultsOf(files(c.frame, c.j)), c.expected) << c.j;
}

TEST(StoryCompiler, KeepsIntendedFindingsAndRefusesStaleOnes) {
  // The inner quotes do not end the text, which runs to the quote at the end of its line. The
  // finding is written without its scene; the message below puts "J01: " in front.
  const std::string kept =
      "  otherwise again at menu\n  intended \"the prompt lists \"Q\", which is not a key\"\n"
      "  because \"on purpose\"\n";
  const std::string j = with(kJ, "  otherwise again at menu\n", kept);
  // The prompt now lists Q, so the finding occurs, is covered by the exception, and the story
  // compiles.
  EXPECT_EQ(faultsOf(files(kFrame, with(j, "( Y, N )", "( Y, N, Q )"))), "");
  // Here the prompt is sound, so the exception matches nothing and is itself refused, at its own
  // line.
  EXPECT_EQ(faultsOf(files(kFrame, j)),
            "story/storyline_j.story:12:3: no such finding any more, so drop it from the intended ones: "
            "J01: the prompt lists \"Q\", which is not a key\n");
  EXPECT_EQ(faultsOf(files(kFrame, with(j, "  because \"on purpose\"\n", ""))),
            "story/storyline_j.story:14:1: J01: an `intended` finding is followed by its `because`\n");
}

}  // namespace
}  // namespace pavis::author
