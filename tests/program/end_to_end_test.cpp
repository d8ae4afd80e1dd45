// The real program, played by a script through a pipe: its transcript must
// equal the golden one byte for byte. A run's NAME.args, where there is one,
// holds more arguments for it (a fixed clock for the draws). tools/update-goldens writes the golden
// transcripts from the current binary; read each one before committing it.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pavis {
namespace {

struct GoldenRun {
  const char* input;       // the keys, as lines
  const char* transcript;  // what standard output must hold
  int status;
  const char* errors;  // what standard error must hold
};

constexpr const char* kInputEnded = "pavis3: the input ended before the story did\n";

const GoldenRun kRuns[] = {
    {"info_and_quit.in", "info_and_quit.txt", 0, ""},
    {"hub_unmatched.in", "hub_unmatched.txt", 0, ""},
    {"redo_from_start.in", "redo_from_start.txt", 0, ""},
    {"break_at_prompt.in", "break_at_prompt.txt", 0, ""},
    {"input_ends_early.in", "input_ends_early.txt", 1, kInputEnded},
    // Through the storylines, on paths that keep clear of the two draws
    // seeded from the clock.
    {"storyline_j_back_to_hub.in", "storyline_j_back_to_hub.txt", 0, ""},
    {"storyline_j_to_killroy.in", "storyline_j_to_killroy.txt", 0, ""},
    {"storyline_k_to_k28.in", "storyline_k_to_k28.txt", 0, ""},
    {"storyline_k_into_j14.in", "storyline_k_into_j14.txt", 0, ""},
    // Across the ice on PUM, the clock fixed so that the fuel draws repeat:
    // it runs dry (J21), or runs low (J22).
    {"storyline_j_fuel_runs_out.in", "storyline_j_fuel_runs_out.txt", 0, ""},
    {"storyline_j_fuel_low.in", "storyline_j_fuel_low.txt", 0, ""},
};

// Names the run in failure messages.
void PrintTo(const GoldenRun& run, std::ostream* os) { *os << run.input; }

std::string golden(const char* name) { return std::string(PAVIS3_GOLDEN_DIR) + "/" + name; }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Control bytes made visible, so a missing form feed shows.
std::string visible(const std::string& line) {
  std::string s;
  for (unsigned char c : line) {
    if (c < 32) s += '^', c = static_cast<unsigned char>(c + 64);
    s += static_cast<char>(c);
  }
  return s;
}

// The first line that differs, with a few lines around it from both sides.
std::string firstDifference(const std::string& want, const std::string& got) {
  const std::vector<std::string> a = linesOf(want), b = linesOf(got);
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  std::ostringstream s;
  s << "first difference at line " << i + 1 << " (expected " << a.size() << " lines, got " << b.size() << ")\n";
  const std::size_t from = i >= 3 ? i - 3 : 0;
  for (std::size_t k = from; k < std::max(a.size(), b.size()) && k <= i + 3; ++k) {
    if (k < a.size() && k < b.size() && a[k] == b[k]) {
      s << "  same     " << k + 1 << ": |" << visible(a[k]) << "|\n";
      continue;
    }
    if (k < a.size()) s << "  expected " << k + 1 << ": |" << visible(a[k]) << "|\n";
    if (k < b.size()) s << "  got      " << k + 1 << ": |" << visible(b[k]) << "|\n";
  }
  return s.str();
}

#ifdef _WIN32
// A path as the command interpreter reads it: a POSIX one is under drive Z:,
// where Wine puts the root.
std::string commandPath(std::string path) {
  if (path.starts_with("/")) path = "Z:" + path;
  std::replace(path.begin(), path.end(), '/', '\\');
  return "\"" + path + "\"";
}

// The interpreter takes the outer quotes off a command that begins with
// one; a hung program is the test's time limit's to catch.
int runPiped(const std::string& binary, const std::string& arguments, const std::string& in, const std::string& out,
             const std::string& err) {
  std::string command = "\"";
  command += commandPath(binary) + " " + arguments + " < " + commandPath(in) + " > " + commandPath(out) + " 2> " +
             commandPath(err) + "\"";
  return std::system(command.c_str());
}
#else
// A path quoted for the shell.
std::string commandPath(const std::string& path) { return "'" + path + "'"; }

// The time limit turns a program that waits for input it will never get
// into a failure instead of a hung test.
int runPiped(const std::string& binary, const std::string& arguments, const std::string& in, const std::string& out,
             const std::string& err) {
  const std::string command = "timeout 30 " + commandPath(binary) + " " + arguments + " < " + commandPath(in) + " > " +
                              commandPath(out) + " 2> " + commandPath(err);
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}
#endif

// Standard error as POSIX writes it: the C runtime of Windows ends its lines
// with CR LF.
std::string withoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

// The first line of the run's NAME.args; none without one.
std::string argumentsOf(const GoldenRun& run) {
  const std::string input = run.input;
  const std::vector<std::string> lines =
      linesOf(readFile(golden((input.substr(0, input.find('.')) + ".args").c_str())));
  return lines.empty() ? "" : lines.front();
}

class EndToEnd : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(EndToEnd, TranscriptMatchesGolden) {
  const GoldenRun& run = GetParam();
  const std::string out = ::testing::TempDir() + "pavis3_" + run.transcript;
  const std::string err = out + ".err";
  // The goldens are UTF-8, whatever the locale the tests run in.
  const int status = runPiped(PAVIS3_BINARY, "--charset utf-8 " + argumentsOf(run), golden(run.input), out, err);

  const std::string want = readFile(golden(run.transcript));
  const std::string got = readFile(out);
  ASSERT_FALSE(want.empty()) << "no golden transcript " << golden(run.transcript);
  EXPECT_EQ(status, run.status);
  EXPECT_EQ(withoutCarriageReturns(readFile(err)), run.errors);
  EXPECT_TRUE(got == want) << firstDifference(want, got);
}

// Each run is named after its input file.
std::string runName(const ::testing::TestParamInfo<GoldenRun>& run) {
  const std::string input = run.param.input;
  return input.substr(0, input.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Goldens, EndToEnd, ::testing::ValuesIn(kRuns), runName);

// The transcript file holds the same run as the piped output, appended to
// what the file held before.
TEST(EndToEndTranscript, TheFileGetsTheGoldenRunAfterWhatItHeld) {
  const GoldenRun& run = kRuns[0];
  const std::string out = ::testing::TempDir() + "pavis3_piped_" + run.transcript;
  const std::string copy = ::testing::TempDir() + "pavis3_copy_" + run.transcript;
  std::ofstream(copy, std::ios::binary) << "before\n";
  const std::string arguments = "--charset utf-8 --transcript " + commandPath(copy);
  ASSERT_EQ(runPiped(PAVIS3_BINARY, arguments, golden(run.input), out, out + ".err"), run.status);
  const std::string want = readFile(golden(run.transcript));
  EXPECT_TRUE(readFile(out) == want) << firstDifference(want, readFile(out));
  std::string appended = "before\n";
  appended += want;
  EXPECT_TRUE(readFile(copy) == appended) << firstDifference(appended, readFile(copy));
}

}  // namespace
}  // namespace pavis
