// Prize table and draw.
#include "rewards/mystery_box/prize.h"

#include <algorithm>
#include <array>

#include "localisation/display_forms.h"

namespace {

// A Prize value doubles as an index into this table, so the rows must keep the enum's order.
// Lookups feed the labels, while the draw deals in bare numbers and never reads the table.
constexpr std::array<PrizeInfo, 5> kPrizes = {{{PrizeKind::Keys, 1, "KEY", "KEYS"},
                                               {PrizeKind::Keys, 2, "KEY", "KEYS"},
                                               {PrizeKind::Hints, 1, "HINT", "HINTS"},
                                               {PrizeKind::Hints, 2, "HINT", "HINTS"},
                                               {PrizeKind::Hints, 3, "HINT", "HINTS"}}};

bool Contains(const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); }

}  // namespace

const PrizeInfo& InfoOf(Prize prize) {
  // Keeps the index inside the table for odd values: -1 reads as Key1, and Count (5) as Hint3.
  const int i = std::clamp(static_cast<int>(prize), 0, static_cast<int>(kPrizes.size()) - 1);
  return kPrizes[static_cast<std::size_t>(i)];
}

std::string PrizeLabel(Prize prize, bool chosen) {
  const PrizeInfo& info = InfoOf(prize);
  return CountPhrase(info.amount, info.singular, info.plural, chosen);
}

std::vector<int> DrawPrizes(const std::function<int()>& draw) {
  std::vector<int> list;
  int slots = 0;
  while (slots < 3) {
    bool placed = false;
    for (int attempt = 0; attempt < 6 && !placed; ++attempt) {
      const int n = draw();
      if (!Contains(list, n)) {
        list.push_back(n);
        placed = true;
      }
    }
    // With {4} in the list and six more 4s drawn, this slot appends 0 to 3, so the list ends with
    // five entries and a following slot adds nothing.
    if (!placed)
      for (int n = 0; n <= 3; ++n)
        if (!Contains(list, n)) list.push_back(n);
    ++slots;
  }
  return list;
}
