#pragma once

#include <vector>

namespace mf {

// Small list helpers of the gameplay code.
struct Extensions {
  // The position of `item` in `array` when it is one of the array's own elements (the same
  // record, compared by address, not by value), else -1.
  template <class T>
  static int findIndex(const std::vector<T>& array, const T& item) {
    for (std::size_t i = 0; i < array.size(); ++i) {
      if (&array[i] == &item) return static_cast<int>(i);
    }
    return -1;
  }
};

}  // namespace mf
