/*
 * Keeps each game's hands in a separate tally, opened by the first hand recorded under that game's
 * name.
 */
#include "GameStatistics.h"

#include "HandRecord.h"

namespace trainer {

void GameStatistics::Record(const HandRecord& hand)
{
    games_[hand.game].RecordInGame(hand);
}

const Statistics& GameStatistics::Of(const std::string& game) const
{
    // Lookups return a reference, so an unknown game needs an object that outlives the call.
    static const Statistics none;
    const auto found = games_.find(game);
    return found == games_.end() ? none : found->second;
}

}  // namespace trainer
