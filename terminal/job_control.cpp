#include "terminal/job_control.h"

#include <csignal>

namespace pavis {

void stopUntilContinued() {
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction own {};
  sigaction(SIGTSTP, &stop, &own);
  std::raise(SIGTSTP);  // delivered at once: the process stops here
  sigaction(SIGTSTP, &own, nullptr);
}

}  // namespace pavis
