/*
 * Reads and writes the system's clipboard while SDL's video part is running, and a string of its
 * own otherwise.
 */
#include "engine/device/clipboard_service.h"

#include <SDL.h>

#include <memory>

namespace Engine {

std::string ClipboardService::Text() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return _text;
    }
    // SDL allocates this text, so SDL_free must release it.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void ClipboardService::SetText(const std::string& text) {
    _text = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_SetClipboardText(text.c_str());
    }
}

}  // namespace Engine
