// The free gift's prizes: what each grants and how it is labelled, and the draw of three distinct ones.
#pragma once

#include <functional>
#include <string>
#include <vector>

enum class Prize : int { Key1 = 0, Key2 = 1, Hint1 = 2, Hint2 = 3, Hint3 = 4, Count = 5 };

enum class PrizeKind { Keys, Hints };

struct PrizeInfo {
  PrizeKind kind;
  int amount;
  const char* singular;  // English nouns, looked up when shown
  const char* plural;
};

const PrizeInfo& InfoOf(Prize prize);
// "+2 KEYS" on the chosen box, "2 KEYS" on the others, in the selected language's words for the count.
std::string PrizeLabel(Prize prize, bool chosen);

// At least three distinct prize numbers; `draw` gives a whole number from 0 to 4. A slot takes the
// first of up to six draws not yet in the list; when all six repeat, every number from 0 to 3 not
// yet in the list is appended in ascending order.
std::vector<int> DrawPrizes(const std::function<int()>& draw);
