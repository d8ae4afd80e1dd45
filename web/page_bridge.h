#pragma once
// The page's side of the console's keys and byte streams, and the few other
// things the run asks of the page. The page script (page.js) keeps the keys
// typed on the screen as they are, characters and scan codes; a read that
// finds none waits for them (or for its timeout) without blocking the
// browser: the wait suspends the whole program until the page resumes it.
// The page also answers a read from a saved run, so that a reload replays
// it (see page.js).

#include <string>
#include <string_view>
#include <vector>

#include "console/byte_io.h"
#include "console/time_of_day.h"
#include "console/key_source.h"

namespace pavis {

// The keys typed in the page. The page never runs out of keys: a read only
// returns Data or TimedOut.
class PageKeys : public KeySource {
 public:
  ReadResult read(std::vector<Key>& out, std::optional<std::chrono::milliseconds> timeout) override;
  std::chrono::milliseconds steadyTime() override;
};

// The display's frames, to the page's screen.
class PageScreen : public ByteSink {
 public:
  void write(std::string_view bytes) override;
};

// The plain transcript, to the page: what screen readers are told, and what
// the page shows and saves as the run's transcript.
class PageTranscript : public ByteSink {
 public:
  void write(std::string_view bytes) override;
};

// A steady count of milliseconds, for the bell's limit.
std::chrono::milliseconds pageMilliseconds();
// The page's local time of day, from `Date` or a saved run's readings.
TimeOfDay pageTimeOfDay();

// Shows how the run ended, with a button to play again where `again`.
void showOutcome(std::string_view text, bool again);
// Waits until the player asks to play again.
void awaitPlayAgain();

}  // namespace pavis
