#pragma once
// Keys from a byte stream: what a terminal, a pipe or a file sends, decoded
// by a KeyDecoder. A read that takes in part of a sequence waits the
// decoder's patience for the rest, so that no key is cut in two.

#include "console/byte_io.h"
#include "console/key_decoder.h"
#include "console/key_source.h"

namespace pavis {

class DecodedKeys : public KeySource {
 public:
  // A read stops waiting for the rest of a sequence once this many keys
  // have come, so endless input inside an open paste is taken in a share
  // at a time.
  static constexpr std::size_t kMostPerRead = 256;

  DecodedKeys(ByteSource& bytes, KeyDecoder decoder) : bytes_(bytes), decoder_(decoder) {}

  ReadResult read(std::vector<Key>& out, std::optional<std::chrono::milliseconds> timeout) override;
  bool readsLines() const override { return decoder_.readsLines(); }
  bool emptyLineIsSpace() const override { return decoder_.emptyLineIsSpace(); }
  std::chrono::milliseconds steadyTime() override { return bytes_.steadyTime(); }

 private:
  // Reads the bytes once and decodes them; never reads again once the
  // input has ended.
  ReadResult readOnce(std::vector<Key>& out, std::optional<std::chrono::milliseconds> timeout);
  // While the decoder holds part of a sequence, waits its patience for the
  // rest; then what is held expires. True if the window changed size
  // meanwhile.
  bool completeSequence(std::vector<Key>& out);

  ByteSource& bytes_;
  KeyDecoder decoder_;
  bool ended_ = false;
};

}  // namespace pavis
