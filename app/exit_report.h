#pragma once
// How the program tells the end of a run: the word on standard error and the
// exit status, for every way a run can end.

#include <cstdio>

#include "console/program_end.h"

namespace pavis {

// Writes the outcome's message (if it has one) to `errors`; the exit status.
int reportExit(const RunResult& result, std::FILE* errors);

}  // namespace pavis
