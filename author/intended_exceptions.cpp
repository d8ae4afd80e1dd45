/*
 * Copies the compiled story's table of intended findings into a vector, one finding and its reason
 * per record, in table order.
 */
#include "author/intended_exceptions.h"

namespace pavis::author {

std::vector<IntendedException> intendedExceptions(const records::StoryRecords& story) {
  std::vector<IntendedException> kept;
  kept.reserve(story.intended.size);
  for (std::size_t i = 0; i < story.intended.size; ++i)
    kept.push_back({story.intended.data[i].finding, story.intended.data[i].reason});
  return kept;
}

}  // namespace pavis::author
