#pragma once
// The statistics of each game apart, as a session counts them: a view shows one game's, never a
// mix of games.

#include "Statistics.h"

#include <map>
#include <string>

namespace trainer {

class GameStatistics {
public:
    void Record(const HandRecord& hand);
    // The game's (empty when it has no hands).
    const Statistics& Of(const std::string& game) const;
    void Clear() { games_.clear(); }

private:
    std::map<std::string, Statistics> games_;
};

}  // namespace trainer
