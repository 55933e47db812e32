#include "engine/render/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/device/application.h"
#include "engine/render/gl/frame.h"
#include "engine/render/gl/gl_context.h"
#include "engine/render/screen.h"
#include "engine/render/window_input.h"
#include "engine/scene/runtime.h"
#include "engine/ui/input.h"

namespace Engine {
namespace {

constexpr int MIN_WIDTH = 640;
constexpr int MIN_HEIGHT = 360;

Window* s_open = nullptr;

template <void (Window::*Step)()>
void StepOpenWindow() {
    if (s_open != nullptr) {
        (s_open->*Step)();
    }
}

const FrameStep POLL_STEP{FramePhase::Window, &StepOpenWindow<&Window::PollEvents>};

/// Whether a window's inside at `inside` lies, with its frame, within `room`.
bool Fits(const Window::Area& inside, const Window::Area& room, const Window::Borders& borders) {
    return inside.x - borders.left >= room.x && inside.y - borders.top >= room.y &&
           inside.x + inside.width + borders.right <= room.x + room.width &&
           inside.y + inside.height + borders.bottom <= room.y + room.height;
}
const FrameStep DRAW_STEP{FramePhase::Draw, &StepOpenWindow<&Window::Present>};

}  // namespace

Window::Window(const Options& options)
    : _window(Gl::Context::Start(options.isHidden ? Gl::Context::Display::None : Gl::Context::Display::Real)
                  .NativeWindow()) {
    SDL_SetWindowTitle(_window, options.title.c_str());
    SDL_SetWindowMinimumSize(_window, MIN_WIDTH, MIN_HEIGHT);
    _wanted = {options.width, options.height};
    if (options.isHidden) {
        SDL_SetWindowSize(_window, _wanted.width, _wanted.height);
    } else {
        // Sized to the display first, full screen does not wait for a window manager, which may be absent.
        _isFullScreen = options.fullScreen;
        PlaceOnDisplay(Placing::Always);
        SDL_SetWindowFullscreen(_window, _isFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        SDL_ShowWindow(_window);
        // Most window managers tell the frame's size only once the window shows.
        if (!_isFullScreen) {
            PlaceOnDisplay(Placing::Always);
        }
    }
    MeasureScreen();
    if (const GLubyte* name = glGetString(GL_RENDERER)) {
        Application::Profile().GraphicsDeviceName = reinterpret_cast<const char*>(name);
    }
    s_open = this;
}

bool Window::IsOpen() {
    return s_open != nullptr;
}

Window::~Window() {
    s_open = nullptr;
    SDL_HideWindow(_window);
}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            Runtime::Quit();
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event);
        } else if (event.type == SDL_DISPLAYEVENT) {
            // A display came, went or turned: full screen follows it, and a window keeps room on it.
            PlaceOnDisplay(Placing::WhenItDoesNotFit);
            MeasureScreen();
            _needsPresent = true;
        } else {
            FeedInput(event, *_window);
        }
    }
    if (Application::TakeBackgroundRequest()) {
        SDL_MinimizeWindow(_window);
    }
    if (Screen::KeepsAwake() == (SDL_IsScreenSaverEnabled() == SDL_TRUE)) {
        Screen::KeepsAwake() ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }
}

void Window::Present() {
    if (Application::IsPaused()) {
        return;
    }
    const Gl::Target& picture = Gl::DrawFrame();
    // The window goes on showing the last frame by itself.
    if (Gl::WasFrameReused() && !_needsPresent) {
        return;
    }
    _needsPresent = false;
    picture.CopyPictureTo(0, 0, 0, Screen::NativeWidth(), Screen::NativeHeight());
    // The one call of a steady frame that waits for the driver: the software renderer's swap waits until the
    // frame has been drawn, and copies it into the window on this thread. Only a thread of our own that held
    // the context and called this could take that wait off the frame loop.
    SDL_GL_SwapWindow(_window);
}

void Window::WaitForDrawing() {
    glFinish();
}

