/*
 * Reads and decodes bytes once with the caller's timeout, then, if data came, reads on with the
 * decoder's patience while a sequence is unfinished.
 */
#include "console/decoded_keys.h"

#include <string>

namespace pavis {

using std::chrono::milliseconds;

ReadResult DecodedKeys::read(std::vector<Key>& out, std::optional<milliseconds> timeout) {
  const ReadResult result = readOnce(out, timeout);
  // Resized outranks Data, so `out` may hold keys with it; an end met while completing shows only
  // on the next read.
  if (result == ReadResult::Data && completeSequence(out)) return ReadResult::Resized;
  return result;
}

ReadResult DecodedKeys::readOnce(std::vector<Key>& out, std::optional<milliseconds> timeout) {
  if (ended_) return ReadResult::Ended;
  std::string bytes;
  const ReadResult result = bytes_.read(bytes, timeout);
  switch (result) {
    case ReadResult::Data:
      decoder_.feed(bytes, out);
      break;
    case ReadResult::Ended:
      ended_ = true;
      decoder_.feed(bytes, out);
      decoder_.expire(out);  // a held Esc still counts as a key
      break;
    case ReadResult::Resized:
    case ReadResult::TimedOut:
      break;
  }
  return result;
}

bool DecodedKeys::completeSequence(std::vector<Key>& out) {
  bool resized = false;
  while (decoder_.holding() && !ended_ && out.size() < kMostPerRead) {
    const milliseconds patience = decoder_.patience();
    const ReadResult result = readOnce(out, patience);
    // Passing the patience just waited meets the threshold in quiet(), so what is held expires; a
    // resize instead leads to a fresh wait.
    if (result == ReadResult::TimedOut) decoder_.quiet(patience, out);
    resized = resized || result == ReadResult::Resized;
  }
  return resized;
}

}  // namespace pavis
