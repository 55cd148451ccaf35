#include "Pictures.h"

#include <array>

std::span<const int> Pictures::IconSizes()
{
    static constexpr std::array<int, 5> sizes{32, 48, 64, 128, 256};
    return sizes;
}
