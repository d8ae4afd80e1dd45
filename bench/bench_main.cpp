// `make bench`: the figures of output and speed, each beside its baseline
// measured in the same run and its target. The program runs for real: in a
// pseudo-terminal of 80 x 25 for the screen figures, through pipes for the
// piped one. Screen bytes are replayed into the in-memory terminal, which
// throws on any sequence it does not know; each change is priced against
// the least any program could send for it, and the same screens are drawn
// by ncurses for its bytes beside ours.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "pty_program.h"
#include "screen_changes.h"
#include "testkit/grid_terminal.h"

namespace {

using bench::PtyProgram;
using pavis::testing::GridTerminal;

struct Figure {
  std::string name;
  double program;
  double baseline;
  double limit;  // the target, as a bound on `program`; negative for none
  std::string target;
  bool atLeast = false;  // the bound is a floor, not a ceiling
};

std::vector<Figure> figures;

void add(std::string name, double program, double baseline, double limit, std::string target) {
  figures.push_back({std::move(name), program, baseline, limit, std::move(target)});
}

// A yardstick's bytes beside ours: at least `ratio` times as many.
void addYardstick(std::string name, double theirs, double ours, double ratio) {
  figures.push_back(
      {std::move(name), theirs, ours, ratio * ours, ">= " + std::to_string(ratio).substr(0, 3) + " x", true});
}

std::string printable(const std::string& bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    if (b == 0x1b)
      out += "\\e";
    else if (b < 32)
      out.append({'^', static_cast<char>(b + 64)});
    else
      out += static_cast<char>(b);
  }
  return out;
}

// One step of a session: keys sent, the bytes that answered them, the least
// any program could have sent for what they changed, and the screen they
// left (its place among the session's screens).
struct Step {
  std::size_t bytes;
  std::size_t floor;
  std::size_t marks;  // of those bytes, the synchronized-output marks
  std::size_t screen;
};

std::size_t markBytes(const std::string& out) {
  const std::string begin = "\x1b[?2026h";
  std::size_t n = 0;
  for (std::size_t at = out.find(begin); at != std::string::npos; at = out.find(begin, at + 1)) ++n;
  return n * 2 * begin.size();
}

// The screens a player saw, in order, from the title on.
using Screens = std::vector<GridTerminal>;

class Session {
 public:
  Session() : program_({PAVIS3_BINARY}) { feed(program_.settle()); }

  Step step(const std::string& keys) {
    program_.send(keys);
    const std::string out = program_.settle();
    // BENCH_DUMP=1 shows each step's keys and bytes, for finding where they go.
    if (getenv("BENCH_DUMP")) std::fprintf(stderr, "--- %s\n%s\n", printable(keys).c_str(), printable(out).c_str());
    const std::size_t floor = feed(out);
    return {out.size(), floor, markBytes(out), screens_.size() - 1};
  }
  // The last key, which ends the run; the peak memory in KiB before it.
  long end(const std::string& keys) {
    const long peak = program_.peakKiB();
    program_.send(keys);
    rusage usage{};
    const std::string out = program_.finish(usage);
    // What goes out after the alternate screen is left: the last screen
    // copied onto the terminal's own.
    const std::size_t left = out.rfind("\x1b[?1049l");
    copyBytes_ = left == std::string::npos ? 0 : out.size() - left;
    GridTerminal after = screens_.back();
    after.write(out);
    floor_ += bench::floorBytes(screens_.back(), after);
    return peak;
  }
  std::size_t totalFloor() const { return floor_; }
  std::size_t copyBytes() const { return copyBytes_; }
  std::size_t totalBytes() const { return program_.received(); }
  const Screens& screens() const { return screens_; }

 private:
  std::size_t feed(const std::string& bytes) {
    GridTerminal after = screens_.empty() ? GridTerminal() : screens_.back();
    after.write(bytes);
    const std::size_t floor = bench::floorBytes(screens_.empty() ? GridTerminal() : screens_.back(), after);
    floor_ += floor;
    screens_.push_back(std::move(after));
    return floor;
  }

  PtyProgram program_;
  Screens screens_;
  std::size_t floor_ = 0;
  std::size_t copyBytes_ = 0;
};

