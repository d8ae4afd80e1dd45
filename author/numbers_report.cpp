/*
 * Finds the composite lines of a story, explores the story once for each, and prints a sample of
 * the values each of its numbers can take. writeNumbers walks the scenes, writeLine explores and
 * lays out the text, kindsOf picks the values worth showing, and printedLine and route turn the
 * run behind each one into words. Part i of a line belongs to values[i] of a Printing throughout.
 * The picked runs are pointers into the Exploration's printings, so writeLine keeps that result in
 * a local until its rows are written.
 */
#include "author/numbers_report.h"

#include <iomanip>
#include <map>
#include <sstream>
#include <vector>

#include "author/exploration.h"
#include "author/utf8.h"
#include "console/number_format.h"

namespace pavis::author {

namespace {

// Widths are minimums: setw never cuts, so a label over 28 characters pushes the rest of its row
// to the right.
constexpr int kLabelWidth = 28;
constexpr int kValueWidth = 6;
constexpr std::size_t kChangesShown = 3;  // the last ones on the way

std::string pattern(const step::CompositeLine& line) {
  std::string s = "\"" + utf8(line.first) + "\"";
  for (const auto& [var, text] : line.parts) s += std::string(" ") + varName(var) + " \"" + utf8(text) + "\"";
  return s;
}

std::string printedLine(const step::CompositeLine& line, const std::vector<float>& values) {
  // values must hold at least one number per part, as the index is not checked.
  std::string s = line.first;
  for (std::size_t i = 0; i < line.parts.size(); ++i) s += formatNumber(values[i]) + line.parts[i].second;
  return utf8(s);
}

std::string number(float x) {
  std::ostringstream s;
  // Default stream precision, six significant digits: 1234567 comes out as 1.23457e+06.
  s << x;
  return s.str();
}

// A bit present in `unset` means that the run reached the line without setting that variable.
bool setIn(const Printing& p, Var v) { return (p.unset & bitOf(v)) == 0; }

// The printing with the fewest keys among those `wanted` accepts.
template <typename F>
const Printing* shortest(const std::vector<Printing>& all, F wanted) {
  // Null when no printing is accepted. The strict comparison below keeps the earliest of equally
  // short ones, and the result points into `all`.
  const Printing* best = nullptr;
  for (const Printing& p : all)
    if (wanted(p) && (!best || p.keys.size() < best->keys.size())) best = &p;
  return best;
}

struct Kind {
  std::string label;
  // Not owned: points into the vector given to kindsOf, and is not null in the kinds it returns.
  const Printing* witness;
};

// Least, a negative one nearest nought, 0, 1 and greatest, each once and in
// that order, from the runs that set the variable; then a run that did not.
std::vector<Kind> kindsOf(const std::vector<Printing>& all, std::size_t part, Var v, float bound) {
  // Sorted by value, each with an empty label at first. Values -3, -1, 0 and 5 become least,
  // negative, zero and greatest; a lone 0 becomes "least, zero, greatest" in one row.
  std::map<float, std::string> labels;
  for (const Printing& p : all)
    if (setIn(p, v)) labels[p.values[part]];
  std::vector<Kind> kinds;
  if (!labels.empty()) {
    const float least = labels.begin()->first, greatest = labels.rbegin()->first;
    const auto name = [&labels](float x, const std::string& label) {
      std::string& l = labels.at(x);
      l += (l.empty() ? "" : ", ") + label;
    };
    name(least, least <= -bound ? "least (no lower limit)" : "least");
    // The entry just before the first value not below 0 is the negative nearest nought. It is left
    // out when it is also the least, which has its label already.
    const auto belowNought = labels.lower_bound(0);
    if (belowNought != labels.begin() && std::prev(belowNought)->first != least)
      name(std::prev(belowNought)->first, "negative");
    if (labels.contains(0)) name(0, "zero");
    if (labels.contains(1)) name(1, "one");
    name(greatest, greatest >= bound ? "greatest (no upper limit)" : "greatest");
    for (const auto& [x, label] : labels) {
      if (label.empty()) continue;
      // A plain copy, because some compilers refuse to capture a structured binding in a lambda.
      // Exact comparison works, as the value came from these same printings, so a witness is
      // found.
      const float value = x;
      kinds.push_back(
          {label, shortest(all, [&](const Printing& p) { return setIn(p, v) && p.values[part] == value; })});
    }
  }
  // Null, and so no row, when every run sets the variable.
  if (const Printing* never = shortest(all, [v](const Printing& p) { return !setIn(p, v); }))
    kinds.push_back({"never set", never});
  return kinds;
}

std::string route(const Printing& p, bool unbounded) {
  // A value at the bound is explained by the loop that drives it there, so the keys are left out.
  if (unbounded) return utf8(p.loop) + ", again and again";
  std::string s;
  for (const std::string& k : p.keys) s += (s.empty() ? "" : " ") + utf8(k);
  if (s.empty()) s = "(no answer yet)";
  // With five changes this is 2, giving "; ..., " and the last three; with two changes it is 0 and
  // both are shown without the dots.
  const std::size_t from = p.changes.size() > kChangesShown ? p.changes.size() - kChangesShown : 0;
  for (std::size_t i = from; i < p.changes.size(); ++i)
    s += (i == from ? (from ? "; ..., " : "; ") : ", ") + utf8(p.changes[i]);
  return s;
}

void writeLine(const SceneTable& story, const std::string& scene, const step::CompositeLine& line, float bound,
               std::ostream& out) {
  out << scene << ": " << pattern(line) << '\n';
  // The exploration is made for this one line, whose address goes along with the bound.
  const Exploration found = explore(story, {bound, &line});
  if (found.printings.empty()) {
    out << "  no run prints it\n";
    return;
  }
  for (std::size_t part = 0; part < line.parts.size(); ++part) {
    const Var v = line.parts[part].first;
    out << "  " << varName(v) << ":\n";
    for (const Kind& k : kindsOf(found.printings, part, v, bound)) {
      const float x = k.witness->values[part];
      // The route goes on a row of its own, indented 4 + 28 + 6 + 4 = 42 places, which puts it
      // right under the printed line after the bar.
      out << "    " << std::left << std::setw(kLabelWidth) << k.label << std::right << std::setw(kValueWidth)
          << number(x) << "  | " << printedLine(line, k.witness->values) << '\n'
          << std::string(4 + kLabelWidth + kValueWidth + 4, ' ') << route(*k.witness, x <= -bound || x >= bound)
          << '\n';
    }
  }
}

}  // namespace

void writeNumbers(const SceneTable& story, float bound, std::ostream& out) {
  // The bound has to be above zero: it is tested on both sides, and with 0 each value would count
  // as unlimited.
  out << "Each line built from numbers, then for each number in it every kind of value it can\n"
         "print: the line after | as the screen shows it, and below, a shortest answer sequence\n"
         "to it and where its numbers were set on the way. A draw may give any value of its\n"
         "range on the same answers. A value at "
      << bound << " or -" << bound << " comes from a loop with no limit.\n\n";
  for (const Scene& s : story.scenes())
    forEachActionOf(s, [&](const auto& a) {
      // The callback is instantiated for each action type; `if constexpr` drops the call where the
      // type would not fit writeLine.
      if constexpr (std::is_same_v<std::decay_t<decltype(a)>, step::CompositeLine>)
        writeLine(story, s.id, a, bound, out);
    });
}

}  // namespace pavis::author
