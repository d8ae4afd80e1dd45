// For now a demonstration of the console on the terminal: colours, a scroll
// and a number, then a wait for any key.

#include <unistd.h>

#include "console/terminal_session.h"

namespace {

void showDemonstration(pavis::Console& console) {
  console.clear();
  for (int colour : {4, 9, 10, 11, 12, 13, 14, 15}) {
    console.setColor(colour);
    console.printLine("PAVIS 3 in colour " + std::to_string(colour));
  }
  console.setColor(7);
  for (int line = 1; line <= 20; ++line) console.printLine("Scrolling line " + std::to_string(line));
  console.setColor(14);
  console.print("Points:");
  console.printNumber(42.0F);
  console.newLine();
  console.setColor(7);
  console.printLine("Gl\xE1" "ck \x84 \x8E \x03\x04\x05\x06 -- press any key");
  console.waitForKey();
  console.pollKey();
}

}  // namespace

int main() {
  pavis::TerminalSession session(STDIN_FILENO, STDOUT_FILENO);
  return session.run(showDemonstration);
}
