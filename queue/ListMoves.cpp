/*
 * Computes new orders for a list from its selection flags alone, without touching any widget. Each
 * function starts an Arranger in the identity order, walks it while moving selected lines, and
 * returns order and flags together. An empty list has Last() of -1, so no loop runs.
 */
#include "queue/ListMoves.h"

#include <cstddef>
#include <numeric>

namespace {

// A line that moves is taken out and inserted elsewhere, which leaves it
// unselected until a move selects it again.
class Arranger {
 public:
  explicit Arranger(const std::vector<bool>& selected) {
    result_.selected = selected;
    result_.order.resize(selected.size());
    std::iota(result_.order.begin(), result_.order.end(), 0);
  }
  int Last() const { return static_cast<int>(result_.order.size()) - 1; }
  bool Selected(int i) const { return result_.selected[static_cast<std::size_t>(i)]; }
  void Select(int i) { result_.selected[static_cast<std::size_t>(i)] = true; }
  // Both vectors change in step, and the target index counts after the removal.
  void Move(int from, int to) {
    const int line = result_.order[static_cast<std::size_t>(from)];
    result_.order.erase(result_.order.begin() + from);
    result_.selected.erase(result_.selected.begin() + from);
    result_.order.insert(result_.order.begin() + to, line);
    result_.selected.insert(result_.selected.begin() + to, false);
  }
  ListArrangement Result() const { return result_; }

 private:
  ListArrangement result_;
};

}  // namespace

ListArrangement MoveSelectedUp(const std::vector<bool>& selected) {
  Arranger list(selected);
  // Ascending, so a moved line lies behind the loop; descending would carry it to the top. Flags
  // 0,1,1 give the order 1,2,0.
  for (int i = 1; i <= list.Last(); ++i) {
    if (!list.Selected(i)) continue;
    list.Move(i, i - 1);
    list.Select(i - 1);
  }
  return list.Result();
}

ListArrangement MoveSelectedDown(const std::vector<bool>& selected) {
  Arranger list(selected);
  // Descending for the same reason: upwards, a moved line would be met again at each step.
  for (int i = list.Last() - 1; i >= 0; --i) {
    if (!list.Selected(i)) continue;
    list.Move(i, i + 1);
    list.Select(i + 1);
  }
  return list.Result();
}

ListArrangement MoveSelectedFirst(const std::vector<bool>& selected) {
  Arranger list(selected);
  int i = list.Last();
  // The index stays put after a move because another line has slid into it. Flags 0,1,1 give 2,0,1
  // and then 1,2,0, so selected lines keep their relative order.
  while (i > 0) {
    if (list.Selected(i))
      list.Move(i, 0);  // line i now holds the one that was above
    else
      --i;
  }
  return list.Result();
}

ListArrangement MoveSelectedLast(const std::vector<bool>& selected) {
  Arranger list(selected);
  int i = 0;
  // Moved lines arrive unselected, so none is moved twice and the loop ends.
  while (i < list.Last()) {
    if (list.Selected(i))
      list.Move(i, list.Last());
    else
      ++i;
  }
  return list.Result();
}
