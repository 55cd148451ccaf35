#include "Draws.h"

#include "Combinatorics.h"

#include <algorithm>

namespace odds {

namespace {

std::array<int, 5> Merge(const int* kept, int keptCount, const std::array<int, 5>& drawn)
{
    std::array<int, 5> merged{};
    std::merge(kept, kept + keptCount, drawn.begin(), drawn.begin() + (5 - keptCount), merged.begin());
    return merged;
}

}  // namespace

void TallyDraws(const int* kept, int keptCount, const std::array<int, RankCount>& left, const CategoryPays& pays,
                Tally& tally)
{
    const int size = 5 - keptCount;
    std::array<int, 5> ranks{};
    auto pick = [&](auto& self, int filled, int fromRank, std::int64_t ways) -> void {
        if (filled == size) {
            tally.Add(Categorize(Merge(kept, keptCount, ranks).data(), false), ways, pays);
            return;
        }
        for (int rank = fromRank; rank < RankCount; ++rank)
            for (int copies = 1; copies <= std::min(left[rank], size - filled); ++copies) {
                for (int k = 0; k < copies; ++k)
                    ranks[filled + k] = rank;
                self(self, filled + copies, rank + 1, ways * Binomial(left[rank], copies));
            }
    };
    pick(pick, 0, 0, 1);
}

void TallyFlushes(const int* kept, int keptCount, unsigned free, int suits, const CategoryPays& pays, Tally& tally)
{
    const int size = 5 - keptCount;
    std::array<int, 5> ranks{};
    auto pick = [&](auto& self, int filled, int fromRank) -> void {
        if (filled == size) {
            const std::array<int, 5> all = Merge(kept, keptCount, ranks);
            tally.Add(Categorize(all.data(), true), suits, pays);
            tally.Add(Categorize(all.data(), false), -suits, pays);
            return;
        }
        for (int rank = fromRank; rank < RankCount; ++rank)
            if (free >> rank & 1u) {
                ranks[filled] = rank;
                self(self, filled + 1, rank + 1);
            }
    };
    pick(pick, 0, 0);
}

}  // namespace odds
