#pragma once
// Stopping the process as a job-control stop (SIGTSTP) would have, once the
// terminal has been given back.

namespace pavis {

// Stops the process with the default action of SIGTSTP and returns once it
// has been continued; the program's own handling of SIGTSTP is kept.
void stopUntilContinued();

}  // namespace pavis
