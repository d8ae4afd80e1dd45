// Fuzzes the key decoder: whatever the bytes, the keys are the same however
// they are split into reads, as long as no pause between two reads reaches
// the decoder's patience; and once the pause has run out nothing is held.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"

namespace {

using pavis::Key;
using pavis::KeyDecoder;
using std::chrono::milliseconds;

// Everything at one read, then the pause runs out.
std::vector<Key> decodeWhole(std::string_view bytes, KeyDecoder::Options options) {
  KeyDecoder decoder(options);
  std::vector<Key> keys;
  decoder.feed(bytes, keys);
  decoder.quiet(KeyDecoder::kSequencePause, keys);
  if (decoder.holding()) std::abort();
  return keys;
}

// Reads of 1 to 8 bytes, their lengths drawn from `seed`, each after a pause
// just short of what the decoder would wait.
std::vector<Key> decodeSplit(std::string_view bytes, KeyDecoder::Options options, std::uint32_t seed) {
  KeyDecoder decoder(options);
  std::vector<Key> keys;
  while (!bytes.empty()) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t length = std::min<std::size_t>(bytes.size(), 1 + (seed >> 16) % 8);
    decoder.feed(bytes.substr(0, length), keys);
    bytes.remove_prefix(length);
    if (decoder.holding()) decoder.quiet(decoder.patience() - milliseconds{1}, keys);
  }
  decoder.quiet(KeyDecoder::kSequencePause, keys);
  if (decoder.holding()) std::abort();
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const bool lines : {false, true}) {
    const KeyDecoder::Options options{.lineEndIsEnter = lines};
    const std::vector<Key> whole = decodeWhole(bytes, options);
    for (std::uint32_t seed : {0u, 1u, 7u, 1234567u})
      if (decodeSplit(bytes, options, seed) != whole) std::abort();
  }
  return 0;
}
