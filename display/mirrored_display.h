#pragma once
// One screen model on two displays at once: the screen, and a transcript
// kept alongside it (like an interpreter's script command).

#include "console/display.h"

namespace pavis {

class MirroredDisplay : public Display {
 public:
  // Without a mirror, only `main`.
  MirroredDisplay(Display& main, Display* mirror) : main_(main), mirror_(mirror) {}

  void open() override {
    each([](Display& d) { d.open(); });
  }
  void scrolling(const Screen& before) override {
    each([&](Display& d) { d.scrolling(before); });
  }
  void clearing(const Screen& before) override {
    each([&](Display& d) { d.clearing(before); });
  }
  void resized() override {
    each([](Display& d) { d.resized(); });
  }
  void show(const Screen& screen, const CursorView& cursor) override {
    each([&](Display& d) { d.show(screen, cursor); });
  }
  void bell() override { main_.bell(); }
  void close(const Screen& screen, const CursorView& cursor) override {
    each([&](Display& d) { d.close(screen, cursor); });
  }

 private:
  template <typename F>
  void each(F f) {
    f(main_);
    if (mirror_) f(*mirror_);
  }

  Display& main_;
  Display* mirror_;
};

}  // namespace pavis
