#pragma once
// What one read of the host's input came back with, bytes or keys alike.

namespace pavis {

enum class ReadResult {
  Data,      // what was read was appended
  TimedOut,  // the timeout passed with nothing to read
  Resized,   // the window changed size; what was read with it was appended
  Ended,     // end of input, hang-up or read error: nothing more will come
};

}  // namespace pavis
