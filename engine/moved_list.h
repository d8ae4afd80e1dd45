#pragma once
// A vector that a braced list fills by moving. The elements of a braced list
// are const, so a plain vector built from one copies each of them, strings
// and nested lists included; a scene table written as nested braced lists
// would be copied once per level at every start-up. Here each element is
// moved into the list as it is made, and moved from there into the vector.

#include <initializer_list>
#include <utility>
#include <vector>

namespace pavis {

template <typename T>
class MovedList : public std::vector<T> {
 public:
  // One element on its way in: mutable, so it can leave the const list.
  struct Item {
    Item(T v) : value(std::move(v)) {}  // NOLINT: stands for T in a braced list
    mutable T value;
  };

  MovedList() = default;
  MovedList(std::initializer_list<Item> items) {
    this->reserve(items.size());
    for (const Item& item : items) this->push_back(std::move(item.value));
  }
  MovedList(std::vector<T> elements) : std::vector<T>(std::move(elements)) {}
};

}  // namespace pavis
