#pragma once

#include <cstddef>
#include <unordered_map>

namespace server {

// A table whose keys keep their own hash, looked up through a view of a key: the view brings the hash,
// worked out once, and says whether two are equal. The table would otherwise hash its neighbours' keys
// again at every lookup. `View` has a `hash` and an `operator==`, and a key converts to it.
template <class View>
struct ViewHash {
  using is_transparent = void;
  size_t operator()(const View& view) const { return view.hash; }
};

template <class View>
struct ViewEqual {
  using is_transparent = void;
  bool operator()(const View& a, const View& b) const { return a == b; }
};

template <class Key, class View, class Value>
using HashedByView = std::unordered_map<Key, Value, ViewHash<View>, ViewEqual<View>>;

}  // namespace server
