#pragma once
// The command line: what the player asked for, read before the terminal is
// taken. The core never sees it; it gets the plain values of a PlayRequest.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/time_of_day.h"
#include "app/session_setup.h"

namespace pavis {

struct CommandLine {
  enum class Action { Play, Help, Version, Refuse };
  Action action = Action::Play;
  PlayRequest request;
  std::string transcriptPath;      // empty: no transcript kept
  std::optional<TimeOfDay> clock;  // the time the story reseeds from; the local time if not given
  std::string problem;             // for Refuse: the one line that says why
};

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments);

// The usage text, for --help and after a refusal.
std::string_view usage();

// What --version prints: the name and version, the copyright and the
// licence, as free programs say them.
std::string_view versionText();

}  // namespace pavis
