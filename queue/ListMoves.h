#pragma once
// The four moves of the conversion list's selected lines, as new orders that
// the window applies to its lines and to its video items alike.

#include <vector>

struct ListArrangement {
  std::vector<int> order;      // order[i]: the former index of the line now at i
  std::vector<bool> selected;  // which lines are selected afterwards
};

// Each selected line one up (the first line stays), still selected.
ListArrangement MoveSelectedUp(const std::vector<bool>& selected);
// Each selected line one down (the last line stays), still selected.
ListArrangement MoveSelectedDown(const std::vector<bool>& selected);
// Selected lines to the top; nothing is selected afterwards.
ListArrangement MoveSelectedFirst(const std::vector<bool>& selected);
// Selected lines to the bottom; nothing is selected afterwards.
ListArrangement MoveSelectedLast(const std::vector<bool>& selected);
