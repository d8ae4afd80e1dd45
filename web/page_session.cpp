/*
 * Opens the console inside the caught call and closes it before returning the result.
 */
#include "web/page_session.h"

namespace pavis {

RunResult PageSession::run(const std::function<RunOutcome(Console&)>& body) {
  const RunResult result = runCaught([&] {
    console_.open();
    return body(console_);
  });
  console_.close();
  return result;
}

}  // namespace pavis
