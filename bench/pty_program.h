#pragma once
// A program run on an 80 x 25 pseudo-terminal of its own, for benchmarks:
// keys are sent as a terminal would send them, and its output is read back
// until it waits for the next key.

#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace bench {

class PtyProgram {
 public:
  explicit PtyProgram(const std::vector<std::string>& argv);
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  void send(std::string_view keys);
  // Everything written until the program sleeps with no key left to read.
  std::string settle();
  // Output until at least `count` bytes have come in all since the start.
  void readUntil(std::size_t count);
  // Output until the program has ended; its resource use.
  std::string finish(rusage& usage);
  void kill();

  std::size_t received() const { return received_; }
  // User and system CPU time so far, in clock ticks.
  long cpuTicks() const;
  // The most memory resident so far, in KiB (VmHWM: since the program
  // began, not counting the bench's own pages a fork copied before it).
  long peakKiB() const;

 private:
  bool readSome(int timeoutMs, std::string& out);
  std::string statFields() const;
  char state() const;

  pid_t pid_ = -1;
  int master_ = -1;
  int slave_ = -1;  // kept open: its input queue tells whether keys are left
  std::size_t received_ = 0;
};

// Runs `argv` with standard input and output on the named files; the wall
// time in seconds.
double timedRun(const std::vector<std::string>& argv, const std::string& in, const std::string& out);

}  // namespace bench
