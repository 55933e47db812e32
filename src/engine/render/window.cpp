#include "engine/render/window.h"

#include <SDL.h>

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
    : _window(Gl::Context::Start(Gl::Context::Display::Real).NativeWindow()) {
    SDL_SetWindowTitle(_window, options.title.c_str());
    SDL_SetWindowMinimumSize(_window, MIN_WIDTH, MIN_HEIGHT);
    SDL_SetWindowSize(_window, options.width, options.height);
    SDL_SetWindowPosition(_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_SetWindowFullscreen(_window, options.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_ShowWindow(_window);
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
    Gl::DrawFrame().CopyPictureTo(0, 0, 0, Screen::NativeWidth(), Screen::NativeHeight());
    SDL_GL_SwapWindow(_window);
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
            break;
        default:
            break;
    }
}

}  // namespace Engine
