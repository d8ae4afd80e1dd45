/*
 * Plays a batch of random runs and prints what came of it as tables. writeRandomRuns gets one
 * PlayStats from playRandomly, which the endings and counts both read; the sizes come from the
 * story alone, and the transcript replays run 0. Moves are looked up by scene id, a blank and
 * describeWay's text, which has to stay the same key that playOnce builds when counting.
 */
#include "author/random_report.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "author/story_graph.h"
#include "author/story_stats.h"
#include "author/utf8.h"

namespace pavis::author {

namespace {

constexpr int kBand = 10;  // the score histogram's bands

void writeSizes(const SceneTable& story, std::ostream& out) {
  out << "Storyline   scenes  menus   keys  lines  words\n";
  for (const auto& [name, n] : storylineSizes(story))
    out << std::left << std::setw(10) << name << std::right << std::setw(8) << n.scenes << std::setw(7) << n.menus
        << std::setw(7) << n.keys << std::setw(7) << n.lines << std::setw(7) << n.words << '\n';
}

std::string histogram(const std::map<float, std::size_t>& scores) {
  std::map<float, std::size_t> bands;
  // Rounds down, not towards zero: -3 goes to the band -10..-1 and 14 to 10..19. Cutting off the
  // fraction would put -3 and 3 in one band.
  for (const auto& [score, n] : scores) bands[std::floor(score / kBand) * kBand] += n;
  std::ostringstream s;
  for (const auto& [from, n] : bands) s << " " << from << ".." << from + kBand - 1 << ":" << n;
  return s.str();
}

void writeEndings(const PlayStats& stats, std::size_t count, std::ostream& out) {
  out << "Endings: share, runs, lowest and highest score, and the scores in bands of " << kBand << ":\n";
  for (const auto& [name, scores] : stats.endings) {
    std::size_t runs = 0;
    for (const auto& entry : scores) runs += entry.second;
    // A stream of its own keeps the fixed two decimals from sticking to `out`, and lets the width
    // apply to number and percent sign together.
    std::ostringstream share;
    // The share is of all runs, so the shares add up to less than 100% when some were cut off.
    // With a count of 0 there are no endings and nothing is divided.
    share << std::fixed << std::setprecision(2) << 100.0 * static_cast<double>(runs) / static_cast<double>(count)
          << "%";
    // begin and rbegin are valid because an ending enters the map together with its first score;
    // the map's order makes them the lowest and highest.
    out << "  " << std::left << std::setw(18) << utf8(name) << std::right << std::setw(7) << share.str() << std::setw(8)
        << runs << "  " << scores.begin()->first << " to " << scores.rbegin()->first << "\n     " << histogram(scores)
        << '\n';
  }
}

void writeCounts(const SceneTable& story, const PlayStats& stats, std::ostream& out) {
  out << "Scenes entered, and the moves made from each:\n";
  for (const Scene& s : story.scenes()) {
    // A scene or way missing from the counts was never used and is shown as 0, which makes gaps
    // visible.
    const auto entered = stats.scenes.find(s.id);
    out << "  " << s.id << " " << (entered == stats.scenes.end() ? 0 : entered->second) << ":";
    for (const Way& w : waysOut(s)) {
      const std::string name = describeWay(s, w);
      const auto made = stats.ways.find(s.id + " " + name);
      out << " " << utf8(name) << " " << (made == stats.ways.end() ? 0 : made->second) << ";";
    }
    out << '\n';
  }
}

}  // namespace

void writeRandomRuns(const SceneTable& story, const PlayOptions& options, std::ostream& out) {
  writeSizes(story, out);
  const PlayStats stats = playRandomly(story, options);
  // The floor on the time avoids a division by zero for a very short batch. 100000 runs in 2.5 s
  // give 2400000 a minute.
  const auto perMinute = static_cast<long>(static_cast<double>(options.count) * 60 / std::max(stats.seconds, 1e-9));
  std::ostringstream time;
  time << std::fixed << std::setprecision(2) << stats.seconds;
  out << options.count << " random playthroughs, seed " << options.seed << ", in " << time.str() << " s on one core ("
      << perMinute << " a minute); " << stats.cutOff << " cut off after " << options.maxAnswers << " answers.\n";
  writeEndings(stats, options.count, out);
  writeCounts(story, stats, out);
  out << "Longest run: number " << stats.longestRun << ", " << stats.longestAnswers << " answers.\n";
  // Played once more with the same options, after the timing, so it adds nothing to the seconds or
  // the counts.
  out << "Sample transcript, run number 0:\n" << transcriptOf(story, options, 0);
}

}  // namespace pavis::author
