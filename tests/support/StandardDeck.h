#pragma once
// A standard deck made by code, for the rules tests, the end-to-end helper and the benchmarks.

#include "Card.h"

#include <string>

bool operator==(const TCard& a, const TCard& b);

// Record k of the standard file: suit k / 13, rank k % 13 + 1, the royal flag on A, 10, J, Q, K,
// and the picture "c<k>.bmp" with k in two digits, so a picture name tells the record.
TCard StandardCard(int k);
std::string StandardCardName(int k);
// The 52 records one to a line, single blanks, LF line ends.
std::string StandardCardText();