Window::Size Window::Fit(Size wanted, Size room, Size frame) {
    const Size inner{std::max(room.width - frame.width, MIN_WIDTH),
                     std::max(room.height - frame.height, MIN_HEIGHT)};
    if (wanted.width <= 0 || wanted.height <= 0) {
        return inner;
    }
    if (wanted.width <= inner.width && wanted.height <= inner.height) {
        return wanted;
    }
    // Whichever side runs out of room first decides, and the other follows in the same shape.
    const double scale = std::min(static_cast<double>(inner.width) / wanted.width,
                                  static_cast<double>(inner.height) / wanted.height);
    return {std::max(static_cast<int>(std::lround(wanted.width * scale)), MIN_WIDTH),
            std::max(static_cast<int>(std::lround(wanted.height * scale)), MIN_HEIGHT)};
}

Window::Area Window::Place(Size wanted, bool isFullScreen, Area display, Area usable, Borders borders) {
    const bool isUsableKnown = usable.width > 0 && usable.height > 0;
    if (isFullScreen || !isUsableKnown) {
        if (isFullScreen) {
            return display;
        }
        usable = display;
    }
    const Size size = Fit(wanted, {usable.width, usable.height},
                          {borders.left + borders.right, borders.top + borders.bottom});
    return {
        usable.x + borders.left + std::max(0, usable.width - borders.left - borders.right - size.width) / 2,
        usable.y + borders.top + std::max(0, usable.height - borders.top - borders.bottom - size.height) / 2,
        size.width, size.height};
}

void Window::PlaceOnDisplay(Placing placing) {
    const int display = std::max(SDL_GetWindowDisplayIndex(_window), 0);
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
        if (placing == Placing::Always) {
            SDL_SetWindowSize(_window, _wanted.width, _wanted.height);
            SDL_SetWindowPosition(_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        return;
    }
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        usable = {};
    }
    Borders borders;
    if (_isFullScreen || SDL_GetWindowBordersSize(_window, &borders.top, &borders.left, &borders.bottom,
                                                  &borders.right) != 0) {
        borders = {};
    }
    const Area displayArea{bounds.x, bounds.y, bounds.w, bounds.h};
    const Area usableArea{usable.x, usable.y, usable.w, usable.h};
    const Area area = Place(_wanted, _isFullScreen, displayArea, usableArea, borders);
    Area current;
    SDL_GetWindowPosition(_window, &current.x, &current.y);
    SDL_GetWindowSize(_window, &current.width, &current.height);
    const bool isUsableKnown = usable.w > 0 && usable.h > 0;
    if (_isFullScreen ? current == area
                      : placing == Placing::WhenItDoesNotFit &&
                            Fits(current, isUsableKnown ? usableArea : displayArea, borders)) {
        return;
    }
    // A window in full screen takes no size; it goes back to windowed for a moment to be moved.
    const bool wasFullScreen = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (wasFullScreen) {
        SDL_SetWindowFullscreen(_window, 0);
    }
    SDL_SetWindowSize(_window, area.width, area.height);
    SDL_SetWindowPosition(_window, area.x, area.y);
    if (wasFullScreen) {
        SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

void Window::MeasureScreen() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    Screen::SetNativeSize(width, height);
    float dpi = 0;
    Screen::SetDpi(SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &dpi, nullptr, nullptr) == 0 ? dpi
                                                                                                      : 0);
}

void Window::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            PlaceOnDisplay(Placing::WhenItDoesNotFit);
            MeasureScreen();
            _needsPresent = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Left full screen, by the window manager or the player: the size it had kept was the display's.
            if (_isFullScreen && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) == 0) {
                _isFullScreen = false;
                PlaceOnDisplay(Placing::Always);
            }
            MeasureScreen();
            _needsPresent = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            _needsPresent = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::SetPaused(false);
            Application::SetFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Input::ReleaseAll();
            Application::SetFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            Application::SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            Application::SetPaused(false);
            _needsPresent = true;
            break;
        default:
            break;
    }
}

}  // namespace Engine
