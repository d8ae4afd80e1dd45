/*
 * Turns the program's arguments into a CommandLine, reading them from left to right.
 * parseCommandLine handles the flags itself, splits a value off the other options and hands each
 * pair to apply, which fills in the request or returns a problem. The first problem, help or
 * version request ends the parse with a fresh CommandLine, so nothing gathered before it reaches
 * the caller. Only a list read to its end yields the default action, Play.
 */
#include "app/command_line.h"

#include <optional>
#include <utility>

namespace pavis {
namespace {

constexpr std::string_view kUsage =
    "usage: pavis3 [options]\n"
    "Plays the story on this terminal (80 x 24 or larger).\n"
    "\n"
    "options:\n"
    "  --charset SET      the terminal's character set: utf-8, latin1 or ascii\n"
    "                     (the locale's, if not given)\n"
    "  --plain            plain text, answers typed as lines (the default where\n"
    "                     TERM is dumb or unset)\n"
    "  --no-color         the screen without colours (also when NO_COLOR is set)\n"
    "  --transcript FILE  also append the plain transcript of the run to FILE\n"
    "  --clock HH:MM:SS.CC  the time of day the story's random numbers are drawn\n"
    "                     from, instead of the local time, for a run that\n"
    "                     repeats\n"
    "  -h, --help         show this help and exit\n"
    "  -V, --version      show the version and exit\n";

constexpr std::string_view kVersion = "pavis3 " PAVIS3_VERSION
                                      "\n"
                                      "Copyright (c) 2026 the PAVIS 3 authors\n"
                                      "License: MIT <https://opensource.org/licenses/MIT>\n"
                                      "This is free software: you are free to change and redistribute it.\n"
                                      "There is NO WARRANTY, to the extent permitted by law.\n";

constexpr std::pair<std::string_view, Charset> kCharsets[] = {
    {"utf-8", Charset::Utf8}, {"latin1", Charset::Latin1}, {"ascii", Charset::Ascii}};

CommandLine only(CommandLine::Action action) {
  CommandLine line;
  line.action = action;
  return line;
}

CommandLine refuse(std::string problem) {
  CommandLine line = only(CommandLine::Action::Refuse);
  line.problem = std::move(problem);
  return line;
}

// "HH:MM:SS.CC", each field two digits and in its range.
std::optional<TimeOfDay> timeOfDay(std::string_view text) {
  static constexpr std::string_view kShape = "00:00:00.00";
  // With the length settled first, the shape check and the fixed offsets below stay inside the
  // text.
  if (text.size() != kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // A '0' in the shape stands for any digit; every other character must match exactly, so
    // "7:05:00.00" and "07-05-00.00" are both refused.
    if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  // The shape check has proved both characters to be digits. For "23:59:07.50" the offsets 0, 3, 6
  // and 9 give 23, 59, 7 and 50.
  const auto field = [&](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  const TimeOfDay t{field(0), field(3), field(6), field(9)};
  // The last field needs no test, since two digits cannot exceed 99.
  if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  return t;
}

std::optional<Charset> charsetNamed(std::string_view name) {
  for (const auto& [known, charset] : kCharsets)
    if (name == known) return charset;
  return std::nullopt;
}

// One option and its value, if it takes one, applied to `line`; the
// problem if there is one.
std::optional<std::string> apply(std::string_view option, const std::optional<std::string_view>& value,
                                 CommandLine& line) {
  if (option == "--charset") {
    if (!value) return "--charset needs a set: utf-8, latin1 or ascii";
    // A failed lookup overwrites the charset with nullopt, which does no harm because the caller
    // then drops the whole line.
    line.request.charset = charsetNamed(*value);
    if (!line.request.charset) return "--charset takes utf-8, latin1 or ascii, not '" + std::string(*value) + "'";
  } else if (option == "--clock") {
    if (!value) return "--clock needs a time of day, HH:MM:SS.CC";
    line.clock = timeOfDay(*value);
    if (!line.clock) return "--clock takes a time of day as HH:MM:SS.CC, not '" + std::string(*value) + "'";
  } else if (option == "--transcript") {
    // An empty name is refused because an empty transcriptPath already means that no transcript is
    // kept.
    if (!value || value->empty()) return "--transcript needs the name of a file";
    line.transcriptPath = *value;
  }
  return std::nullopt;
}

// Must name the same options as apply: one listed only here would be accepted without effect, and
// one handled only there would be refused as unknown.
bool takesValue(std::string_view option) {
  return option == "--charset" || option == "--transcript" || option == "--clock";
}

}  // namespace

std::string_view usage() { return kUsage; }

std::string_view versionText() { return kVersion; }

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view arg = arguments[i];
    // Help wins over anything that follows it, but a bad option before it has already been
    // refused.
    if (arg == "-h" || arg == "--help") return only(CommandLine::Action::Help);
    if (arg == "-V" || arg == "--version") return only(CommandLine::Action::Version);
    if (arg == "--plain") {
      line.request.plain = true;
      continue;
    }
    if (arg == "--no-color") {
      line.request.colour = false;
      continue;
    }
    std::optional<std::string_view> value;
    // Splits at the first '=', so "--transcript=a=b" names the file "a=b". "--transcript=" yields
    // a value that is present but empty, so the next argument is not taken in its place.
    if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    if (!takesValue(arg)) {
      // Quotes the argument as typed, with any "=value", so "--plain=yes" is reported whole. A
      // lone "-" counts as an argument, not an option.
      if (arg.starts_with("-") && arg.size() > 1) return refuse("unknown option '" + std::string(arguments[i]) + "'");
      return refuse("unexpected argument '" + std::string(arg) + "'");
    }
    // Takes the next argument whatever it looks like and steps past it; at the end of the list the
    // value stays unset and apply reports it.
    if (!value && i + 1 < arguments.size()) value = arguments[++i];
    if (std::optional<std::string> problem = apply(arg, value, line)) return refuse(*problem);
  }
  return line;
}

}  // namespace pavis
