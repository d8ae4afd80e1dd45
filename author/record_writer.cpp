/*
 * Turns a scene table into C++ source text whose constant arrays refer to each other by index and
 * count. The free functions spell single values as initializers, while Tables collects the
 * finished rows as the scenes are walked, so that a row can name the place of rows stored before
 * it. writeRecords feeds it the intended exceptions, then the scenes one storyline at a time, and
 * prints the arrays only when all are filled. Rows are appended or put into slots reserved for
 * them, so an index once written into a row stays right.
 */
#include "author/record_writer.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "author/story_graph.h"

namespace pavis::author {

namespace {

// A C++ literal of the text's bytes: code page 437 as octal escapes, which
// never run on into the characters after them.
std::string literal(const std::string& bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    // Plain char may be signed, and a negative value would print as a long octal number. As
    // unsigned, byte 0x82 gives \202.
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20 || b >= 0x7F || c == '?') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\%03o", b);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Exact: a float printed with nine significant digits reads back the same.
std::string number(float x) {
  // 5 is written as 5.0F, while 0.5 goes on to the format below and becomes 0.5F.
  if (std::floor(x) == x && std::fabs(x) < 1e7F) return std::to_string(static_cast<long>(x)) + ".0F";
  char text[32];
  std::snprintf(text, sizeof text, "%.9gF", static_cast<double>(x));
  return text;
}

// The enumerator's value is the index, so the names must stand in the order of Var, and a new
// variable needs a name both here and in varName.
const char* varOf(Var v) {
  static const char* const kNames[] = {"Score", "Tally", "PoolStart", "Draw",        "Pool",
                                       "FlagA", "FlagB", "FlagC",     "RepeatCount", "NumericAnswer"};
  return kNames[static_cast<int>(v)];
}
std::string var(Var v) { return std::string("Var::") + varOf(v); }

std::string point(EntryPoint p) {
  static const char* const kPoints[] = {"Entry", "Menu", "Options"};
  return std::string("EntryPoint::") + kPoints[static_cast<int>(p)];
}

// First index and count, not first and last: rows 4 to 6 are {4, 3}.
std::string range(std::size_t first, std::size_t count) {
  return "{" + std::to_string(first) + ", " + std::to_string(count) + "}";
}

std::string target(const Target& t) { return "{" + literal(t.scene) + ", " + point(t.point) + "}"; }

// Variable, relation and constant are written even when the answer is tested. The last field tells
// the two kinds apart: nullptr for a test of a variable, a string literal for one of the answer.
std::string condition(const Condition& c) {
  static const char* const kRelations[] = {"Equal", "NotEqual", "Less", "Greater", "LessOrEqual", "GreaterOrEqual"};
  return std::string("{") + var(c.var) + ", Relation::" + kRelations[static_cast<int>(c.relation)] + ", " +
         number(c.constant) + ", " + (c.answerIs ? literal(*c.answerIs) : "nullptr") + "}";
}

// kOps is indexed by value and must keep the order of Effect::Op. Target, constant and both
// operands are written whichever operation it is, so the columns stay the same.
std::string effect(const Effect& e) {
  static const char* const kOps[] = {"Add", "Assign", "AssignDifference", "AssignDraw", "ReseedFromClock"};
  return std::string("{Effect::Op::") + kOps[static_cast<int>(e.op)] + ", " + var(e.target) + ", " +
         number(e.constant) + ", " + var(e.a) + ", " + var(e.b) + "}";
}

// The tables as rows of C++ initializers, filled as the scenes are walked.
class Tables {
 public:
  void scene(const Scene& s) {
    // This line stores the scene's steps and the next one its menu, each in its own table. The
    // scene's row is stored last, when the indices it needs are known.
    std::string row = "{" + literal(s.id) + ", " + steps(s.steps) + ", ";
    row += s.menu ? std::to_string(menu(*s.menu)) : "kNoMenu";
    // Taken before the nexts go in, so that the range starts at the first of them: with 7 rows
    // stored and 2 nexts to add it is {7, 2}.
    const std::size_t first = nexts_.size();
    // A next without a condition is marked false and has {} in the condition's place, which keeps
    // the target in its column.
    for (const Next& n : s.next)
      nexts_.push_back("{" + std::string(n.condition ? "true" : "false") + ", " +
                       (n.condition ? condition(*n.condition) : "{}") + ", " + target(n.target) + "}");
    scenes_.push_back(row + ", " + range(first, s.next.size()) + "}");
  }

