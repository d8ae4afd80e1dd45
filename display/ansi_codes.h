#pragma once
// The sequences both the ANSI display and its renderer write.

#include <array>
#include <string>
#include <string_view>

namespace pavis::ansi {

// PC colour order (bit 0 blue, bit 2 red) to ANSI order (bit 0 red, bit 2 blue).
inline constexpr std::array<int, 16> kForegroundSgr = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};

inline constexpr std::string_view kSyncBegin = "\x1b[?2026h";
inline constexpr std::string_view kSyncEnd = "\x1b[?2026l";
inline constexpr std::string_view kScrollRegion = "\x1b[1;24r";
inline constexpr std::string_view kHideCursor = "\x1b[?25l";

inline void appendNumber(std::string& out, int n) { out += std::to_string(n); }

// CSI n final, the 1 left out as the default it is.
inline std::string countedCsi(int count, char final) {
  std::string out = "\x1b[";
  if (count != 1) out += std::to_string(count);
  out += final;
  return out;
}

// ECH: `count` cells blanked, the cursor kept.
inline std::string eraseCellsBytes(int count) { return countedCsi(count, 'X'); }

}  // namespace pavis::ansi
