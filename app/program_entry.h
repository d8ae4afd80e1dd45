#pragma once
// What every program entry does with its command line: help, the version
// and refusals answered the same way everywhere, and a run left to the host
// with the clock the player asked for.

#include <functional>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "console/time_of_day.h"

namespace pavis {

// Reads `arguments`; answers --help and --version on standard output and a
// refusal on standard error, or calls `play`. The exit status.
int runProgram(const std::vector<std::string_view>& arguments, const std::function<int(const CommandLine&)>& play);

// The time the player fixed (--clock), or the host's local time.
Clock clockOf(const CommandLine& line, Clock localTime);

}  // namespace pavis
