#pragma once
// Where the pictures the program carries are found among its resources. The icons are
// ":/icons/tarvello-<size>.png", one for each size in Build::IconSizes (TarvelloBuild.h).

namespace Pictures {

inline constexpr const char* ButtonPath = ":/pictures/button.bmp";  // the built-in main-button picture
inline constexpr const char* AcePath = ":/pictures/ace.bmp";        // the version dialog's ace of spades

}  // namespace Pictures
