#pragma once
// Random playthroughs on the real scene runner and an in-memory console:
// every menu is answered with one of its keys or with an answer that
// matches none, each as likely, and the clock is set at random for the
// draws. Each run has a seed of its own drawn from the given one, so that
// any run can be played again alone.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/scene_table.h"

namespace pavis::author {

struct PlayOptions {
  std::size_t count = 100000;
  std::uint64_t seed = 1;
  std::size_t maxAnswers = 2000;  // a run still going then is cut off
};

struct PlayStats {
  std::map<std::string, std::size_t> scenes;                    // entries, by scene id
  std::map<std::string, std::size_t> ways;                      // moves made, by "J08 key S"
  std::map<std::string, std::map<float, std::size_t>> endings;  // score histogram by ending
  std::size_t cutOff = 0;
  std::size_t longestRun = 0;  // the run's number
  std::size_t longestAnswers = 0;
  double seconds = 0;
};

PlayStats playRandomly(const SceneTable& story, const PlayOptions& options);
// What run number `run` of a seed shows, as a plain-text transcript.
std::string transcriptOf(const SceneTable& story, const PlayOptions& options, std::size_t run);

}  // namespace pavis::author
