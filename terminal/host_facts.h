#pragma once
// What a process on a POSIX terminal finds around it, and its own ends.

#include <string_view>

#include "host/host_setup.h"

namespace pavis {

// The process's standard input and output, as descriptors.
struct StandardEnds {
  int in;
  int out;
};
StandardEnds standardEnds();

// The facts of this process: isatty on both ends, TERM, NO_COLOR, and the
// codeset of the locale (which this sets for LC_CTYPE from the environment).
HostFacts readHostFacts(const StandardEnds& ends);

// The character set that a locale's codeset names: UTF-8; ISO-8859-1 and
// -15 as Latin-1; anything else as ASCII.
Charset charsetOfCodeset(std::string_view codeset);

}  // namespace pavis
