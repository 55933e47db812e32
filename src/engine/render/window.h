#pragma once

#include <memory>
#include <string>

namespace Engine {

/// The game's resizable window. While one exists, every frame of the runtime takes its input and is drawn to
/// it; without one the game runs just the same, unseen. Make it after the runtime, before anything is drawn.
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

private:
    class Surface;
    std::unique_ptr<Surface> _surface;
};

}  // namespace Engine
