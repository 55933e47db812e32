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

TEST(WindowSize, TheWindowKeepsItsShapeAndFitsTheRoomThatTheScreenLeaves) {
    using Size = Window::Size;
    const struct {
        Size room;
        Size frame;
        Size expected;
    } cases[] = {
        {{2560, 1400}, {0, 30}, {1600, 900}}, {{1280, 720}, {0, 0}, {1280, 720}},
        {{1280, 696}, {2, 30}, {1184, 666}},  {{1920, 600}, {0, 0}, {1067, 600}},
        {{800, 1200}, {0, 0}, {800, 450}},    {{500, 300}, {0, 0}, {640, 360}},
    };
    for (const auto& test : cases) {
        const Size fitted = Window::Fit({1600, 900}, test.room, test.frame);
        EXPECT_EQ(fitted, test.expected) << test.room.width << "x" << test.room.height;
    }
}

}  // namespace
}  // namespace Engine
