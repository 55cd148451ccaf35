// Prints what the table deals for a seed, so the end-to-end test knows which pictures must be on
// screen: the five hand pictures, then the next two deck cards (the draw's first replacements).
// Usage: expected_deal <seed> <card file>
#include "QuietDisplay.h"
#include "Table.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: expected_deal <seed> <card file>\n";
        return 2;
    }
    try {
        QuietDisplay display;
        TTable table(display);
        table.StartUp(static_cast<std::uint32_t>(std::stoul(argv[1])), argv[2]);
        for (int slot = 52; slot < 57; ++slot)
            std::cout << table.Cards[slot]->ImageFile << '\n';
        std::cout << table.Cards[5]->ImageFile << '\n' << table.Cards[6]->ImageFile << '\n';
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
