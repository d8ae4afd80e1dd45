#pragma once
// The console wired to the web page: keys typed on the page's screen, the
// screen model drawn there as cells and told as a plain transcript, the
// bell a few times a second at most. One session is one run; playing again
// takes a fresh one.

#include "console/bell_limit.h"
#include "console/console.h"
#include "console/console_host.h"
#include "console/keyboard.h"
#include "console/program_end.h"
#include "display/cell_display.h"
#include "display/mirrored_display.h"
#include "display/transcript_display.h"
#include "web/page_bridge.h"

namespace pavis {

class PageSession : public ConsoleHost {
 public:
  PageSession()
      : cells_(screen_),
        told_(transcript_),
        both_(cells_, &told_),
        bells_(both_, pageMilliseconds),
        keyboard_(keys_),
        console_(bells_, keyboard_) {}

  Console& open() override {
    console_.open();
    return console_;
  }
  // Its last screen stays in the page.
  void close() override { console_.close(); }

 private:
  PageKeys keys_;
  PageScreen screen_;
  PageTranscript transcript_;
  CellDisplay cells_;
  TranscriptDisplay told_;
  MirroredDisplay both_;
  BellLimit bells_;
  Keyboard keyboard_;
  Console console_;
};

}  // namespace pavis
