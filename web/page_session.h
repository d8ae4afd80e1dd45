#pragma once
// The console wired to the web page: keys typed on the page's screen, the
// screen model drawn there as cells and told as a plain transcript, the
// bell a few times a second at most. One session is one run; playing again
// takes a fresh one.

#include <functional>

#include "console/bell_limit.h"
#include "console/console.h"
#include "console/keyboard.h"
#include "console/mirrored_display.h"
#include "console/program_end.h"
#include "console/transcript_display.h"
#include "web/cell_display.h"
#include "web/page_bridge.h"

namespace pavis {

class PageSession {
 public:
  PageSession()
      : cells_(screen_),
        told_(transcript_),
        both_(cells_, &told_),
        bells_(both_, pageMilliseconds),
        keyboard_(keys_),
        console_(bells_, keyboard_) {}

  // Opens the console, runs `body`, closes the console (its last screen
  // stays in the page) and tells how the run ended. Says nothing itself.
  RunResult run(const std::function<RunOutcome(Console&)>& body);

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
