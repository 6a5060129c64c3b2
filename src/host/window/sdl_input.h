#pragma once
// SDL's input events as the PC's: keys by name and typed text as BIOS key words, buttons as
// the driver numbers them, the wheel as the Up and Down keys (as the terminal gives it).

#include <SDL.h>

#include <optional>

#include "host/common/key_words.h"
#include "pc/host.h"

namespace mkv::host {

std::optional<NamedKey> NamedKeyOf(SDL_Keycode key);
// 0 left, 1 right, 2 middle; none for the others.
std::optional<int> DriverButtonOf(std::uint8_t sdlButton);
// Each character of the UTF-8 text that code page 437 holds, as a key; gives how many.
int DeliverText(const char* utf8, pc::InputSink& input);
// A notch a key; gives how many.
int DeliverWheel(const SDL_MouseWheelEvent& wheel, pc::InputSink& input);

}  // namespace mkv::host
