/*
 * Turns a finished Exploration into text without exploring anything itself. writePaths prints the
 * size of the search, then the range of scores for each ending, then what is left over when the
 * ways taken and scenes reached are subtracted from the whole story. A way is identified by its
 * scene's id and its position in waysOut, so that order has to be the one the exploration
 * recorded.
 */
#include "author/paths_report.h"

#include <cmath>
#include <sstream>

#include "author/utf8.h"

namespace pavis::author {

namespace {

std::string joined(const std::vector<std::string>& keys) {
  std::string s;
  for (const std::string& k : keys) s += (s.empty() ? "" : " ") + utf8(k);
  return s;
}

std::string scoreText(const ScoreEnd& end) {
  std::ostringstream s;
  if (end.unbounded)
    s << (end.score < 0 ? "no lower limit" : "no upper limit");
  else
    s << end.score;
  return s.str();
}

std::string pathText(const ScoreEnd& end) {
  // An end without a limit has no last answer, so the repeated loop stands in for the key list.
  if (end.unbounded) return utf8(end.loop) + ", again and again";
  return joined(end.keys);
}

void writeEndings(const Exploration& found, std::ostream& out) {
  out << "Endings (" << found.endings.size() << "), the way into the end screen:\n";
  for (const Ending& e : found.endings) {
    out << "  " << e.name << ": score " << scoreText(e.lowest) << " to " << scoreText(e.highest) << '\n'
        << "    lowest:  " << pathText(e.lowest) << '\n'
        << "    highest: " << pathText(e.highest) << '\n';
  }
}

void writeUnused(const SceneTable& story, const Exploration& found, std::ostream& out) {
  out << "Keys and nexts no path can take:\n";
  std::size_t count = 0;
  for (const Scene& s : story.scenes()) {
    // An unreached scene is listed once below, rather than with all its ways here.
    if (!found.scenesReached.contains(s.id)) continue;
    const std::vector<Way> ways = waysOut(s);
    for (std::size_t i = 0; i < ways.size(); ++i) {
      // The unmatched answer is passed over even when untaken, since it is neither a key nor a
      // next.
      if (ways[i].kind == Way::Kind::noMatch || found.waysTaken.contains({s.id, i})) continue;
      out << "  " << s.id << " " << utf8(describeWay(s, ways[i])) << '\n';
      ++count;
    }
  }
  if (count == 0) out << "  none\n";
  out << "Scenes no path reaches:\n";
  // Counts afresh, so that each list prints its own "none".
  count = 0;
  for (const Scene& s : story.scenes()) {
    if (found.scenesReached.contains(s.id)) continue;
    out << "  " << s.id << '\n';
    ++count;
  }
  if (count == 0) out << "  none\n";
}

}  // namespace

void writePaths(const SceneTable& story, const Exploration& found, std::ostream& out) {
  out << found.situations << " situations explored.\n";
  writeEndings(found, out);
  writeUnused(story, found, out);
}

}  // namespace pavis::author
