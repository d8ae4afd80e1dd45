/*
 * Writes a scene as a player would read it, once for each way that leads into it. writeReading
 * gathers those ways with waysInto, and writeBlock prints the screen before the scene, the scene's
 * own text and its ways out. render and textOf make the text as Rows without running the story: a
 * condition becomes a note beside the line, unless the way in already settles it. linesBefore
 * walks backwards through the story to fill the earlier screen. The Exploration only tells which
 * ways some run takes, by scene id and position in waysOut.
 */
#include "author/reading_view.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "author/story_graph.h"
#include "author/utf8.h"
#include "story/story.h"
#include "engine/scene_rules.h"

namespace pavis::author {

namespace {

constexpr std::size_t kBefore = 6;        // lines of the screen shown before the scene
constexpr std::size_t kScreenWidth = 80;  // notes stand right of the widest line

// One row of the view: a line as the screen shows it (UTF-8), or what
// happens instead of a line; with the condition it is printed under.
struct Row {
  std::string text;
  // Empty when the line shows unconditionally.
  std::string note;
  bool event = false;  // a happening, such as a wait, and no line of text
};
using Rows = std::vector<Row>;

// The last letter answer on the way in, where the way tells it.
using KnownAnswer = std::optional<std::string>;

// A number prints with a sign place before it and a blank after it.
std::string withPlaceholders(const step::CompositeLine& line) {
  std::string s = utf8(line.first);
  for (const auto& [var, text] : line.parts) s += std::string(" \u2039") + varName(var) + "\u203a " + utf8(text);
  return s;
}

std::string joinedCondition(const std::string& outer, const Condition& c) {
  // Only the outermost condition gets "only if". A step inside two Whens reads "only if pool <= 5
  // and ..." with the inner condition at the end.
  const std::string inner = utf8(describeCondition(c));
  return outer.empty() ? "only if " + inner : outer + " and " + inner;
}

void render(const Steps& steps, const KnownAnswer& answer, const std::string& only, Rows& rows) {
  // `only` is the note gathered from the Whens around these steps, and each row made here carries
  // it. An action without a branch below leaves no row.
  for (const Step& s : steps) {
    std::visit(
        [&](const auto& a) {
          using A = std::decay_t<decltype(a)>;
          if constexpr (std::is_same_v<A, step::Line> || std::is_same_v<A, step::Option>) {
            rows.push_back({utf8(a.text), only});
          } else if constexpr (std::is_same_v<A, step::Blank>) {
            rows.push_back({"", only});
          } else if constexpr (std::is_same_v<A, step::CompositeLine>) {
            rows.push_back({withPlaceholders(a), only});
          } else if constexpr (std::is_same_v<A, step::When>) {
            // A known answer decides the condition at once: matching steps are shown without a
            // further note, others are left out. With the answer unknown, both kinds are shown
            // with the condition as a note.
            if (a.condition.answerIs && answer) {
              if (*answer == *a.condition.answerIs) render(a.steps, answer, only, rows);
            } else {
              render(a.steps, answer, joinedCondition(only, a.condition), rows);
            }
          } else if constexpr (std::is_same_v<A, step::Clear>) {
            rows.push_back({"(the screen is cleared)", only, true});
          } else if constexpr (std::is_same_v<A, step::Locate>) {
            rows.push_back(
                {"(the cursor goes to row " + std::to_string(a.row) + ", column " + std::to_string(a.column) + ")",
                 only, true});
          } else if constexpr (std::is_same_v<A, step::WaitForSpace>) {
            rows.push_back({"(waits for the space bar)", only, true});
          } else if constexpr (std::is_same_v<A, step::Exit>) {
            rows.push_back({"(the program ends)", only, true});
          }
        },
        s.action);
  }
}

// What a scene prints from `point`, its prompt last.
Rows textOf(const Scene& scene, EntryPoint point, const KnownAnswer& answer) {
  Rows rows;
  for (const Steps* steps : stepsFrom(scene, point)) render(*steps, answer, "", rows);
  // The prompt has to stay the last row, since linesBefore adds the typed answer to it.
  if (scene.menu) rows.push_back({utf8(scene.menu->prompt), ""});
  return rows;
}

// Drops the fraction, so a choice number of 5.0 reads 5 and not 5.000000.
std::string numberText(float x) { return std::to_string(static_cast<long>(x)); }

std::string keyText(const Menu& menu, const Choice& c) {
  // What the menu reads decides which field of the choice counts: its key text or its number.
  return menu.reads == Reads::Answer ? utf8(c.key) : numberText(c.number);
}

// What the player types to take `way`, as it shows after the prompt.
std::string typed(const Scene& scene, const Way& way) {
  // Meant for scenes with a menu only: a way of kind `next` would fall through to the unmatched
  // text and use a menu that is not there.
  if (way.kind == Way::Kind::key) return keyText(*scene.menu, scene.menu->choices[way.index]);
  return scene.menu->reads == Reads::Answer ? "(an answer that matches no key)" : "(a number that matches no key)";
}

KnownAnswer answerGiven(const Scene& from, const Way& way) {
  // Only a key of a menu that reads text tells the answer. After a number, an unmatched answer or
  // a plain next it stays unknown, and conditions on it remain notes. The kind is tested first
  // because a scene without a menu has none to look at.
  if (way.kind != Way::Kind::key || from.menu->reads != Reads::Answer) return std::nullopt;
  return from.menu->choices[way.index].key;
}

// `from` points into the story's scenes, so the table has to outlive these records.
struct WayIn {
  const Scene* from = nullptr;  // none: the start of the run
  Way way;
  // Stays true for the start, which every run passes.
  bool taken = true;
};

std::vector<WayIn> waysInto(const SceneTable& story, const Exploration& found, const Scene& scene, EntryPoint point) {
  std::vector<WayIn> in;
  // The start comes first, then the ways in the story's order. A scene that leads back to itself
  // is among them.
  if (story.start() == Target{scene.id, point}) in.push_back({});
  for (const Scene& s : story.scenes()) {
    const std::vector<Way> ways = waysOut(s);
    for (std::size_t i = 0; i < ways.size(); ++i)
      if (ways[i].to == Target{scene.id, point}) in.push_back({&s, ways[i], found.waysTaken.contains({s.id, i})});
  }
  return in;
}

// The screen's last `wanted` lines as `from` hands over by `way`. When
// `from` prints fewer, and one way alone leads into it, the lines before
// come from there.
Rows linesBefore(const SceneTable& story, const Exploration& found, const Scene& from, const Way& way,
                 std::size_t wanted) {
  // Shown from its top with no known answer, because how the run came into `from` is not settled
  // here.
  Rows rows = textOf(from, EntryPoint::Entry, std::nullopt);
  if (from.menu) {
    // The answer goes on the prompt's own row, as it appears when typed.
    rows.back().text += typed(from, way);
    if (from.menu->blankAfterAnswer) rows.push_back({"", ""});
  }
  if (rows.size() >= wanted) {
    // With 9 rows and 6 wanted, the first 3 go. The heading is added afterwards and does not count
    // towards `wanted`.
    rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(wanted));
    rows.insert(rows.begin(), {"(the end of " + from.id + ")", "", true});
    return rows;
  }
  rows.insert(rows.begin(), {"(" + from.id + ")", "", true});
  std::vector<WayIn> in = waysInto(story, found, from, EntryPoint::Entry);
  // Ways no run takes are dropped first, so they cannot make the way in look ambiguous.
  std::erase_if(in, [](const WayIn& w) { return !w.taken; });
  // The heading is not counted: with 6 wanted and 2 rows of its own, `from` leaves room for 4. It
  // is at least 1 here, since the longer case has returned.
  const std::size_t room = wanted - (rows.size() - 1);
  // Goes no further back when several ways or none lead in, when the run starts here, or when the
  // scene's one way in comes from itself.
  if (in.size() != 1 || !in.front().from || in.front().from == &from) return rows;
  Rows earlier = linesBefore(story, found, *in.front().from, in.front().way, room);
  earlier.insert(earlier.end(), rows.begin(), rows.end());
  return earlier;
}

std::size_t widthOf(const std::string& utf8Text) {
  // Counts the bytes that start a character and skips UTF-8 continuation bytes. A placeholder such
  // as ‹pool› is 10 bytes but 6 places wide; padding by size() would misalign the rows.
  return static_cast<std::size_t>(
      std::count_if(utf8Text.begin(), utf8Text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void writeRows(const Rows& rows, std::ostream& out) {
  for (const Row& r : rows) {
    const std::string text = r.event ? r.text : "| " + r.text;
    out << "    " << text;
    if (!r.note.empty())
      out << std::string(kScreenWidth + 2 - std::min(widthOf(text), kScreenWidth), ' ') << "[" << r.note << "]";
    out << '\n';
  }
}

const char* pointPhrase(EntryPoint p) {
  // Indexed by the enum's value, so the phrases have to follow the order of EntryPoint, and a new
  // entry point needs one here.
  static constexpr const char* kPhrases[] = {"from the top", "at its menu", "at its options"};
  return kPhrases[static_cast<std::size_t>(p)];
}

std::string firstLineOf(const SceneTable& story, const Target& t) {
  const Scene* scene = story.find(t.scene);
  // A target that is not in the table gives no preview.
  if (!scene) return "";
  for (const Row& r : textOf(*scene, t.point, std::nullopt)) {
    // Blank rows and happenings are passed over, so the preview is the first row with visible
    // text, without its indent.
    const auto start = r.text.find_first_not_of(' ');
    if (!r.event && start != std::string::npos) return "   | " + r.text.substr(start);
  }
  return "";
}

std::string destination(const SceneTable& story, const Scene& from, const Target& t) {
  // A way back to the same scene names only the entry point; its first line is on the page
  // already.
  if (t.scene == from.id) return "this scene again, " + std::string(pointPhrase(t.point));
  const std::string at = t.point == EntryPoint::Entry ? "" : std::string(" ") + pointPhrase(t.point);
  return t.scene + at + firstLineOf(story, t);
}

// "by the answer "M"", "when pool <= 5", "as it goes on".
std::string wayPhrase(const Scene& scene, const Way& way) {
  switch (way.kind) {
    case Way::Kind::key: {
      const Menu& menu = *scene.menu;
      const std::string key = keyText(menu, menu.choices[way.index]);
      return menu.reads == Reads::Answer ? "by the answer \"" + key + "\"" : "by the number " + key;
    }
    case Way::Kind::noMatch:
      return scene.menu->reads == Reads::Answer ? "by an answer that matches no key"
                                                : "by a number that matches no key";
    case Way::Kind::next:
      break;
  }
  // For a next, the index counts within scene.next, not among the menu's choices.
  const Next& n = scene.next[way.index];
  if (n.condition) return "when " + utf8(describeCondition(*n.condition));
  // An unconditional next in first place is the plain way on; later in the list it is the
  // fallback. With "pool <= 5" first and a bare next second, the second reads "when none of its
  // conditions holds".
  return way.index == 0 ? "as it goes on" : "when none of its conditions holds";
}

// How a way out is listed: by what is typed or the condition of a next.
std::string wayLabel(const Scene& scene, const Way& way) {
  // Splits the cases as wayPhrase does, in shorter words for a list; a new kind of way has to be
  // added to both.
  switch (way.kind) {
    case Way::Kind::key:
      return typed(scene, way);
    case Way::Kind::noMatch:
      return scene.menu->reads == Reads::Answer ? "any other answer" : "any other number";
    case Way::Kind::next:
      break;
  }
  const Next& n = scene.next[way.index];
  if (n.condition) return "if " + utf8(describeCondition(*n.condition));
  return way.index == 0 ? "then" : "otherwise";
}

void writeWaysOn(const SceneTable& story, const Exploration& found, const Scene& scene, std::ostream& out) {
  const std::vector<Way> ways = waysOut(scene);
  // A scene without ways out gets no heading either.
  if (ways.empty()) return;
  out << "  " << (scene.menu ? "Answers:" : "Goes on:") << '\n';
  std::size_t width = 0;
  // A first pass over the labels finds the widest, so that the arrows stand in one column.
  for (const Way& w : ways) width = std::max(width, widthOf(wayLabel(scene, w)));
  for (std::size_t i = 0; i < ways.size(); ++i) {
    const Way& w = ways[i];
    const std::string label = wayLabel(scene, w);
    out << "    " << label << std::string(width - widthOf(label), ' ') << " -> " << destination(story, scene, w.to)
        << (found.waysTaken.contains({scene.id, i}) ? "" : "   [no run takes this]") << '\n';
  }
}

void writeBlock(const SceneTable& story, const Exploration& found, const Scene& scene, EntryPoint point,
                const WayIn& in, std::ostream& out) {
  out << "=== " << scene.id << (point == EntryPoint::Entry ? "" : std::string(" ") + pointPhrase(point));
  if (in.from) {
    out << ", arriving from " << in.from->id << " " << wayPhrase(*in.from, in.way);
  } else {
    out << ", at the start of the run";
  }
  out << (in.taken ? "" : " [no run takes this way]") << " ===\n";
  if (in.from) {
    out << "  Before it:\n";
    writeRows(linesBefore(story, found, *in.from, in.way, kBefore), out);
  }
  out << "  " << scene.id << ":\n";
  // The answer that led here settles the scene's conditions on it; at the start of the run there
  // is none to pass on.
  writeRows(textOf(scene, point, in.from ? answerGiven(*in.from, in.way) : std::nullopt), out);
  writeWaysOn(story, found, scene, out);
  out << '\n';
}

}  // namespace

void writeReadingLegend(std::ostream& out) {
  out << "Lines after | are as the screen shows them, with \u2039pool\u203a for a number as it prints:\n"
         "a blank (or the minus sign in its place), the digits, a blank. pavis3-story numbers\n"
         "shows every kind of value each such line prints. Notes in [ ] say when a line shows.\n\n";
}

void writeReading(const SceneTable& story, const Exploration& found, const Scene& scene, std::ostream& out) {
  // Ways that no run takes still get a block, marked as such, and count as found. The fallback
  // below is for a scene that no way and no start leads to, which is shown once from its top.
  bool any = false;
  for (const EntryPoint p : {EntryPoint::Entry, EntryPoint::Menu, EntryPoint::Options}) {
    for (const WayIn& in : waysInto(story, found, scene, p)) {
      writeBlock(story, found, scene, p, in, out);
      any = true;
    }
  }
  if (any) return;
  out << "=== " << scene.id << ", which no way leads into ===\n";
  writeRows(textOf(scene, EntryPoint::Entry, std::nullopt), out);
  writeWaysOn(story, found, scene, out);
  out << '\n';
}

}  // namespace pavis::author
