// `make bench`: the figures of output and speed, each beside its baseline
// measured in the same run and its target. The program runs for real: in a
// pseudo-terminal of 80 x 25 for the screen figures, through pipes for the
// piped one. Screen bytes are replayed into the in-memory terminal, which
// counts the glyph bytes of what changed and throws on any sequence it does
// not know.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pty_program.h"
#include "screen_changes.h"
#include "support/grid_terminal.h"

namespace {

using bench::PtyProgram;
using pavis::testing::GridTerminal;

struct Figure {
  std::string name;
  double program;
  double baseline;
  double limit;  // the target, as a bound on `program`; negative for none
  std::string target;
};

std::vector<Figure> figures;

void add(std::string name, double program, double baseline, double limit, std::string target) {
  figures.push_back({std::move(name), program, baseline, limit, std::move(target)});
}

// What some bytes changed on the screen: its glyph bytes, and the least
// bytes any program could have sent for it.
struct Change {
  std::size_t glyphs = 0;
  std::size_t least = 0;
  Change& operator+=(const Change& c) {
    glyphs += c.glyphs;
    least += c.least;
    return *this;
  }
};

// The screen a player sees, fed with everything the program writes.
class Screen {
 public:
  Change feed(const std::string& bytes) {
    const GridTerminal before = term_;
    term_.write(bytes);
    return {bench::changedGlyphBytes(before, term_), bench::leastBytes(before, term_)};
  }

 private:
  GridTerminal term_;
};

std::string printable(const std::string& bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    if (b == 0x1b) out += "\\e";
    else if (b < 32) out += "^" + std::string(1, static_cast<char>(b + 64));
    else out += static_cast<char>(b);
  }
  return out;
}

// One step of a session: keys sent, the bytes that answered them.
struct Step {
  std::size_t bytes;
  Change change;
  std::size_t marks;  // of those bytes, the synchronized-output marks
};

std::size_t markBytes(const std::string& out) {
  const std::string begin = "\x1b[?2026h";
  std::size_t n = 0;
  for (std::size_t at = out.find(begin); at != std::string::npos; at = out.find(begin, at + 1)) ++n;
  return n * 2 * begin.size();
}

class Session {
 public:
  Session() : program_({PAVIS3_BINARY}) { total_ += screen_.feed(program_.settle()); }

  Step step(const std::string& keys) {
    program_.send(keys);
    const std::string out = program_.settle();
    // BENCH_DUMP=1 shows each step's keys and bytes, for finding where they go.
    if (getenv("BENCH_DUMP")) std::fprintf(stderr, "--- %s\n%s\n", printable(keys).c_str(), printable(out).c_str());
    const Change change = screen_.feed(out);
    total_ += change;
    return {out.size(), change, markBytes(out)};
  }
  // The last key, which ends the run; the peak memory in KiB.
  long end(const std::string& keys) {
    program_.send(keys);
    rusage usage{};
    total_ += screen_.feed(program_.finish(usage));
    return usage.ru_maxrss;
  }
  const Change& total() const { return total_; }
  std::size_t totalBytes() const { return program_.received(); }

 private:
  PtyProgram program_;
  Screen screen_;
  Change total_;
};

void editingFigures() {
  Session s;
  s.step("C\r");
  const Step typed = s.step("J");
  add("a character typed at the end of an answer", typed.bytes, typed.change.glyphs, 4, "<= 4 bytes");
  const Step back = s.step("\x7f");
  add("Backspace at the end (baseline BS, blank, BS)", back.bytes, 3, 8, "<= 8 bytes");
  std::string answer;
  for (int i = 0; i < 40; ++i) answer += static_cast<char>('A' + i * 7 % 26);
  s.step(answer);
  std::string left;
  for (int i = 0; i < 20; ++i) left += "\x1b[D";
  s.step(left);
  s.step("\x1b[2~");  // insert mode
  const Step insert = s.step("X");
  const double insertTail = insert.change.glyphs;
  add("a character inserted mid-line (tail glyphs)", insert.bytes, insertTail, insertTail + 12, "<= tail + 12");
  const Step del = s.step("\x1b[3~");
  const double delTail = del.change.glyphs;
  add("Del mid-line (tail glyphs)", del.bytes, delTail, delTail + 12, "<= tail + 12");
  s.step("\x15");  // the line emptied
  s.step("R\r");
  s.end(" ");
}

// Storyline J from the title: back to the hub once, then on to an ending.
const std::vector<std::string> kStorylineJ = {"C", "J", "X", "J", "S",  "K", "O", "I",
                                              "MC", "S", "J", "U", "X", "D", "A", "J",
                                              "X",  "S", "S", "S", "KILLROY"};

