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
        /// Where the screen has less room, the window opens smaller in the same shape.
        int width = 1600;
        int height = 900;
        bool fullScreen = false;
        /// Drawn to as usual at exactly its size, but never shown and needing no display: for measuring what
        /// a player's frames cost.
        bool isHidden = false;
    };

    struct Size {
        int width = 0;
        int height = 0;

        bool operator==(const Size&) const = default;
    };

    /// The largest size in the shape of `wanted`, and no larger, that fits in `room` with the frame around
    /// it. It is never smaller than the least that the window allows.
    static Size Fit(Size wanted, Size room, Size frame);

    /// Throws when there is no display to open it on.
    explicit Window(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The frame loop calls these, first and last.
    void PollEvents();
    void Present();

    /// Waits until the driver has drawn everything that it was given, which it otherwise does on its own
    /// threads while the next frame is made.
    static void WaitForDrawing();

private:
    /// Sizes the window to its display's usable area, as far as its frame is known yet, and centres it there.
    void FitToDisplay(Size wanted);
    void MeasureScreen();
    void HandleWindowEvent(const SDL_Event& event);

    SDL_Window* _window;
    /// The window's picture has been lost or resized since it was last shown, so even a frame that has not
    /// changed goes to it again.
    bool _needsPresent = true;
};

}  // namespace Engine
