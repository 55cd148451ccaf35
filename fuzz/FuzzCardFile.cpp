// Any bytes given to the card-file reader either fill the 52 records, each picture name ending
// in its NUL within the record, or fail with an Exception of the framework's family. The bytes
// go through the same block reader as the game's file, in blocks of a size the input's length
// picks (one byte, a few, or all at once), so tokens split between blocks are covered too.
#include "Card.h"
#include "Exception.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::array<TCard, DeckSize> records{};
    std::array<TCard*, DeckSize> deck{};
    for (std::size_t i = 0; i < deck.size(); ++i)
        deck[i] = &records[i];
    const std::size_t blockSize = size % 5 == 0 ? size + 1 : 1 + size % 61;
    std::span<const std::uint8_t> rest(data, size);
    try {
        ReadCardRecords(
            [&](std::span<char> buffer) {
                const std::size_t count = std::min({blockSize, buffer.size(), rest.size()});
                std::memcpy(buffer.data(), rest.data(), count);
                rest = rest.subspan(count);
                return count;
            },
            "Card.dat", std::span<TCard* const, DeckSize>(deck));
        for (const TCard& card : records) {
            if (std::memchr(card.ImageFile, 0, sizeof card.ImageFile) == nullptr)
                __builtin_trap();
        }
    } catch (const Exception&) {
    }
    return 0;
}
