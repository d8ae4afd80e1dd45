// How the run uses the terminal, chosen from the command line and what the
// process finds around it.

#include "app/session_setup.h"

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "terminal/host_facts.h"

namespace pavis {
namespace {

// One row of the setup table: `request` and `facts` go into chooseSetup, and the five fields after
// them are what it must answer. `setup` takes no part in the choice; it only names the row when an
// expectation fails.
struct SetupCase {
  const char* setup;
  PlayRequest request;
  HostFacts facts;
  bool fullScreen;
  KeyMode keys;
  bool keysAsLines;
  bool terminalEchoes;
  bool interruptIsBreak;
};

// Facts for a process whose two ends are terminals unless told otherwise; `std::nullopt` stands
// for TERM not being set at all, which is a different case from an empty TERM. Facts not named
// here keep their defaults, and the charset and colour tests change just the one they are about.
HostFacts with(std::optional<std::string> term, bool in = true, bool out = true) {
  return HostFacts{.inputIsTerminal = in, .outputIsTerminal = out, .term = std::move(term)};
}

TEST(SessionSetup, ScreenAndKeysFollowTheEnds) {
  // The rows fix these rules. Full screen needs an output terminal, a TERM that can do it and no
  // --plain; where the keys come from does not matter, so "< keys" still gets it. Keys come as
  // lines exactly where the mode is Untouched. The terminal echoes only if, besides that, both
  // ends are terminals, while the interrupt counts as a break as soon as the input is one. So
  // "--plain | cat" has no echo but does have the break, and "TERM unset | cat", with the same
  // ends, still reads raw keys.
  const SetupCase cases[] = {
      {"a terminal", {}, with("xterm"), true, KeyMode::Raw, false, false, false},
      {"| cat", {}, with("xterm", true, false), false, KeyMode::RawInputOnly, false, false, false},
      {"< keys", {}, with("xterm", false, true), true, KeyMode::Untouched, true, false, false},
      {"< keys > out", {}, with("xterm", false, false), false, KeyMode::Untouched, true, false, false},
      {"TERM=dumb", {}, with("dumb"), false, KeyMode::Untouched, true, true, true},
      {"TERM unset", {}, with(std::nullopt), false, KeyMode::Untouched, true, true, true},
      {"--plain", {.charset = std::nullopt, .plain = true}, with("xterm"), false, KeyMode::Untouched, true, true, true},
      {"TERM unset | cat", {}, with(std::nullopt, true, false), false, KeyMode::RawInputOnly, false, false, false},
      {"--plain | cat",
       {.charset = std::nullopt, .plain = true},
       with("xterm", true, false),
       false,
       KeyMode::Untouched,
       true,
       false,
       true},
  };
  for (const SetupCase& c : cases) {
    SCOPED_TRACE(c.setup);
    const SessionSetup s = chooseSetup(c.request, c.facts);
    EXPECT_EQ(s.fullScreen, c.fullScreen);
    EXPECT_EQ(s.keys, c.keys);
    EXPECT_EQ(s.keysAsLines, c.keysAsLines);
    EXPECT_EQ(s.terminalEchoes, c.terminalEchoes);
    EXPECT_EQ(s.interruptIsBreak, c.interruptIsBreak);
  }
}

// An explicit charset beats the locale's, shown by asking for UTF-8 in a Latin-1 locale. Colour
// works differently: either the environment's `noColor` or the request's `colour = false` is
// enough to turn it off.
TEST(SessionSetup, CharsetAndColourFromTheLocaleUnlessAsked) {
  HostFacts latin1 = with("xterm");
  latin1.localeCharset = Charset::Latin1;
  EXPECT_EQ(chooseSetup({}, latin1).charset, Charset::Latin1);
  EXPECT_EQ(chooseSetup({.charset = Charset::Utf8}, latin1).charset, Charset::Utf8);
  HostFacts noColor = with("xterm");
  noColor.noColor = true;
  EXPECT_TRUE(chooseSetup({}, with("xterm")).colour);
  EXPECT_FALSE(chooseSetup({}, noColor).colour);
  EXPECT_FALSE(chooseSetup({.charset = std::nullopt, .plain = false, .colour = false}, with("xterm")).colour);
}

// Case and hyphens do not matter, but the number does: ISO-8859-1 and ISO-8859-15 give Latin-1,
// while ISO-8859-2 falls to ASCII with the other unknown sets and the empty name. Matching on the
// "ISO-8859" prefix would therefore be wrong.
TEST(SessionSetup, CodesetNamesTheCharset) {
  const std::pair<const char*, Charset> cases[] = {
      {"UTF-8", Charset::Utf8},         {"utf8", Charset::Utf8},        {"ISO-8859-1", Charset::Latin1},
      {"ISO-8859-15", Charset::Latin1}, {"iso88591", Charset::Latin1},  {"ANSI_X3.4-1968", Charset::Ascii},
      {"KOI8-R", Charset::Ascii},       {"ISO-8859-2", Charset::Ascii}, {"", Charset::Ascii},
  };
  for (const auto& [codeset, charset] : cases) EXPECT_EQ(charsetOfCodeset(codeset), charset) << codeset;
}

// A known name may carry a suffix, as in "xterm-256color", but "xtermish" is refused, so a bare
// prefix match is not enough. Unknown, empty and unset names all get false. Each name is also run
// through chooseSetup, to hold its `insertDelete` to the same answer.
TEST(SessionSetup, InsertAndDeleteOnlyWhereTermHasThem) {
  const std::pair<std::optional<std::string>, bool> cases[] = {
      {"xterm-256color", true},
      {"screen.xterm-256color", true},
      {"tmux-256color", true},
      {"linux", true},
      {"vt220", true},
      {"vt100", false},
      {"vt102", false},
      {"dumb", false},
      {"unknown-terminal", false},
      {"", false},
      {std::nullopt, false},
      {"xtermish", false},
  };
  for (const auto& [term, has] : cases) {
    SCOPED_TRACE(term.value_or("(unset)"));
    EXPECT_EQ(termInsertsAndDeletes(term), has);
    EXPECT_EQ(chooseSetup({}, with(term)).insertDelete, has);
  }
}

TEST(CommandLine, OptionsBecomeARequest) {
  const CommandLine none = parseCommandLine({});
  EXPECT_EQ(none.action, CommandLine::Action::Play);
  EXPECT_FALSE(none.request.charset.has_value());
  EXPECT_FALSE(none.request.plain);
  EXPECT_TRUE(none.request.colour);
  EXPECT_FALSE(none.clock.has_value());

  // Options that take a value accept it either as the next argument or after "="; this call mixes
  // both forms, and the lines below try the form not used here.
  const CommandLine all = parseCommandLine({"--charset", "latin1", "--plain", "--no-color", "--transcript=log.txt"});
  EXPECT_EQ(all.action, CommandLine::Action::Play);
  EXPECT_EQ(all.request.charset, Charset::Latin1);
  EXPECT_TRUE(all.request.plain);
  EXPECT_FALSE(all.request.colour);
  EXPECT_EQ(all.transcriptPath, "log.txt");
  EXPECT_EQ(parseCommandLine({"--charset=ascii"}).request.charset, Charset::Ascii);
  EXPECT_EQ(parseCommandLine({"--transcript", "t"}).transcriptPath, "t");
  EXPECT_EQ(parseCommandLine({"--clock", "23:59:59.99"}).clock, (TimeOfDay{23, 59, 59, 99}));
  EXPECT_EQ(parseCommandLine({"--clock=07:05:00.30"}).clock, (TimeOfDay{7, 5, 0, 30}));
}

// Help and version take effect wherever they stand: after another valid option, or before an
// argument that would be refused on its own.
TEST(CommandLine, HelpAndVersionWinAndEverythingElseIsRefused) {
  const std::pair<std::vector<std::string_view>, CommandLine::Action> actions[] = {
      {{"--plain", "-h"}, CommandLine::Action::Help},
      {{"--version", "junk"}, CommandLine::Action::Version},
      {{"-V"}, CommandLine::Action::Version},
  };
  for (const auto& [args, action] : actions) EXPECT_EQ(parseCommandLine(args).action, action) << args[0];

  // A flag given a value is an unknown option, and a lone "-" is an argument, not an option. A
  // missing value and a bad one get different messages. The clock rows step just past each limit
  // (hour 24, minute 60, second 60), then break the shape with a one-digit hour and a comma.
  const std::pair<std::vector<std::string_view>, const char*> refusals[] = {
      {{"-x"}, "unknown option '-x'"},
      {{"--plain=yes"}, "unknown option '--plain=yes'"},
      {{"extra"}, "unexpected argument 'extra'"},
      {{"-"}, "unexpected argument '-'"},
      {{"--charset"}, "--charset needs a set: utf-8, latin1 or ascii"},
      {{"--charset=UTF8"}, "--charset takes utf-8, latin1 or ascii, not 'UTF8'"},
      {{"--transcript="}, "--transcript needs the name of a file"},
      {{"--clock"}, "--clock needs a time of day, HH:MM:SS.CC"},
      {{"--clock=24:00:00.00"}, "--clock takes a time of day as HH:MM:SS.CC, not '24:00:00.00'"},
      {{"--clock=12:60:00.00"}, "--clock takes a time of day as HH:MM:SS.CC, not '12:60:00.00'"},
      {{"--clock=12:00:60.00"}, "--clock takes a time of day as HH:MM:SS.CC, not '12:00:60.00'"},
      {{"--clock=7:05:00.30"}, "--clock takes a time of day as HH:MM:SS.CC, not '7:05:00.30'"},
      {{"--clock=12:00:00,00"}, "--clock takes a time of day as HH:MM:SS.CC, not '12:00:00,00'"},
  };
  for (const auto& [args, problem] : refusals) {
    const CommandLine line = parseCommandLine(args);
    EXPECT_EQ(line.action, CommandLine::Action::Refuse) << args[0];
    EXPECT_EQ(line.problem, problem);
  }
}

}  // namespace
}  // namespace pavis
