/*
 * Gathers the facts of the process's terminal and environment, and reduces the locale's codeset
 * name to one of three character sets by comparing it with punctuation and case removed.
 */
#include "terminal/host_facts.h"

#include <langinfo.h>
#include <unistd.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>

namespace pavis {
namespace {

// Drops punctuation and raises case, so "utf-8" and "UTF8" both become "UTF8".
std::string normalised(std::string_view codeset) {
  std::string s;
  for (char c : codeset)
    if (std::isalnum(static_cast<unsigned char>(c)))
      s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

StandardEnds standardEnds() { return {STDIN_FILENO, STDOUT_FILENO}; }

HostFacts readHostFacts(const StandardEnds& ends) {
  HostFacts facts;
  facts.inputIsTerminal = isatty(ends.in) == 1;
  facts.outputIsTerminal = isatty(ends.out) == 1;
  if (const char* term = std::getenv("TERM")) facts.term = term;
  const char* noColor = std::getenv("NO_COLOR");
  facts.noColor = noColor && *noColor;
  // Has to come before nl_langinfo: a program starts in the "C" locale, whose codeset would be
  // reported instead of the user's.
  std::setlocale(LC_CTYPE, "");
  facts.localeCharset = charsetOfCodeset(nl_langinfo(CODESET));
  return facts;
}

Charset charsetOfCodeset(std::string_view codeset) {
  const std::string name = normalised(codeset);
  if (name == "UTF8") return Charset::Utf8;
  if (name == "ISO88591" || name == "ISO885915") return Charset::Latin1;
  return Charset::Ascii;
}

}  // namespace pavis
