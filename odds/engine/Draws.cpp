#include "Draws.h"

#include "Combinatorics.h"

#include <algorithm>

namespace odds {

namespace {

std::array<int, 5> Merge(const Kept& kept, const std::array<int, 5>& drawn, int drawnCount)
{
    std::array<int, 5> merged{};
    std::merge(kept.ranks, kept.ranks + kept.count, drawn.begin(), drawn.begin() + drawnCount, merged.begin());
    return merged;
}

}  // namespace

void TallyDraws(const Kept& kept, const std::array<int, RankCount>& left, int wildLeft, const Game& game,
                Tally& tally)
{
    const int size = 5 - kept.count - kept.wild;
    std::array<int, 5> ranks{};
    for (int wild = 0; wild <= std::min(wildLeft, size); ++wild) {
        const int naturals = size - wild;
        const int wildCards = kept.wild + wild;
        auto pick = [&](auto& self, int filled, int fromRank, std::int64_t ways) -> void {
            if (filled == naturals) {
                tally.Add(game.Judge(wildCards, Merge(kept, ranks, naturals).data(), false), ways, game);
                return;
            }
            for (int rank = fromRank; rank < RankCount; ++rank)
                for (int copies = 1; copies <= std::min(left[rank], naturals - filled); ++copies) {
                    for (int k = 0; k < copies; ++k)
                        ranks[filled + k] = rank;
                    self(self, filled + copies, rank + 1, ways * Binomial(left[rank], copies));
                }
        };
        pick(pick, 0, 0, Binomial(wildLeft, wild));
    }
}

void TallyFlushes(const Kept& kept, unsigned free, int wildLeft, int suits, const Game& game, Tally& tally)
{
    const int size = 5 - kept.count - kept.wild;
    std::array<int, 5> ranks{};
    for (int wild = 0; wild <= std::min(wildLeft, size); ++wild) {
        const int naturals = size - wild;
        const int wildCards = kept.wild + wild;
        const std::int64_t ways = Binomial(wildLeft, wild) * suits;
        auto pick = [&](auto& self, int filled, int fromRank) -> void {
            if (filled == naturals) {
                const std::array<int, 5> all = Merge(kept, ranks, naturals);
                tally.Add(game.Judge(wildCards, all.data(), true), ways, game);
                tally.Add(game.Judge(wildCards, all.data(), false), -ways, game);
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
}

}  // namespace odds
