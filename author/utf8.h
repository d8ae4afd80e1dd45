#pragma once
// The story's code page 437 bytes as UTF-8, for a terminal or a file.

#include <string>

#include "console/cp437.h"

namespace pavis::author {

inline std::string utf8(const std::string& cp437Text) {
  std::string out;
  for (const unsigned char b : cp437Text) cp437::appendUtf8(out, b);
  return out;
}

}  // namespace pavis::author
