/*
 * Prints the arrivals an exploration found, going through the scenes in story order and each
 * scene's entry points in turn. writeOne sets out one arrival, and valuesText shortens its sets of
 * numbers.
 */
#include "author/arrivals_report.h"

#include <sstream>

#include "author/utf8.h"

namespace pavis::author {

namespace {

constexpr std::size_t kListed = 8;  // more values than this show as a range

std::string valuesText(const std::set<float>& values, float bound) {
  std::ostringstream s;
  if (values.size() <= kListed) {
    for (const float v : values) s << (v == *values.begin() ? "" : ", ") << v;
    return s.str();
  }
  // More than kListed values are present here, so both ends exist; the set is ordered, so they are
  // the lowest and the highest.
  const float low = *values.begin(), high = *values.rbegin();
  // The exploration clamps the score to this bound, so a value lying on it shows where the search
  // stopped, not a real limit. With a bound of 100, a range from -100 to 40 reads "no lower limit
  // to 40".
  if (low <= -bound)
    s << "no lower limit";
  else
    s << low;
  s << " to ";
  if (high >= bound)
    s << "no upper limit";
  else
    s << high;
  s << " (" << values.size() << " values)";
  return s.str();
}

void writeOne(const std::string& at, const Arrival& a, float bound, std::ostream& out) {
  out << at << "\n  from:";
  for (const std::string& f : a.from) out << " " << utf8(f) << (f == *a.from.rbegin() ? "" : ";");
  out << '\n';
  for (const auto& [name, values] : a.values) out << "  " << name << ": " << valuesText(values, bound) << '\n';
  if (!a.answers.empty()) {
    std::string listed;
    for (const std::string& s : a.answers) listed += (listed.empty() ? "" : ", ") + utf8(s);
    out << "  last answer: " << listed << '\n';
  }
  for (const std::string& name : a.unfollowed)
    out << "  " << name << ": printed, but no later condition reads it, so not followed\n";
}

}  // namespace

void writeArrivals(const SceneTable& story, const Exploration& found, float scoreBound, std::ostream& out) {
  for (const Scene& s : story.scenes())
    for (const EntryPoint p : {EntryPoint::Entry, EntryPoint::Menu, EntryPoint::Options}) {
      const std::string at = describeTarget({s.id, p});
      // Arrivals are keyed by the text of describeTarget; an entry point that was never reached
      // has no record and is left out.
      const auto it = found.arrivals.find(at);
      if (it != found.arrivals.end()) writeOne(at, it->second, scoreBound, out);
    }
}

}  // namespace pavis::author
