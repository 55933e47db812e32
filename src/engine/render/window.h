#pragma once

#include <string>

struct SDL_Window;
union SDL_Event;

namespace Engine {

/// The game's resizable window. While one exists, every frame of the runtime takes its input and is drawn to
/// it; without one the game runs just the same, unseen. Make it after the runtime, before anything is drawn.
/// Closing it asks the runtime to quit.
class Window {
public:
    struct Options {
        std::string title;
        int width = 1600;
        int height = 900;
        bool fullScreen = false;
    };

    /// Throws when there is no display to open it on.
    explicit Window(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The frame loop calls these, first and last.
    void PollEvents();
    void Present();

private:
    void MeasureScreen();
    void HandleWindowEvent(const SDL_Event& event);

    SDL_Window* _window;
};

}  // namespace Engine
