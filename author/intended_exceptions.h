#pragma once
// The findings a compiled story keeps on purpose, as its files give them.

#include <vector>

#include "author/story_check.h"
#include "engine/story_records.h"

namespace pavis::author {

std::vector<IntendedException> intendedExceptions(const records::StoryRecords& story);

}  // namespace pavis::author
