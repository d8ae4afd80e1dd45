#pragma once
// A display whose bell sounds at most once in each gap: a long paste that
// the line editor refuses piece by piece beeps a few times, not once for
// every piece. The time comes from the host, which has a clock.

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "console/display.h"

namespace pavis {

class BellLimit : public Display {
 public:
  using Now = std::function<std::chrono::milliseconds()>;
  static constexpr std::chrono::milliseconds kGap{250};

  BellLimit(Display& inner, Now now) : inner_(inner), now_(std::move(now)) {}

  void open() override { inner_.open(); }
  void scrolling(const Screen& before) override { inner_.scrolling(before); }
  void clearing(const Screen& before) override { inner_.clearing(before); }
  void resized() override { inner_.resized(); }
  void show(const Screen& screen, const CursorView& cursor) override { inner_.show(screen, cursor); }
  void bell() override {
    const std::chrono::milliseconds now = now_();
    if (last_ && now - *last_ < kGap) return;
    last_ = now;
    inner_.bell();
  }
  void close(const Screen& screen, const CursorView& cursor) override { inner_.close(screen, cursor); }

 private:
  Display& inner_;
  Now now_;
  std::optional<std::chrono::milliseconds> last_;
};

}  // namespace pavis
