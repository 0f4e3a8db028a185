#pragma once
// Splitting a closed walk that passes a place more than once (where a boundary touches itself)
// into simple loops. The walk's edges stay the same, so the region they bound does too.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zonehold {

/// `walk` lists a closed walk's edges in order; `codeOf(edge)` names the place an edge starts
/// at. Calls `emit(loop)` for each simple loop (a vector of edges in walk order) the walk splits
/// into: each time the walk comes back to a place it passed, the stretch since then is a loop.
template <class T, class CodeOf, class Emit>
void SplitIntoSimpleLoops(const std::vector<T>& walk, CodeOf&& codeOf, Emit&& emit) {
  std::vector<T> stack;
  stack.reserve(walk.size());
  std::unordered_map<uint64_t, std::size_t> at;  // place -> position in the stack of the edge starting there
  for (const T& edge : walk) {
    const uint64_t code = codeOf(edge);
    auto it = at.find(code);
    if (it != at.end()) {
      const std::size_t from = it->second;
      std::vector<T> loop(stack.begin() + static_cast<std::ptrdiff_t>(from), stack.end());
      for (const T& e : loop) at.erase(codeOf(e));
      stack.resize(from);
      emit(std::move(loop));
    }
    at[code] = stack.size();
    stack.push_back(edge);
  }
  if (!stack.empty()) emit(std::move(stack));
}

}  // namespace zonehold
