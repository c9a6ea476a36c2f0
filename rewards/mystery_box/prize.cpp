// Prize table and draw.
#include "rewards/mystery_box/prize.h"

#include <algorithm>
#include <array>

namespace {

// Rows are indexed by the Prize value, so their order must match it.
constexpr std::array<PrizeInfo, 5> kPrizes = {{{PrizeKind::Keys, 1, "KEY"},
                                               {PrizeKind::Keys, 2, "KEYS"},
                                               {PrizeKind::Hints, 1, "HINT"},
                                               {PrizeKind::Hints, 2, "HINTS"},
                                               {PrizeKind::Hints, 3, "HINTS"}}};

bool Contains(const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); }

}  // namespace

const PrizeInfo& InfoOf(Prize prize) {
  // Out-of-range values take the nearest row: 7 reads row 4.
  const int i = std::clamp(static_cast<int>(prize), 0, static_cast<int>(kPrizes.size()) - 1);
  return kPrizes[static_cast<std::size_t>(i)];
}

std::string PrizeLabel(Prize prize, bool chosen, const std::function<std::string(const std::string&)>& localise) {
  const PrizeInfo& info = InfoOf(prize);
  // A chosen two-hint prize gives "+2 " and the localised "HINTS"; unchosen, the plus is dropped.
  return (chosen ? "+" : "") + std::to_string(info.amount) + " " + localise(info.noun);
}

// Returns at least three distinct values, in draw order.
std::vector<int> DrawPrizes(const std::function<int()>& draw) {
  std::vector<int> list;
  int slots = 0;
  while (slots < 3) {
    bool placed = false;
    // Six tries per slot keep an unlucky draw from looping forever.
    for (int attempt = 0; attempt < 6 && !placed; ++attempt) {
      const int n = draw();
      if (!Contains(list, n)) {
        list.push_back(n);
        placed = true;
      }
    }
    // The fallback adds every missing value from 0 to 3, so the list can exceed three: {0, 1}
    // becomes {0, 1, 2, 3}.
    if (!placed)
      for (int n = 0; n <= 3; ++n)
        if (!Contains(list, n)) list.push_back(n);
    ++slots;
  }
  return list;
}
