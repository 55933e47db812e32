#pragma once

struct SDL_Window;
union SDL_Event;

namespace Engine {

/// Hands a mouse, touch, key or text event of the window to `Input`, and ignores any other.
void FeedInput(const SDL_Event& event, SDL_Window& window);

}  // namespace Engine
