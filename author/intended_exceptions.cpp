// What the checker finds in the real story and the story means: each
// finding word for word, and why it stays. A finding that goes away must
// leave this table too, or the check fails.

#include "author/intended_exceptions.h"

namespace pavis::author {

std::vector<IntendedException> intendedExceptions() {
  const char* const titleKeys =
      "the title screen has no option block: its own lines tell the two keys, typed between "
      "the arrows";
  const char* const firstLetters =
      "the prompt shows only first letters; the option lines show the whole words to type";
  return {
      {"title screen: key \"I\" has no option line", titleKeys},
      {"title screen: key \"C\" has no option line", titleKeys},
      {"J49: the prompt does not list key \"LAKRITSI\"",
       "the code word is the puzzle: the jar at the kiosk shows it, J78's yellow note hints at "
       "it, and then its option line shows"},
      {"J66: the prompt lists \"R\", which is not a key", firstLetters},
      {"J66: the prompt lists \"X\", which is not a key", firstLetters},
      {"J66: the prompt does not list key \"RATSU\"", firstLetters},
      {"J66: the prompt does not list key \"XX\"", firstLetters},
      {"K14: the prompt lists \"Aa\", which is not a key",
       "listed on purpose: Aa, like every unmatched answer there, goes on to K15, where A leads too"},
      {"K16: the prompt lists \"E\", which is not a key",
       "listed on purpose though not offered: E, like every unmatched answer there, shows K16's "
       "menu again"},
  };
}

}  // namespace pavis::author
