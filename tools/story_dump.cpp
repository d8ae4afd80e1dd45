// One-off: writes the story's C++ scene tables out as story files, with the
// comments that precede each scene in the table sources. Run once to move
// the story into text; the story files are the source from then on.
//
//   story-dump OUT_DIR TABLE_SOURCE...

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "engine/frame.h"
#include "story/story.h"

namespace {

using namespace pavis;

// Turns code page 437 bytes into UTF-8, so 0x84 becomes two bytes. Control bytes end the dump with
// an error: a line feed, say, would split a step that must stay on one line.
std::string utf8(const std::string& bytes) {
  std::string out;
  // Through an unsigned byte, because where char is signed 0x84 would be negative and pass for a
  // control byte.
  for (const char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b < 0x20 || b == 0x7F) throw std::runtime_error("control byte in a text: " + bytes);
    cp437::appendUtf8(out, b);
  }
  return out;
}

// Whole values are written without a point, 3.0 as "3", and must fit a long. Others get nine
// significant digits, enough to bring any float back: 0.1f becomes "0.100000001". Reading the text
// back proves it before it is used.
std::string number(float x) {
  if (std::floor(x) == x) return std::to_string(static_cast<long>(x));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(x));
  if (std::stof(buffer) != x) throw std::runtime_error("number does not round-trip");
  return buffer;
}

// Indexed by the enumerator's value, so the names must stay in the order of Var, and a new
// variable needs its name here.
const char* varName(Var v) {
  static const char* const kNames[] = {"score", "tally", "poolStart", "draw", "pool",
                                       "flagA", "flagB", "flagC", "repeatCount", "numericAnswer"};
  return kNames[static_cast<int>(v)];
}

// The point picks the suffix by its value; the first one adds nothing. Gives for example "-> J05
// at menu".
std::string target(const Target& t) {
  static const char* const kPoints[] = {"", " at menu", " at options"};
  return "-> " + t.scene + kPoints[static_cast<int>(t.point)];
}

// An answer to compare with goes first; variable, relation and constant are read only when there
// is none. Gives for example "score >= 10".
std::string condition(const Condition& c) {
  if (c.answerIs) return "answer is " + utf8(*c.answerIs);
  static const char* const kRelations[] = {"=", "<>", "<", ">", "<=", ">="};
  return std::string(varName(c.var)) + " " + kRelations[static_cast<int>(c.relation)] + " " +
         number(c.constant);
}

std::string quoted(const std::string& text) { return "\"" + utf8(text) + "\""; }

// The keys that option lines give a target to: each choice once, in the
// order of the option lines.
class Keys {
 public:
  explicit Keys(const Menu& menu) : menu_(menu) {}
  // The choice the next option line with `key` stands for, if any.
  const Choice* claim(const std::string& key) {
    // Takes the first choice with this key that is still free. With two choices of the same key,
    // the first option line gets the first and the second line the other; a third gets null.
    for (std::size_t i = 0; i < menu_.choices.size(); ++i) {
      if (used_.count(i) || menu_.choices[i].key != key) continue;
      used_[i] = true;
      order_.push_back(i);
      return &menu_.choices[i];
    }
    return nullptr;
  }
  // Choices without an option line of their own, in menu order; menuEnd() writes them as key
  // lines.
  std::vector<std::size_t> unclaimed() const {
    std::vector<std::size_t> rest;
    for (std::size_t i = 0; i < menu_.choices.size(); ++i)
      if (!used_.count(i)) rest.push_back(i);
    return rest;
  }
  // The story files list a letter menu's keys in file order and a number
  // menu's by number: the tables must agree.
  void checkOrder(const std::string& id) const {
    // Lines up the choices as the file will show them, claimed ones first, then the rest, and
    // wants 0, 1, 2 and so on. With choices J, K, R and option lines for J and R only, the order
    // is 0, 2, 1: an error.
    std::vector<std::size_t> order = order_;
    for (std::size_t i : unclaimed()) order.push_back(i);
    std::vector<std::size_t> expected;
    for (std::size_t i = 0; i < menu_.choices.size(); ++i) expected.push_back(i);
    if (menu_.reads == Reads::NumericAnswer) return;  // sorted by number on the way in
    if (order != expected) throw std::runtime_error(id + ": keys out of option order");
  }

 private:
  // A reference, so the menu must outlive this object, as must the pointers claim() hands out.
  const Menu& menu_;
  std::map<std::size_t, bool> used_;
  std::vector<std::size_t> order_;
};

class Writer {
 public:
  explicit Writer(std::ostream& out) : out_(out) {}

