#pragma once
// The navigation state of the whole run. The main loop owns its transitions; the drawing
// reads it, and opening an article writes its part.

#include <cstdint>
#include <string>

namespace mkv::data {

inline constexpr std::int16_t kModeMenu = 1;
inline constexpr std::int16_t kModeReader = 2;

struct AppState {
    std::int16_t mode = 0;
    std::int16_t currentSection = 0;  // 0 none, 1 to 4
    std::int16_t currentEntry = 0;    // 1 to 14
    // Line numbers: an article may hold more lines than 16 bits count.
    std::int32_t topLine = 0;
    std::int32_t lineCount = 0;
    std::int16_t panelDrawn = 0;
    std::int16_t savedSection = 0;
    std::int16_t mousePresent = 0;
    std::int16_t handled = 0;
    std::int16_t insultIndex = 0;
    std::int16_t hotspot = 0;
    std::string quitRequested;
};

}  // namespace mkv::data
