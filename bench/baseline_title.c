/* The least a program can do to put the title on a terminal: raw mode, the
   same bytes (the alternate screen among them) in one write, a key awaited,
   the terminal given back. The bytes come from the file named first. */
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

static char bytes[1 << 16];

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  int fd = open(argv[1], O_RDONLY);
  if (fd < 0) return 2;
  ssize_t n = read(fd, bytes, sizeof bytes);
  close(fd);
  if (n < 0) return 2;
  struct termios saved, raw;
  if (tcgetattr(0, &saved) != 0) return 2;
  raw = saved;
  cfmakeraw(&raw);
  tcsetattr(0, TCSANOW, &raw);
  if (write(1, bytes, (size_t)n) != n) return 1;
  char key;
  if (read(0, &key, 1) < 0) return 1;
  if (write(1, "\x1b[?1049l", 8) != 8) return 1;
  tcsetattr(0, TCSANOW, &saved);
  return 0;
}
