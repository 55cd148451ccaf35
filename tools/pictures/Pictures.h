#pragma once
// Where the pictures the program carries are found among its resources.

#include <span>

namespace Pictures {

inline constexpr const char* ButtonPath = ":/pictures/button.bmp";  // the built-in main-button picture
inline constexpr const char* AcePath = ":/pictures/ace.bmp";        // the version dialog's ace of spades

// The sizes at which the application icon is drawn; each is ":/icons/tarvello-<size>.png".
std::span<const int> IconSizes();

}  // namespace Pictures
