// The bell sounds at most once in each gap; the rest of the display goes
// through untouched.

#include "console/bell_limit.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fakes.h"

namespace pavis {
namespace {

using std::chrono::milliseconds;

TEST(BellLimit, SoundsOnlyTheBellsAGapApart) {
  // Each bell at its time (ms), and whether it sounds.
  const struct {
    int at;
    bool sounds;
  } kBells[] = {{0, true}, {1, false}, {249, false}, {250, true}, {400, false}, {900, true}, {901, false}};
  testing::RecordingDisplay inner;
  milliseconds now{0};
  BellLimit limit(inner, [&] { return now; });
  for (const auto& bell : kBells) {
    const int before = inner.bells;
    now = milliseconds{bell.at};
    limit.bell();
    EXPECT_EQ(inner.bells - before, bell.sounds ? 1 : 0) << "at " << bell.at << " ms";
  }
  Screen screen;
  limit.open();
  limit.show(screen, CursorView{});
  limit.close(screen, CursorView{});
  EXPECT_EQ(inner.opens, 1);
  EXPECT_EQ(inner.shows, 1);
  EXPECT_EQ(inner.closes, 1);
}

}  // namespace
}  // namespace pavis
