#include "author/commands.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "author/arrivals_report.h"
#include "author/exploration.h"
#include "author/paths_report.h"
#include "author/random_report.h"
#include "author/story_map.h"
#include "author/story_check.h"
#include "author/utf8.h"

namespace pavis::author {

namespace {

constexpr int kFaults = 1;
constexpr int kUsage = 2;

using Command = std::function<int(const Subject&, const std::vector<std::string>&,
                                  std::ostream&, std::ostream&)>;

int check(const Subject& subject, const std::vector<std::string>&, std::ostream& out,
          std::ostream& err) {
  const CheckReport report = checkStory(subject.story, subject.intended);
  for (const std::string& f : report.faults) err << utf8(f) << '\n';
  for (const IntendedException& e : report.unused)
    err << "no finding any more, so drop it from the intended exceptions: " << utf8(e.finding)
        << '\n';
  out << report.faults.size() << " faults, " << report.kept.size() << " kept on purpose:\n";
  for (const IntendedException& e : report.kept)
    out << "  " << utf8(e.finding) << "\n    (" << utf8(e.reason) << ")\n";
  return report.sound() ? 0 : kFaults;
}

int paths(const Subject& subject, const std::vector<std::string>&, std::ostream& out,
          std::ostream&) {
  writePaths(subject.story, explore(subject.story), out);
  return 0;
}

int arrivals(const Subject& subject, const std::vector<std::string>&, std::ostream& out,
             std::ostream&) {
  const ExploreOptions options;
  writeArrivals(subject.story, explore(subject.story, options), options.scoreBound, out);
  return 0;
}

int map(const Subject& subject, const std::vector<std::string>&, std::ostream& out, std::ostream&) {
  writeMap(subject.story, explore(subject.story), out);
  return 0;
}

// random [COUNT [SEED]]
int random(const Subject& subject, const std::vector<std::string>& args, std::ostream& out,
           std::ostream& err) {
  PlayOptions options;
  try {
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

const std::map<std::string, Command>& commands() {
  static const std::map<std::string, Command> table = {
      {"arrivals", arrivals},
      {"check", check},
      {"map", map},
      {"paths", paths},
      {"random", random},
  };
  return table;
}

}  // namespace

int runCommand(const Subject& subject, const std::vector<std::string>& args, std::ostream& out,
               std::ostream& err) {
  const auto it = args.empty() ? commands().end() : commands().find(args.front());
  if (it == commands().end()) {
    err << "usage: pavis3-story check | arrivals | paths | random [COUNT [SEED]] | map\n";
    return kUsage;
  }
  return it->second(subject, {args.begin() + 1, args.end()}, out, err);
}

}  // namespace pavis::author
