#pragma once
// The console wired to the web page: keys typed on the page's screen, the
// screen model drawn there as cells. One session is one run; playing again
// takes a fresh one.

#include <functional>

#include "console/console.h"
#include "console/keyboard.h"
#include "console/program_end.h"
#include "web/cell_display.h"
#include "web/page_bridge.h"

namespace pavis {

class PageSession {
 public:
  PageSession() : display_(screen_), keyboard_(keys_, KeyDecoder()), console_(display_, keyboard_) {}

  // Opens the console, runs `body`, closes the console (its last screen
  // stays in the page) and tells how the run ended. Says nothing itself.
  RunResult run(const std::function<RunOutcome(Console&)>& body);

 private:
  PageKeys keys_;
  PageScreen screen_;
  CellDisplay display_;
  Keyboard keyboard_;
  Console console_;
};

}  // namespace pavis