  // The order matters: steps, lead and options are written first because their option lines claim
  // choices, and only then are the order checked and the unclaimed keys written.
  void scene(const Scene& s, const std::vector<std::string>& comments) {
    out_ << '\n';
    for (const std::string& c : comments) out_ << "#" << (c.empty() ? "" : " ") << c << '\n';
    out_ << "scene " << s.id << '\n';
    if (s.menu) {
      Keys keys(*s.menu);
      // Lets step() reach this menu's choices. It points at a local, so it is reset before the
      // block ends.
      keys_ = &keys;
      steps(s.steps, 1);
      if (!s.menu->lead.empty()) {
        out_ << "lead\n";
        steps(s.menu->lead, 1);
      }
      if (!s.menu->options.empty()) {
        out_ << "options\n";
        steps(s.menu->options, 1);
      }
      keys.checkOrder(s.id);
      menuEnd(*s.menu, keys);
      keys_ = nullptr;
    } else {
      steps(s.steps, 1);
    }
    // In the scene's own order; one without a condition is written as a plain "next -> K02".
    for (const Next& n : s.next)
      out_ << "  next " << (n.condition ? "if " + condition(*n.condition) + " " : "") << target(n.target)
           << '\n';
  }

 private:
  void menuEnd(const Menu& m, const Keys& keys) {
    out_ << "prompt " << (m.reads == Reads::NumericAnswer ? "number " : "") << quoted(m.prompt) << '\n';
    for (std::size_t i : keys.unclaimed())
      out_ << "  key " << utf8(m.choices[i].key) << " " << target(m.choices[i].target) << '\n';
    if (m.blankAfterAnswer) out_ << "  blank after answer\n";
    static const char* const kPoints[] = {"", " at menu", " at options"};
    // The kind decides which field counts: the point for asking again, the target for going
    // elsewhere.
    if (m.noMatch.kind == NoMatch::Kind::Again)
      out_ << "  otherwise again" << kPoints[static_cast<int>(m.noMatch.point)] << '\n';
    else
      out_ << "  otherwise " << target(m.noMatch.target) << '\n';
  }

  void steps(const Steps& list, int depth) {
    for (const Step& s : list) step(s, depth);
  }

  // Writes one step on a line of its own, two spaces in per level of depth.
  void step(const Step& s, int depth) {
    const std::string indent(2 * depth, ' ');
    // The lambda is compiled once per kind of step. The branches need "if constexpr", since a
    // field such as a.colour exists in only some kinds and a plain "if" would not compile.
    std::visit(
        [&](const auto& a) {
          using A = std::decay_t<decltype(a)>;
          out_ << indent;
          if constexpr (std::is_same_v<A, step::Colour>) out_ << "colour " << a.colour;
          if constexpr (std::is_same_v<A, step::Blank>) out_ << "blank";
          if constexpr (std::is_same_v<A, step::Line>) out_ << "line " << quoted(a.text);
          if constexpr (std::is_same_v<A, step::CompositeLine>) {
            // Without numbers the output could not be told from a plain line's.
            if (a.parts.empty()) throw std::runtime_error("composite without numbers");
            std::string text = a.first;
            // Each variable goes in as a marker: "You have ", score and " points" give "You have
            // {score} points".
            for (const auto& [var, following] : a.parts) text += "{" + std::string(varName(var)) + "}" + following;
            out_ << "line " << quoted(text);
          }
          if constexpr (std::is_same_v<A, step::Apply>) effect(a.effect);
          if constexpr (std::is_same_v<A, step::When>) {
            // Ends its line itself, because the nested steps follow at once; "end" then gets the
            // newline shared by all steps.
            out_ << "when " << condition(a.condition) << '\n';
            steps(a.steps, depth + 1);
            out_ << indent << "end";
          }
          if constexpr (std::is_same_v<A, step::Option>) {
            // No target is written when the scene has no menu or no free choice has this key.
            const Choice* c = keys_ ? keys_->claim(a.key) : nullptr;
            out_ << "option " << utf8(a.key) << " " << (c ? target(c->target) + " " : "") << quoted(a.text);
          }
          if constexpr (std::is_same_v<A, step::Clear>) out_ << "clear";
          if constexpr (std::is_same_v<A, step::Locate>) out_ << "locate " << a.row << " " << a.column;
          if constexpr (std::is_same_v<A, step::WaitForSpace>) out_ << "wait for space";
          if constexpr (std::is_same_v<A, step::Exit>) out_ << "exit";
          out_ << '\n';
        },
        s.action);
  }

