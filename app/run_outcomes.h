#pragma once
// How the program tells the end of a run, for every way a run can end: on a
// terminal or a Windows console the word on standard error and the exit
// status, in the page a sentence.

#include <cstdio>
#include <string>

#include "console/program_end.h"

namespace pavis {

// Writes the outcome's message (if it has one) to `errors`; the exit status.
int reportExit(const RunResult& result, std::FILE* errors);

// What the page says of the outcome.
std::string pageSentence(const RunResult& result);

}  // namespace pavis
