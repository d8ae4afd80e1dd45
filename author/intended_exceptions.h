#pragma once
// The findings the real story keeps on purpose.

#include <vector>

#include "author/story_check.h"

namespace pavis::author {

std::vector<IntendedException> intendedExceptions();

}  // namespace pavis::author
