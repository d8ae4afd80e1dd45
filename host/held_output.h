#pragma once
// Output held back while the program has input to go on with: a transcript
// piped on from input that is already there is written in large pieces, not
// a write for every answer. What is held goes out before any wait for input
// (no one waits on a page not yet written), when enough is held, and at the
// end of the run.

#include <string>

#include "console/byte_io.h"

namespace pavis {

class HeldOutput : public ByteSink {
 public:
  // Enough that a write costs little beside the bytes it carries.
  static constexpr std::size_t kHoldLimit = 64 * 1024;

  explicit HeldOutput(ByteSink& sink) : sink_(sink) {}
  void write(std::string_view bytes) override;
  // Writes what is held.
  void release();

 private:
  ByteSink& sink_;
  std::string held_;
};

}  // namespace pavis
