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
const FrameStep DRAW_STEP{FramePhase::Draw, &StepOpenWindow<&Window::Present>};

}  // namespace

Window::Window(const Options& options)
    : _window(Gl::Context::Start(options.isHidden ? Gl::Context::Display::None : Gl::Context::Display::Real)
                  .NativeWindow()) {
    SDL_SetWindowTitle(_window, options.title.c_str());
    SDL_SetWindowMinimumSize(_window, MIN_WIDTH, MIN_HEIGHT);
    const Size wanted{options.width, options.height};
    if (options.isHidden) {
        SDL_SetWindowSize(_window, wanted.width, wanted.height);
    } else {
        FitToDisplay(wanted);
        SDL_SetWindowFullscreen(_window, options.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        SDL_ShowWindow(_window);
        // Most window managers tell the frame's size only once the window shows.
        if (!options.fullScreen) {
            FitToDisplay(wanted);
        }
    }
    MeasureScreen();
    if (const GLubyte* name = glGetString(GL_RENDERER)) {
        Application::Profile().GraphicsDeviceName = reinterpret_cast<const char*>(name);
    }
    s_open = this;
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

void Window::FitToDisplay(Size wanted) {
    SDL_Rect area{};
    const int display = std::max(SDL_GetWindowDisplayIndex(_window), 0);
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0) {
        SDL_SetWindowSize(_window, wanted.width, wanted.height);
        SDL_SetWindowPosition(_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(_window, &top, &left, &bottom, &right) != 0) {
        top = left = bottom = right = 0;
    }
    const Size size = Fit(wanted, {area.w, area.h}, {left + right, top + bottom});
    SDL_SetWindowSize(_window, size.width, size.height);
    SDL_SetWindowPosition(_window, area.x + left + std::max(0, area.w - left - right - size.width) / 2,
                          area.y + top + std::max(0, area.h - top - bottom - size.height) / 2);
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
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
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