long storylineFigures() {
  Session s;
  std::size_t bytes = 0, marks = 0;
  Change scenes;
  Step worst{0, {}, 0};
  auto excess = [](const Step& st) {
    return static_cast<double>(st.bytes) - (1.1 * static_cast<double>(st.change.glyphs) + 24);
  };
  for (const std::string& answer : kStorylineJ) {
    s.step(answer);
    const Step scene = s.step("\r");
    bytes += scene.bytes;
    scenes += scene.change;
    marks += scene.marks;
    if (worst.bytes == 0 || excess(scene) > excess(worst)) worst = scene;
  }
  const long peak = s.end(" ");
  const double glyphs = static_cast<double>(scenes.glyphs), total = static_cast<double>(s.total().glyphs);
  add("the " + std::to_string(kStorylineJ.size()) + " scenes of a J run, summed (bytes)", bytes, glyphs,
      1.1 * glyphs, "<= 1.1 x");
  add("  the same without the synchronized-output marks", bytes - marks, glyphs, -1, "");
  add("  the same against the least any program could send", bytes, scenes.least, -1, "");
  add("the worst single scene (bytes)", worst.bytes, worst.change.glyphs,
      1.1 * static_cast<double>(worst.change.glyphs) + 24, "<= 1.1 x + 24");
  add("  the same against the least any program could send", worst.bytes, worst.change.least, -1, "");
  add("the whole run, start to exit (bytes)", s.totalBytes(), total, 1.1 * total, "<= 1.1 x");
  add("  the same against the least any program could send", s.totalBytes(), s.total().least, -1, "");
  return peak;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string tempPath(const std::string& name) {
  static const std::string dir = [] {
    char pattern[] = "/tmp/pavis3-bench-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
    return std::string(pattern);
  }();
  return dir + "/" + name;
}

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

double secondsUntilTitle(const std::vector<std::string>& argv, std::size_t titleBytes) {
  const auto start = std::chrono::steady_clock::now();
  PtyProgram p(argv);
  p.readUntil(titleBytes);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

void startupAndMemoryFigures(long programPeak) {
  std::string title;
  {
    PtyProgram p({PAVIS3_BINARY});
    title = p.settle();
  }
  const std::string titleFile = tempPath("title.bytes");
  writeFile(titleFile, title);
  const std::vector<std::string> baseline = {BASELINE_BINARY, titleFile};
  std::vector<double> program, minimal;
  for (int i = 0; i < 101; ++i) {
    program.push_back(secondsUntilTitle({PAVIS3_BINARY}, title.size()));
    minimal.push_back(secondsUntilTitle(baseline, title.size()));
  }
  add("start-up to the title drawn (ms, median of 101)", median(program) * 1000, median(minimal) * 1000,
      1.5 * median(minimal) * 1000, "<= 1.5 x");
  PtyProgram minimalRun(baseline);
  minimalRun.readUntil(title.size());
  minimalRun.send(" ");
  rusage usage{};
  minimalRun.finish(usage);
  add("peak resident memory, the whole J run (KiB)", static_cast<double>(programPeak),
      static_cast<double>(usage.ru_maxrss), 2.0 * static_cast<double>(usage.ru_maxrss), "<= 2 x");
}

void pipedFigure() {
  constexpr int kAnswers = 20000;
  std::string input = "C\n";
  for (int i = 0; i < kAnswers; ++i) input += "Z\n";  // the hub again
  input += "R\n \n";
  const std::string in = tempPath("answers.in"), transcript = tempPath("transcript.txt");
  writeFile(in, input);
  bench::timedRun({PAVIS3_BINARY}, in, transcript);
  double program = 1e9, cat = 1e9;
  for (int i = 0; i < 7; ++i) {
    program = std::min(program, bench::timedRun({PAVIS3_BINARY}, in, "/dev/null"));
    cat = std::min(cat, bench::timedRun({"cat", in, transcript}, "/dev/null", "/dev/null"));
  }
  add("piped: " + std::to_string(kAnswers) + " hub answers, transcript to /dev/null (ms, best of 7)",
      program * 1000, cat * 1000, 10 * cat * 1000, "<= 10 x cat");
}

// Time from sending `keys` until the program waits again, with the output.
double millisecondsToSettle(PtyProgram& p, const std::string& keys, std::string& out) {
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t at = 0; at < keys.size(); at += 4096) p.send(std::string_view(keys).substr(at, 4096));
  out = p.settle();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

// A long paste at the hub: the line takes what fits, the rest is refused
// with a few beeps, not one for every group of keys. The baseline is one
// key typed, which costs the same wait for the quiet at the end.
void pasteFigure() {
  PtyProgram p({PAVIS3_BINARY});
  p.settle();
  p.send("C\r");
  p.settle();
  std::string out;
  const double one = millisecondsToSettle(p, "X", out);
  const double paste = millisecondsToSettle(p, "\x1b[200~" + std::string(100000, 'X') + "\x1b[201~", out);
  add("a paste of 100,000 characters at the hub (ms)", paste, one, one + 1000, "<= 1 key + 1 s");
  add("  the bells it rang", static_cast<double>(std::count(out.begin(), out.end(), '\a')), 0, 8, "<= 8");
  p.kill();
}

void idleFigures() {
  PtyProgram prompt({PAVIS3_BINARY}), space({PAVIS3_BINARY});
  prompt.settle();
  space.settle();
  prompt.send("C\r");
  space.send("I\r");
  prompt.settle();
  space.settle();
  const long promptBefore = prompt.cpuTicks(), spaceBefore = space.cpuTicks();
  sleep(5);
  add("CPU ticks in 5 s waiting at a prompt", prompt.cpuTicks() - promptBefore, 0, 0, "0");
  add("CPU ticks in 5 s waiting for the space bar", space.cpuTicks() - spaceBefore, 0, 0, "0");
}

void printTable() {
  std::printf("%-62s %10s %10s %7s  %-14s %s\n", "figure", "program", "baseline", "ratio", "target", "");
  for (const Figure& f : figures) {
    const std::string ratio = f.baseline > 0 ? std::to_string(f.program / f.baseline).substr(0, 5) : "-";
    std::printf("%-62s %10.2f %10.2f %7s  %-14s %s\n", f.name.c_str(), f.program, f.baseline, ratio.c_str(),
                f.target.c_str(), f.limit < 0 ? "" : f.program <= f.limit + 1e-9 ? "met" : "MISSED");
  }
  std::printf("(%ld cores)\n", sysconf(_SC_NPROCESSORS_ONLN));
}

}  // namespace

int main() {
  try {
    editingFigures();
    const long peak = storylineFigures();
    startupAndMemoryFigures(peak);
    pipedFigure();
    pasteFigure();
    idleFigures();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pavis3_bench: %s\n", e.what());
    printTable();
    return 1;
  }
  printTable();
  return 0;
}
