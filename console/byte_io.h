#pragma once
// The raw byte streams beneath the console: where keys come from and where a
// display's output goes. The tty, a pipe and the tests' in-memory terminal
// all implement these.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "console/read_result.h"

namespace pavis {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Appends what is ready to `out`, waiting at most `timeout` for the first
  // byte; without a timeout it blocks (in the kernel) until something comes.
  virtual ReadResult read(std::string& out, std::optional<std::chrono::milliseconds> timeout) = 0;
  // The time on a clock that only goes forward, from any start, for a wait
  // that runs to a deadline. The host's to tell, since the console reads no
  // clock; a source with no clock of its own (a test's, a fuzzer's) lets a
  // millisecond pass at each look, so such a wait still ends.
  virtual std::chrono::milliseconds steadyTime() { return ++looks_; }

 private:
  std::chrono::milliseconds looks_{0};
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

}  // namespace pavis
