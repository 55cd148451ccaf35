#include "ChartGame.h"

#include <algorithm>
#include <bit>

namespace odds {

ChartGame ChartGame::ShortForm(int minPair)
{
    ChartGame game;
    game.minPair = minPair;
    game.name = DefinitionOf(PayRules{TablePayouts, minPair}).name;
    return game;
}

ChartGame ChartGame::Of(const Game& game)
{
    ChartGame chart;
    chart.name = game.Definition().name;
    chart.wild = game.Definition().wild;
    if (const auto& shortForm = game.ShortForm()) {
        chart.minPair = shortForm->minPair;
        return chart;
    }
    // High cards are those of the lowest pair that pays; a game paying no pair has none.
    chart.minPair = RankCount;
    for (const PayLine& line : game.Definition().lines)
        if (line.kind == HandKind::Pair)
            chart.minPair = std::min(chart.minPair, std::countr_zero(line.ranks));
    chart.game = std::make_shared<const Game>(game);
    return chart;
}

std::string_view ChartGame::WildWord() const noexcept
{
    return wild == WildCards::Deuces ? "deuce" : wild == WildCards::Joker ? "joker" : "";
}

}  // namespace odds