// The first cell where two screens look different, or the cursor, in words;
// empty when they look alike (of a blank only its background shows).
std::string screenMismatch(const GridTerminal& ours, const GridTerminal& theirs) {
  for (int r = 1; r <= ours.rows(); ++r)
    for (int c = 1; c <= ours.columns(); ++c) {
      const auto &a = ours.at(r, c), &b = theirs.at(r, c);
      const bool blanks = a.glyph == U' ' && b.glyph == U' ';
      if (blanks ? a.background != b.background : !(a == b))
        return "row " + std::to_string(r) + " column " + std::to_string(c);
    }
  if (ours.cursorVisible() != theirs.cursorVisible()) return "cursor shown";
  if (ours.cursorVisible() && (ours.cursorRow() != theirs.cursorRow() || ours.cursorColumn() != theirs.cursorColumn()))
    return "cursor place";
  return {};
}

void writeScreens(const std::string& path, const Screens& screens) {
  std::ofstream out(path, std::ios::binary);
  auto put32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i)));
  };
  for (const GridTerminal& t : screens) {
    put32(static_cast<std::uint32_t>(t.cursorRow()));
    put32(static_cast<std::uint32_t>(t.cursorColumn()));
    put32(t.cursorVisible() ? 1 : 0);
    for (int r = 1; r <= t.rows(); ++r)
      for (int c = 1; c <= t.columns(); ++c) {
        const auto& cell = t.at(r, c);
        put32(static_cast<std::uint32_t>(cell.glyph));
        out.put(static_cast<char>(cell.foreground));
        out.put(static_cast<char>(cell.background));
        out.put(static_cast<char>(cell.blink));
      }
  }
}

std::string tempPath(const std::string& name) {
  static const std::string dir = [] {
    char pattern[] = "/tmp/pavis3-bench-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
    return std::string(pattern);
  }();
  return dir + "/" + name;
}

// The same screens drawn by ncurses: its bytes for each, and for the whole
// run (start to exit); each screen it reaches is checked against ours.
struct Yardstick {
  std::vector<std::size_t> bytes;
  std::size_t total = 0;
};

Yardstick throughNcurses(const Screens& screens) {
  const std::string file = tempPath("screens.bin");
  writeScreens(file, screens);
  PtyProgram replay({NCURSES_REPLAY_BINARY, file});
  GridTerminal shown;
  Yardstick y;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    if (i > 0) replay.send(" ");
    const std::string out = replay.settle();
    shown.write(out);
    y.bytes.push_back(out.size());
    const std::string mismatch = screenMismatch(screens[i], shown);
    if (!mismatch.empty())
      throw std::runtime_error("ncurses shows screen " + std::to_string(i) + " otherwise: " + mismatch);
  }
  replay.send(" ");
  rusage usage{};
  replay.finish(usage);
  y.total = replay.received();
  return y;
}

void editingFigures() {
  Session s;
  std::vector<std::pair<std::string, Step>> edits;
  s.step("C\r");
  edits.emplace_back("a character typed at the end of an answer", s.step("J"));
  edits.emplace_back("Backspace at the end", s.step("\x7f"));
  std::string answer;
  for (int i = 0; i < 40; ++i) answer += static_cast<char>('A' + i * 7 % 26);
  s.step(answer);
  std::string left;
  for (int i = 0; i < 20; ++i) left += "\x1b[D";
  s.step(left);
  s.step("\x1b[2~");  // insert mode
  edits.emplace_back("a character inserted mid-line", s.step("X"));
  edits.emplace_back("Del mid-line", s.step("\x1b[3~"));
  s.step("\x15");  // the line emptied
  s.step("R\r");
  s.end(" ");
  const Yardstick ncurses = throughNcurses(s.screens());
  const double limits[] = {4, 8, 8, 8};
  for (std::size_t i = 0; i < edits.size(); ++i) {
    const Step& e = edits[i].second;
    const double limit = limits[i];
    add(edits[i].first + " (bytes)", e.bytes, e.floor, limit,
        "<= " + std::to_string(static_cast<int>(limit)) + " bytes");
    addYardstick("  ncurses for the same screen", ncurses.bytes[e.screen], e.bytes, 1.6);
  }
}

// Storyline J from the title: back to the hub once, then on to an ending.
const std::vector<std::string> kStorylineJ = {"C", "J", "X", "J", "S", "K", "O", "I", "MC", "S",      "J",
                                              "U", "X", "D", "A", "J", "X", "S", "S", "S",  "KILLROY"};

