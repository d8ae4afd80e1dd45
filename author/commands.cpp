/*
 * Runs one author's command by name and returns its exit status. runCommand looks the name up in a
 * fixed table and passes the remaining arguments to the function found there, which usually
 * explores the story and hands the result to a report writer. Only random and read look at their
 * arguments; a wrong use of either writes to err and returns kUsage before any report is begun.
 * The usage text is built from the same table, so a new entry there is both runnable and listed.
 */
#include "author/commands.h"

#include <functional>
#include <iomanip>
#include <map>
#include <stdexcept>

#include "author/arrivals_report.h"
#include "author/exploration.h"
#include "author/numbers_report.h"
#include "author/paths_report.h"
#include "author/random_report.h"
#include "author/reading_view.h"
#include "author/story_map.h"
#include "author/story_check.h"
#include "author/utf8.h"

namespace pavis::author {

namespace {

constexpr int kFaults = 1;
// Also returned by read for a scene the story does not have.
constexpr int kUsage = 2;

using Command = std::function<int(const Subject&, const std::vector<std::string>&, std::ostream&, std::ostream&)>;

int check(const Subject& subject, const std::vector<std::string>&, std::ostream& out, std::ostream& err) {
  const CheckReport report = checkStory(subject.story, subject.intended);
  // Faults and outdated exceptions go to err, while the summary and the exceptions still in use go
  // to out, so the two can be redirected apart.
  for (const std::string& f : report.faults) err << utf8(f) << '\n';
  for (const IntendedException& e : report.unused)
    err << "no finding any more, so drop it from the intended exceptions: " << utf8(e.finding) << '\n';
  out << report.faults.size() << " faults, " << report.kept.size() << " kept on purpose:\n";
  for (const IntendedException& e : report.kept) out << "  " << utf8(e.finding) << "\n    (" << utf8(e.reason) << ")\n";
  return report.sound() ? 0 : kFaults;
}

int paths(const Subject& subject, const std::vector<std::string>&, std::ostream& out, std::ostream&) {
  // Without options, explore searches a second time at twice the score bound; an ending whose
  // lowest or highest score moves with the bound is marked unbounded.
  writePaths(subject.story, explore(subject.story), out);
  return 0;
}

int arrivals(const Subject& subject, const std::vector<std::string>&, std::ostream& out, std::ostream&) {
  const ExploreOptions options;
  // The search and the report must share one bound, because the report recognises a missing limit
  // by a value that lies on it. Passing options also avoids the second search, which changes only
  // the endings, and this report does not print them.
  writeArrivals(subject.story, explore(subject.story, options), options.scoreBound, out);
  return 0;
}

int map(const Subject& subject, const std::vector<std::string>&, std::ostream& out, std::ostream&) {
  writeMap(subject.story, explore(subject.story), out);
  return 0;
}

// random [COUNT [SEED]]
int random(const Subject& subject, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Whatever the arguments leave out keeps its default from PlayOptions.
  PlayOptions options;
  try {
    // Thrown so that too many arguments end in the same usage message as a bad number: std::stoul
    // and std::stoull throw invalid_argument or out_of_range, and both are logic_errors.
    if (args.size() > 2) throw std::invalid_argument("too many");
    if (!args.empty()) options.count = std::stoul(args[0]);
    if (args.size() > 1) options.seed = std::stoull(args[1]);
  } catch (const std::logic_error&) {
    err << "usage: pavis3-story random [COUNT [SEED]], both whole numbers\n";
    return kUsage;
  }
  writeRandomRuns(subject.story, options, out);
  return 0;
}

int numbers(const Subject& subject, const std::vector<std::string>&, std::ostream& out, std::ostream&) {
  writeNumbers(subject.story, ExploreOptions{}.scoreBound, out);
  return 0;
}

// read SCENE | read --all; a scene's id may have blanks in it: read end screen
int read(const Subject& subject, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string id;
  // Joins the words with single blanks, so the arguments "end" and "screen" name the scene "end
  // screen" without quoting.
  for (const std::string& a : args) id += (id.empty() ? "" : " ") + a;
  if (id.empty()) {
    err << "usage: pavis3-story read SCENE | read --all\n";
    return kUsage;
  }
  // Checked before the exploration, so a mistyped name is answered without a search and the lookup
  // by id below finds its scene.
  if (id != "--all" && !subject.story.find(id)) {
    err << "pavis3-story read: no scene \"" << id << "\"\n";
    return kUsage;
  }
  const Exploration found = explore(subject.story, ExploreOptions{});
  writeReadingLegend(out);
  if (id == "--all") {
    for (const Scene& s : subject.story.scenes()) writeReading(subject.story, found, s, out);
  } else {
    writeReading(subject.story, found, subject.story.at(id), out);
  }
  return 0;
}

struct Entry {
  Command run;
  const char* usage;
  const char* about;
};

const std::map<std::string, Entry>& commands() {
  // Built once, on the first call. Every caller gets the same map, which lets runCommand compare
  // an iterator from one call with end() from another; its order by name is also the order of the
  // usage list.
  static const std::map<std::string, Entry> table = {
      {"arrivals", {arrivals, "arrivals", "every way into each scene and what it reads on arrival"}},
      {"check", {check, "check", "the story's faults; fails on any"}},
      {"map", {map, "map", "the scene graph for Graphviz"}},
      {"numbers", {numbers, "numbers", "every line built from numbers with each kind of value it can print"}},
      {"paths", {paths, "paths", "endings with their score ranges, and what no path takes"}},
      {"random", {random, "random [COUNT [SEED]]", "random playthroughs, and one as a transcript"}},
      {"read", {read, "read SCENE | read --all", "a scene as it reads from each way into it"}},
  };
  return table;
}

void writeUsage(std::ostream& to) {
  to << "usage: pavis3-story COMMAND\n";
  // The width of 26 leaves a gap after the longest usage, "read SCENE | read --all", which has 23
  // characters; a longer entry needs a wider column.
  for (const auto& [name, entry] : commands())
    to << "  " << std::left << std::setw(26) << entry.usage << entry.about << '\n';
}

}  // namespace

int runCommand(const Subject& subject, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Help is recognised only when it stands alone; "help read" is looked up as a command, not
  // found, and answered with the usage on err.
  if (args.size() == 1 && (args.front() == "--help" || args.front() == "help")) {
    writeUsage(out);
    return 0;
  }
  // An empty list is treated as an unknown command, which also keeps front() from being called on
  // it.
  const auto it = args.empty() ? commands().end() : commands().find(args.front());
  if (it == commands().end()) {
    writeUsage(err);
    return kUsage;
  }
  return it->second.run(subject, {args.begin() + 1, args.end()}, out, err);
}

}  // namespace pavis::author
