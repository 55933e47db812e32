#include "engine/render/window.h"

#include <SDL.h>

#include "drawing_fixture.h"
#include "engine/device/application.h"
#include "engine/ui/input.h"

namespace Engine {
namespace {

class WindowTest : public DrawingFixture {
protected:
    // A screenshot starts the driver without a display, and the window then opens on that.
    WindowTest() { TakeScreenshot(); }

    void Send(SDL_Event event) {
        SDL_PushEvent(&event);
        _runtime.Step();
    }
};

TEST_F(WindowTest, FeedsInputInThePixelsOfTheScreen) {
    const Window window({.width = 800, .height = 400});
    Screen::SetResolution(400, 200);

    Send({.button = {.type = SDL_MOUSEBUTTONDOWN,
                     .button = SDL_BUTTON_LEFT,
                     .state = SDL_PRESSED,
                     .x = 200,
                     .y = 100}});
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(100, 150));

    Send({.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.sym = SDLK_ESCAPE}}});
    EXPECT_TRUE(Input::WasPressed(Key::Escape));

    Send({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}});
    EXPECT_FALSE(Application::HasFocus());
    EXPECT_FALSE(Input::IsAnyKeyHeld());

    Send({.type = SDL_QUIT});
    EXPECT_TRUE(Runtime::IsQuitting());
}

}  // namespace
}  // namespace Engine
