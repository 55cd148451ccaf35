// Any text given to the card-file reader either fills the 52 records, each picture name ending
// in its NUL within the record, or fails with an Exception of the framework's family.
#include "Card.h"
#include "Exception.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::array<TCard, DeckSize> records{};
    std::array<TCard*, DeckSize> deck{};
    for (std::size_t i = 0; i < deck.size(); ++i)
        deck[i] = &records[i];
    try {
        ParseCardFile(std::string_view(reinterpret_cast<const char*>(data), size), "Card.dat",
                      std::span<TCard* const, DeckSize>(deck));
        for (const TCard& card : records) {
            if (std::memchr(card.ImageFile, 0, sizeof card.ImageFile) == nullptr)
                __builtin_trap();
        }
    } catch (const Exception&) {
    }
    return 0;
}
