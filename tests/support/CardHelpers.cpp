/*
 * Equality goes by fields, so struct padding never counts, but bytes after the name's terminator
 * do.
 */
#include "CardHelpers.h"

#include <cstring>

bool operator==(const TCard& a, const TCard& b)
{
    return std::memcmp(a.ImageFile, b.ImageFile, sizeof a.ImageFile) == 0 && a.Suit == b.Suit && a.Rank == b.Rank &&
           a.Royal == b.Royal;
}
