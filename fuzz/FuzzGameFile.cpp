// libFuzzer target for the game definition reader: any bytes are read as a definition; a GameError
// is the expected way to refuse them. What is read as a game is made into one and judges and
// values a deal, so a definition the reader passes cannot upset the engine.

#include "GameFile.h"
#include "HandOdds.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const odds::Game game(odds::ParseGameDefinition(text, "fuzz.json"));
        const odds::FiveCards deal = game.DeckSize() == 53 ? odds::FiveCards{0, 5, 10, 15, odds::Joker}
                                                           : odds::FiveCards{0, 5, 10, 15, 20};
        (void)game.JudgeCards(deal);
        (void)odds::AnalyseHand(deal, game);
    } catch (const odds::GameError&) {
    }
    return 0;
}