long storylineFigures() {
  Session s;
  std::size_t bytes = 0, marks = 0, floor = 0;
  std::vector<Step> scenes;
  for (const std::string& answer : kStorylineJ) {
    s.step(answer);
    const Step scene = s.step("\r");
    bytes += scene.bytes;
    floor += scene.floor;
    marks += scene.marks;
    scenes.push_back(scene);
  }
  const long peak = s.end(" ");
  auto ratio = [](const Step& st) {
    return static_cast<double>(st.bytes) / static_cast<double>(std::max<std::size_t>(st.floor, 1));
  };
  const Step worst = *std::max_element(scenes.begin(), scenes.end(),
                                       [&](const Step& a, const Step& b) { return ratio(a) < ratio(b); });
  const Yardstick ncurses = throughNcurses(s.screens());
  std::size_t theirScenes = 0;
  for (const Step& scene : scenes) theirScenes += ncurses.bytes[scene.screen];
  const double least = static_cast<double>(floor);
  add("the " + std::to_string(kStorylineJ.size()) + " scenes of a J run, summed (bytes)", bytes, least, 1.05 * least,
      "<= 1.05 x");
  add("  the same without the synchronized-output marks", bytes - marks, least, -1, "");
  addYardstick("  ncurses for the same screens", theirScenes, bytes, 1.6);
  add("the scene furthest above its floor (bytes)", worst.bytes, worst.floor, 1.05 * worst.floor, "<= 1.05 x");
  addYardstick("  ncurses for the same screen", ncurses.bytes[worst.screen], worst.bytes, 1.6);
  const double total = static_cast<double>(s.totalFloor());
  add("the whole run, start to exit (bytes)", s.totalBytes(), total, 1.1 * total, "<= 1.1 x");
  add("  the same without the last screen copied at the exit", s.totalBytes() - s.copyBytes(), total, -1, "");
  addYardstick("  ncurses for the same screens", ncurses.total, s.totalBytes(), 1.6);
  return peak;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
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
      1.3 * median(minimal) * 1000, "<= 1.3 x");
  PtyProgram minimalRun(baseline);
  minimalRun.readUntil(title.size());
  const long minimalPeak = minimalRun.peakKiB();
  add("peak resident memory, the whole J run (KiB)", static_cast<double>(programPeak), static_cast<double>(minimalPeak),
      1.5 * static_cast<double>(minimalPeak), "<= 1.5 x");
}

// The time of `answers` hub answers piped in, the transcript to /dev/null,
// and of `cat` reading the same input and transcript: the best of `runs`.
std::pair<double, double> pipedSeconds(int answers, int runs) {
  std::string input = "C\n";
  for (int i = 0; i < answers; ++i) input += "Z\n";  // the hub again
  input += "R\n \n";
  const std::string in = tempPath("answers.in"), transcript = tempPath("transcript.txt");
  writeFile(in, input);
  bench::timedRun({PAVIS3_BINARY}, in, transcript);
  double program = 1e9, cat = 1e9;
  for (int i = 0; i < runs; ++i) {
    program = std::min(program, bench::timedRun({PAVIS3_BINARY}, in, "/dev/null"));
    cat = std::min(cat, bench::timedRun({"cat", in, transcript}, "/dev/null", "/dev/null"));
  }
  std::remove(transcript.c_str());
  return {program, cat};
}

// At a million answers the work per answer counts; at 20,000 mostly the
// start of the process.
void pipedFigures() {
  const auto [program, cat] = pipedSeconds(1000000, 3);
  add("piped: 1000000 hub answers, transcript to /dev/null (ms, best of 3)", program * 1000, cat * 1000, 5 * cat * 1000,
      "<= 5 x cat");
  const auto [shortProgram, shortCat] = pipedSeconds(20000, 7);
  add("  20000 hub answers (ms, best of 7)", shortProgram * 1000, shortCat * 1000, -1, "");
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
                f.target.c_str(),
                f.limit < 0                                                               ? ""
                : (f.atLeast ? f.program >= f.limit - 1e-9 : f.program <= f.limit + 1e-9) ? "met"
                                                                                          : "MISSED");
  }
  std::printf("(%ld cores)\n", sysconf(_SC_NPROCESSORS_ONLN));
}

}  // namespace

int main() {
  try {
    editingFigures();
    const long peak = storylineFigures();
    startupAndMemoryFigures(peak);
    pipedFigures();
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