  // Leaves the newline to step(). Each operation reads only its own fields: a difference takes a
  // and b, as in "set pool poolStart - draw", and ignores the constant.
  void effect(const Effect& e) {
    switch (e.op) {
      case Effect::Op::Add: out_ << "add " << varName(e.target) << " " << number(e.constant); break;
      case Effect::Op::Assign: out_ << "set " << varName(e.target) << " " << number(e.constant); break;
      case Effect::Op::AssignDifference:
        out_ << "set " << varName(e.target) << " " << varName(e.a) << " - " << varName(e.b);
        break;
      case Effect::Op::AssignDraw:
        out_ << "set " << varName(e.target) << " random " << number(e.constant);
        break;
      case Effect::Op::ReseedFromClock: out_ << "reseed from clock"; break;
    }
  }

  std::ostream& out_;
  // Not owned; null except while a scene with a menu is being written.
  Keys* keys_ = nullptr;
};

// The comment lines just before each scene (and its chapter) in the sources.
std::map<std::string, std::vector<std::string>> commentsOf(const std::vector<std::string>& sources) {
  // The sources name these scenes by constant, but the comments are looked up by scene id.
  static const std::map<std::string, std::string> kFrameIds = {
      {"kTitleScreen", kTitleScreen}, {"kInfoScreen", kInfoScreen}, {"kHub", kHub}, {"kEndScreen", kEndScreen}};
  // Captures what follows the slashes less one space, so deeper indentation survives and a bare
  // "//" gives an empty line.
  const std::regex comment(R"(^\s*// ?(.*)$)");
  // Matches a scene's opening brace, or the head of a function returning scenes, where a chapter's
  // comment stands.
  const std::regex opener(R"(Scene\{|^Scenes? \w+\(\) \{)");
  // The first group is a quoted id such as "J05", the second a constant's name; just one of them
  // matches.
  const std::regex id(R"("([JK]\d\d)\"|\b(kTitleScreen|kInfoScreen|kHub|kEndScreen)\b)");
  std::map<std::string, std::vector<std::string>> found;
  for (const std::string& path : sources) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::vector<std::string> pending;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::smatch m;
      if (std::regex_match(lines[i], m, comment)) {
        pending.push_back(m[1]);
        continue;
      }
      if (!pending.empty() && std::regex_search(lines[i], opener)) {
        // The id may stand below the opening line, so this line and the next three are searched
        // and the first id found wins.
        for (std::size_t j = i; j < lines.size() && j < i + 4; ++j) {
          if (std::regex_search(lines[j], m, id)) {
            const std::string name = m[1].matched ? std::string(m[1]) : kFrameIds.at(m[2]);
            auto& list = found[name];
            // A scene can collect two blocks, its chapter's and its own. The empty entry between
            // them comes out as a bare "#".
            if (!list.empty()) list.push_back("");
            list.insert(list.end(), pending.begin(), pending.end());
            break;
          }
        }
      }
      // Blank lines keep the comment waiting; any other line of code uses it up, so it cannot
      // drift to a later scene.
      if (!lines[i].empty()) pending.clear();
    }
  }
  return found;
}

void writeFile(const std::string& path, const std::string& header, const std::vector<Scene>& scenes,
               const std::map<std::string, std::vector<std::string>>& comments) {
  // Replaces a file that is already there, but does not create a missing directory.
  std::ofstream out(path);
  out << header;
  Writer writer(out);
  for (const Scene& s : scenes) {
    const auto it = comments.find(s.id);
    writer.scene(s, it == comments.end() ? std::vector<std::string>{} : it->second);
  }
  // A stream stays failed, so this check after the last scene also tells of a file that could not
  // be opened.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  // OUT_DIR alone is enough: with no sources the scenes are written without comments.
  if (argc < 2) {
    std::cerr << "usage: story-dump OUT_DIR TABLE_SOURCE...\n";
    return 2;
  }
  try {
    const std::string dir = argv[1];
    // Gathered once from all the sources, so a scene finds its comments whichever source holds
    // them.
    const auto comments = commentsOf({argv + 2, argv + argc});
    writeFile(dir + "/frame.story",
              "# The frame around the storylines: the title screen, the author's notes,\n"
              "# the hub and the end screen.\nstoryline frame\nstart title screen\n",
              frameScreens(), comments);
    writeFile(dir + "/storyline_j.story", "# Storyline J: the night of the disk.\nstoryline J\n",
              storylineJ(), comments);
    writeFile(dir + "/storyline_k.story", "# Storyline K: the Sunday of the mad till.\nstoryline K\n",
              storylineK(), comments);
  } catch (const std::exception& e) {
    std::cerr << "story-dump: " << e.what() << '\n';
    // Files finished before the error stay on disk.
    return 1;
  }
  return 0;
}
