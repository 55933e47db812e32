#include "engine/render/gl/gl_context.h"

#include <SDL.h>
#include <malloc.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Engine::Gl {
namespace {

constexpr int HIDDEN_WINDOW_SIDE = 16;

[[noreturn]] void ThrowStartFailure() {
    throw std::runtime_error(std::string("Could not start OpenGL ES 3: ") + SDL_GetError());
}

// The software renderer gives up and takes anew the memory of its buffers each frame. Past the allocator's
// usual thresholds that memory goes back to the system at once and is faulted in again page by page, which
// cost a drawn battle about a tenth of its main thread's time; below these it is kept for the next frame.
constexpr int KEPT_FREE_BYTES = 256 << 20;
constexpr int LARGEST_FROM_THE_HEAP = 32 << 20;

void KeepFreedMemory() {
    mallopt(M_TRIM_THRESHOLD, KEPT_FREE_BYTES);
    mallopt(M_MMAP_THRESHOLD, LARGEST_FROM_THE_HEAP);
}

// The software renderer clips, sets up and sorts every triangle into tiles on the thread that calls it,
// which in a drawn battle took three quarters of the main thread's frame. Asked for here, the driver takes
// the calls on a thread of its own and returns at once; the tiles were drawn on its other threads already.
// Only a call that answers with a value (a query, a read-back, a finish) waits for it, and the frame loop
// makes none of those in a steady frame. The driver reads this when the video starts, so it is set while
// the process loads, before there is any thread that could read the environment at the same time. A
// setting that the player's environment has already made is kept, false or true. A driver that does not
// offer this ignores it and takes the calls on the main thread as before: the same frames, drawn later.
//
// The driver has no other switch for it, no attribute of the context nor a variable of its own, and it
// tells on standard error of every option that the environment sets, at each start. When the game sets the
// option itself, it asks the driver for its quiet mode, which only the driver's own debugging builds know
// of otherwise (the others print nothing unless asked), so that a start says nothing the player did not ask
// for. A player who set the option, or who set the driver's debugging output, is told of it as before.
bool AskForThreadedDispatch() {
    if (std::getenv("mesa_glthread") != nullptr) {
        return false;
    }
    setenv("MESA_DEBUG", "silent", 0);
    return setenv("mesa_glthread", "true", 0) == 0;
}

[[maybe_unused]] const bool s_asksForThreadedDispatch = AskForThreadedDispatch();

}  // namespace

Context& Context::Start(Display display) {
    static Context context(display);
    return context;
}

Context::Context(Display display) {
    KeepFreedMemory();
    if (display == Display::None) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Without a window nobody reads the event that would stand for an interrupt.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ThrowStartFailure();
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    _window = SDL_CreateWindow(
        "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, HIDDEN_WINDOW_SIDE, HIDDEN_WINDOW_SIDE,
        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window == nullptr || SDL_GL_CreateContext(_window) == nullptr) {
        ThrowStartFailure();
    }
    // The runtime keeps the frame rate.
    SDL_GL_SetSwapInterval(0);
}

}  // namespace Engine::Gl
