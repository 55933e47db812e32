#pragma once

struct SDL_Window;

namespace Engine::Gl {

/// The process's one OpenGL ES 3 context, with the hidden window that it belongs to. Once started it stays
/// until the process ends, so whatever is kept in it can be freed at any time.
class Context {
public:
    enum class Display { Real, None };

    /// The first call decides on the display. Throws when the driver cannot be started.
    static Context& Start(Display display);

    SDL_Window* NativeWindow() const { return _window; }

private:
    explicit Context(Display display);

    SDL_Window* _window = nullptr;
};

}  // namespace Engine::Gl
