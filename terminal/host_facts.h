#pragma once
// What a process on a POSIX terminal finds around it.

#include "terminal/session_setup.h"

namespace pavis {

// The facts of this process: isatty on both ends, TERM, NO_COLOR, and the
// codeset of the locale (which this sets for LC_CTYPE from the environment).
HostFacts readHostFacts(int inFd, int outFd);

}  // namespace pavis
