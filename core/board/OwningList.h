// An ordered list that owns its items: an item is freed when it is deleted,
// when the list is cleared and when the list goes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Error.h"
#include "Messages.h"
#include "text/Text.h"

namespace korvane {

template <class T>
class TOwningList {
 public:
  TOwningList() = default;
  TOwningList(const TOwningList&) = delete;
  TOwningList& operator=(const TOwningList&) = delete;
  TOwningList(TOwningList&&) noexcept = default;
  TOwningList& operator=(TOwningList&&) noexcept = default;

  int Count() const { return static_cast<int>(FItems.size()); }

  T& Items(int index) const {
    Check(index);
    return *FItems[static_cast<size_t>(index)];
  }

  // The list takes ownership of the item.
  void Add(std::unique_ptr<T> item) { FItems.push_back(std::move(item)); }

  void Delete(int index) {
    Check(index);
    FItems.erase(FItems.begin() + index);
  }

  // The items at `rows`, given in ascending order, in one pass.
  void DeleteRows(const std::vector<int>& rows) {
    for (int r : rows) Check(r);
    size_t kept = 0, next = 0;
    for (size_t i = 0; i < FItems.size(); ++i) {
      if (next < rows.size() && size_t(rows[next]) == i) {
        ++next;
        continue;
      }
      FItems[kept++] = std::move(FItems[i]);
    }
    FItems.resize(kept);
  }

  void Clear() { FItems.clear(); }

 private:
  void Check(int index) const {
    if (index < 0 || index >= Count())
      throw Error(MsgId::ListIndexError, {std::to_string(index)});
  }

  std::vector<std::unique_ptr<T>> FItems;
};

}  // namespace korvane
