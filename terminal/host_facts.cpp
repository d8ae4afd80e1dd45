#include "terminal/host_facts.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>

namespace pavis {

HostFacts readHostFacts(int inFd, int outFd) {
  HostFacts facts;
  facts.inputIsTerminal = isatty(inFd) == 1;
  facts.outputIsTerminal = isatty(outFd) == 1;
  if (const char* term = std::getenv("TERM")) facts.term = term;
  const char* noColor = std::getenv("NO_COLOR");
  facts.noColor = noColor && *noColor;
  std::setlocale(LC_CTYPE, "");
  facts.localeCharset = charsetOfCodeset(nl_langinfo(CODESET));
  return facts;
}

}  // namespace pavis
