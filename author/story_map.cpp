/*
 * Prints the story as a directed graph in DOT. writeMap first fills a cluster for each storyline
 * with the lines from nodeOf, then draws the ways from waysOut as edges through edgeOf. Both look
 * up the explored endings by name to add score ranges to their labels. Node names and edge ends
 * are both quoted by id(), so that they meet.
 */
#include "author/story_map.h"

#include <algorithm>
#include <sstream>

#include "author/utf8.h"
#include "story/story.h"

namespace pavis::author {

namespace {

constexpr std::size_t kFirstWords = 4;

std::string escaped(const std::string& text) {
  std::string s;
  for (const char c : text) {
    if (c == '"' || c == '\\') s += '\\';
    s += c;
  }
  return s;
}

std::string id(const std::string& scene) { return "\"" + escaped(scene) + "\""; }

// Searches steps, lead and options in that order, inside `when` steps too, and keeps the first
// line with text; lines of numbers and option lines don't count. The stream splits at white space,
// so indentation falls away. Without such a line the result is empty.
std::string firstLine(const Scene& scene) {
  std::string found;
  forEachActionOf(scene, [&](const auto& a) {
    using A = std::decay_t<decltype(a)>;
    if constexpr (std::is_same_v<A, step::Line>)
      if (found.empty()) found = a.text;
  });
  std::istringstream in(found);
  std::string words, word;
  for (std::size_t n = 0; n < kFirstWords && in >> word; ++n) words += (n ? " " : "") + word;
  return utf8(words);
}

std::string range(const Ending& e) {
  const auto end = [](const ScoreEnd& s) {
    std::ostringstream t;
    // For an open end only the sign of the score matters. Open below with a negative score and 12
    // above reads "score -inf .. 12".
    if (s.unbounded)
      t << (s.score < 0 ? "-inf" : "+inf");
    else
      t << s.score;
    return t.str();
  };
  return "score " + end(e.lowest) + " .. " + end(e.highest);
}

const Ending* endingNamed(const Exploration& found, const std::string& name) {
  for (const Ending& e : found.endings)
    if (e.name == name) return &e;
  return nullptr;
}

std::string entryNote(const Target& t) {
  return t.point == EntryPoint::Entry ? "" : t.point == EntryPoint::Menu ? " (menu)" : " (options)";
}

// How each kind of way is drawn: keys solid, unmatched answers dashed,
// conditions dotted.
std::string edgeOf(const Scene& s, const Way& w, const Exploration& found) {
  std::string label, style;
  switch (w.kind) {
    case Way::Kind::key:
      label = s.menu->choices[w.index].key;
      break;
    case Way::Kind::noMatch:
      // Any no-match way back into the same scene is "again", whichever entry point it takes;
      // entryNote adds the point.
      label = w.to.scene == s.id ? "again" : "no match";
      style = "dashed";
      break;
    case Way::Kind::next:
      if (const auto& c = s.next[w.index].condition) {
        label = describeCondition(*c);
        style = "dotted";
      }
      break;
  }
  label += entryNote(w.to);
  // A single answer can be an ending of its own, listed under the scene's id and the way's words,
  // such as "J08 key S".
  if (w.kind != Way::Kind::next)
    if (const Ending* e = endingNamed(found, s.id + " " + describeWay(s, w))) label += "\\n" + range(*e);
  std::string attrs = "label=\"" + escaped(utf8(label)) + "\"";
  if (!style.empty()) attrs += ", style=" + style;
  return "  " + id(s.id) + " -> " + id(w.to.scene) + " [" + attrs + "];\n";
}

std::string nodeOf(const Scene& s, const Exploration& found) {
  // The \n is joined on after escaping, because DOT has to see its single backslash to break the
  // line.
  std::string label = escaped(s.id) + "\\n" + escaped(firstLine(s));
  std::string attrs;
  if (const Ending* e = endingNamed(found, s.id)) {
    label += "\\n" + range(*e);
    attrs = ", peripheries=2";
  }
  // Takes the place of the double border set above; the score range stays in the label.
  if (s.id == kEndScreen) attrs = ", shape=doubleoctagon";
  return "    " + id(s.id) + " [label=\"" + label + "\"" + attrs + "];\n";
}

}  // namespace

void writeMap(const SceneTable& story, const Exploration& found, std::ostream& out) {
  out << "digraph story {\n"
         "  graph [rankdir=TB, fontname=\"Helvetica\", nodesep=0.3, ranksep=0.4];\n"
         "  node [shape=box, style=rounded, fontname=\"Helvetica\", fontsize=10];\n"
         "  edge [fontname=\"Helvetica\", fontsize=8];\n";
  // A cluster for each storyline, in the order the story files give them.
  std::vector<std::string> storylines;
  for (const Scene& s : story.scenes())
    if (std::find(storylines.begin(), storylines.end(), story.storylineOf(s.id)) == storylines.end())
      storylines.push_back(story.storylineOf(s.id));
  for (const std::string& line : storylines) {
    const std::string title = line == "frame" ? "The frame" : "Storyline " + line;
    // Graphviz draws a box only for a subgraph whose name begins with "cluster". The storyline's
    // name follows unquoted, so it has to be made of letters, digits and underscores.
    out << "  subgraph cluster_" << line << " {\n    label=\"" << title << "\";\n";
    for (const Scene& s : story.scenes())
      if (story.storylineOf(s.id) == line) out << nodeOf(s, found);
    out << "  }\n";
  }
  // Edges stand outside the clusters: DOT puts a node into a subgraph that mentions it, so an edge
  // inside one would pull its far end in as well.
  for (const Scene& s : story.scenes())
    for (const Way& w : waysOut(s)) out << edgeOf(s, w, found);
  out << "}\n";
}

}  // namespace pavis::author