  void intended(const IntendedException& e) {
    intended_.push_back("{" + literal(e.finding) + ", " + literal(e.reason) + "}");
  }

  // The range counts rows of kScenes, so `first` must be the place where the storyline's first
  // scene was stored.
  void storyline(const std::string& name, std::size_t first, std::size_t count) {
    storylines_.push_back("{" + literal(name) + ", " + range(first, count) + "}");
  }

  // kStory comes last because it takes the address and size of the arrays, which must be declared
  // by then.
  void write(std::ostream& out, const Target& start) const {
    table(out, "StepRecord", "kSteps", steps_);
    table(out, "PartRecord", "kParts", parts_);
    table(out, "ChoiceRecord", "kChoices", choices_);
    table(out, "MenuRecord", "kMenus", menus_);
    table(out, "NextRecord", "kNexts", nexts_);
    table(out, "SceneRecord", "kScenes", scenes_);
    table(out, "StorylineRecord", "kStorylines", storylines_);
    table(out, "IntendedRecord", "kIntended", intended_);
    out << "constexpr StoryRecords kStory{{kSteps.data(), kSteps.size()}, {kParts.data(), kParts.size()},\n"
           "    {kChoices.data(), kChoices.size()}, {kMenus.data(), kMenus.size()},\n"
           "    {kNexts.data(), kNexts.size()}, {kScenes.data(), kScenes.size()},\n"
           "    {kStorylines.data(), kStorylines.size()}, "
        << target(start) << ",\n    {kIntended.data(), kIntended.size()}};\n";
  }

 private:
  static void table(std::ostream& out, const char* type, const char* name, const std::vector<std::string>& rows) {
    out << "constexpr std::array<" << type << ", " << rows.size() << "> " << name << "{{\n";
    for (const std::string& row : rows) out << "    " << row << ",\n";
    out << "}};\n\n";
  }

  // A list's steps side by side, so that a range holds them; a `when`'s own
  // steps follow after.
  std::string steps(const Steps& list) {
    // Slots for the whole list are reserved before a step is built, since building a `when`
    // appends its own steps. In an empty table a line, a `when` with two steps and a blank take
    // slots 0 to 2 and the inner steps 3 and 4: the `when` refers to {3, 2} and the list is {0,
    // 3}.
    const std::size_t first = steps_.size();
    steps_.resize(first + list.size());
    // step() may grow steps_ and move its rows. Since C++17 the right side of an assignment is
    // evaluated first, so the slot is looked up only after that; a reference taken earlier could
    // dangle.
    for (std::size_t i = 0; i < list.size(); ++i) steps_[first + i] = step(list[i]);
    return range(first, list.size());
  }

