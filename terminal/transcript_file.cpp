#include "terminal/transcript_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "terminal/fd_io.h"

namespace pavis {
namespace {

TranscriptFile refused(const std::string& why) { return {-1, why}; }

TranscriptFile cannotOpen(const std::string& path, int error) {
  // What open() says of a pipe with no reader ("No such device or
  // address") does not tell the player what is wrong.
  if (error == ENXIO) return refused("cannot open " + path + ": no program is reading from it");
  return refused("cannot open " + failureText(path, error));
}

}  // namespace

TranscriptFile openTranscript(const std::string& path) {
  const int opened = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (opened < 0) return cannotOpen(path, errno);
  // Were standard output closed, it would otherwise become the transcript.
  const int fd = opened > STDERR_FILENO ? opened : fcntl(opened, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const int dupError = errno;
  if (fd != opened) ::close(opened);
  if (fd < 0) return cannotOpen(path, dupError);
  // Only a file keeps what two games would mix (many may write to
  // /dev/null). Advisory: a file system without locks lets the game play
  // on unlocked.
  struct stat kind {};
  const bool file = fstat(fd, &kind) == 0 && S_ISREG(kind.st_mode);
  if (file && flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(fd);
    return refused(path + " is in use: another game is writing its transcript there");
  }
  return {fd, {}};
}

void closeTranscript(const TranscriptFile& file) {
  if (file.fd >= 0) ::close(file.fd);
}

}  // namespace pavis
