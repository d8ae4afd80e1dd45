#pragma once
// The file a transcript is appended to, opened so that it can never hold
// the game up: without blocking (a named pipe that no program reads from is
// refused at once, not waited on), above the standard descriptors, and
// locked (a regular file), so that two games never mix their lines in one
// file.

#include <string>

namespace pavis {

struct TranscriptFile {
  int fd = -1;          // -1 if it could not be opened
  std::string problem;  // then the one line that says why
};

// Opens `path` to append to (made if missing), the descriptor non-blocking.
// A regular file another game holds is refused.
TranscriptFile openTranscript(const std::string& path);

// Closes the file, if it was opened.
void closeTranscript(const TranscriptFile& file);

}  // namespace pavis