  // Gives the row for one step and stores its parts or inner steps on the way. Only the fields a
  // kind uses are named; the others are left to the record's defaults.
  std::string step(const Step& s) {
    return std::visit(
        [&](const auto& a) -> std::string {
          using A = std::decay_t<decltype(a)>;
          if constexpr (std::is_same_v<A, step::Colour>)
            return "{.kind = StepKind::Colour, .x = " + std::to_string(a.colour) + "}";
          if constexpr (std::is_same_v<A, step::Blank>) return "{.kind = StepKind::Blank}";
          if constexpr (std::is_same_v<A, step::Line>)
            return "{.kind = StepKind::Line, .text = " + literal(a.text) + "}";
          if constexpr (std::is_same_v<A, step::CompositeLine>) {
            // The children of a line of numbers are a range of kParts, those of a `when` a range
            // of kSteps, so a range can only be read together with its kind.
            const std::size_t first = parts_.size();
            for (const auto& [v, text] : a.parts) parts_.push_back("{" + var(v) + ", " + literal(text) + "}");
            return "{.kind = StepKind::CompositeLine, .text = " + literal(a.first) +
                   ", .children = " + range(first, a.parts.size()) + "}";
          }
          if constexpr (std::is_same_v<A, step::Apply>)
            return "{.kind = StepKind::Apply, .effect = " + effect(a.effect) + "}";
          if constexpr (std::is_same_v<A, step::When>) {
            const std::string head = "{.kind = StepKind::When, .condition = " + condition(a.condition);
            return head + ", .children = " + steps(a.steps) + "}";
          }
          if constexpr (std::is_same_v<A, step::Option>)
            return "{.kind = StepKind::Option, .text = " + literal(a.text) + ", .key = " + literal(a.key) + "}";
          if constexpr (std::is_same_v<A, step::Clear>) return "{.kind = StepKind::Clear}";
          // x carries the row and y the column, not the other way round.
          if constexpr (std::is_same_v<A, step::Locate>)
            return "{.kind = StepKind::Locate, .x = " + std::to_string(a.row) + ", .y = " + std::to_string(a.column) +
                   "}";
          if constexpr (std::is_same_v<A, step::WaitForSpace>) return "{.kind = StepKind::WaitForSpace}";
          if constexpr (std::is_same_v<A, step::Exit>) return "{.kind = StepKind::Exit}";
        },
        s.action);
  }

  // Stores lead, options and choices first, then the menu's own row, which holds their ranges. The
  // index returned is that of the row just added, for the scene to keep.
  std::size_t menu(const Menu& m) {
    const std::string lead = steps(m.lead);
    const std::string options = steps(m.options);
    const std::size_t first = choices_.size();
    for (const Choice& c : m.choices)
      choices_.push_back("{" + literal(c.key) + ", " + number(c.number) + ", " + target(c.target) + "}");
    static const char* const kKinds[] = {"Again", "ContinueTo"};
    menus_.push_back("{" + lead + ", " + options + ", " + literal(m.prompt) + ", " +
                     (m.reads == Reads::Answer ? "Reads::Answer" : "Reads::NumericAnswer") + ", " +
                     (m.blankAfterAnswer ? "true" : "false") + ", " + range(first, m.choices.size()) +
                     ", NoMatch::Kind::" + kKinds[static_cast<int>(m.noMatch.kind)] + ", " + point(m.noMatch.point) +
                     ", " + target(m.noMatch.target) + "}");
    return menus_.size() - 1;
  }

  std::vector<std::string> steps_, parts_, choices_, menus_, nexts_, scenes_, storylines_, intended_;
};

}  // namespace

void writeRecords(const SceneTable& story, const std::vector<IntendedException>& intended, std::ostream& out) {
  Tables tables;
  for (const IntendedException& e : intended) tables.intended(e);
  const std::vector<Scene>& scenes = story.scenes();
  // A storyline is a run of neighbouring scenes with one name: scenes 0 to 2 and 3 to 7 give {0,
  // 3} and {3, 5}. A name that came back after another would get a second row, so a storyline's
  // scenes have to stand together in the table.
  for (std::size_t first = 0; first < scenes.size();) {
    const std::string& name = story.storylineOf(scenes[first].id);
    std::size_t last = first;
    while (last < scenes.size() && story.storylineOf(scenes[last].id) == name) tables.scene(scenes[last++]);
    tables.storyline(name, first, last - first);
    first = last;
  }
  // The tables name StoryRecords without its namespace, which works through the using directive
  // printed here.
  out << "// Written by pavis3-storyc from the story files: edit those, not this.\n\n"
         "#include <array>\n\n#include \"engine/story_records.h\"\n#include \"story/story.h\"\n\n"
         "namespace pavis {\n\nnamespace {\n\nusing namespace records;\n\n";
  tables.write(out, story.start());
  // The anonymous namespace is closed before compiledStory, which needs external linkage to be
  // called from other sources; the arrays stay private to the generated one.
  out << "\n}  // namespace\n\nconst records::StoryRecords& compiledStory() { return kStory; }\n\n"
         "}  // namespace pavis\n";
}

}  // namespace pavis::author
