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

    /// A rectangle of the desktop, in its pixels from the top left.
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        bool operator==(const Area&) const = default;
    };

    /// The width of the frame that the window manager draws around the window on each side.
    struct Borders {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    /// The largest size in the shape of `wanted`, and no larger, that fits in `room` with the frame around
    /// it. It is never smaller than the least that the window allows.
    static Size Fit(Size wanted, Size room, Size frame);

    /// Where the window's inside goes on a display of the given bounds and usable area. In full screen it
    /// covers the whole display, in the display's shape, whether or not a window manager answers the request
    /// for full screen; else it takes `Fit` of the usable area and stands in its middle.
    static Area Place(Size wanted, bool isFullScreen, Area display, Area usable, Borders borders);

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
    /// Whether a window is open, to which the frames are drawn.
    static bool IsOpen();

private:
    enum class Placing { Always, WhenItDoesNotFit };

    /// Sizes the window by `Place` on the display that it stands on, as far as its frame is known yet. A
    /// window that the player has placed keeps its place while it fits.
    void PlaceOnDisplay(Placing placing);
    void MeasureScreen();
    void HandleWindowEvent(const SDL_Event& event);

    SDL_Window* _window;
    Size _wanted;
    bool _isFullScreen = false;
    /// The window's picture has been lost or resized since it was last shown, so even a frame that has not
    /// changed goes to it again.
    bool _needsPresent = true;
};

}  // namespace Engine
