#include "engine/render/window.h"

#include <SDL.h>

#include "drawing_fixture.h"
#include "engine/device/application.h"
#include "engine/render/screen.h"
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

// Full screen is measured at the display's size, and the game laid out in the display's shape rather than
// the window's.
TEST_F(WindowTest, FullScreenTakesTheDisplaysShapeWhenNothingAnswersTheRequest) {
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    ASSERT_NE(display.w * 9, display.h * 16) << "a display of another shape than the window's";
    const Window window({.width = 1600, .height = 900, .fullScreen = true});
    EXPECT_EQ(Screen::NativeWidth(), display.w);
    EXPECT_EQ(Screen::NativeHeight(), display.h);
    EXPECT_EQ(Screen::Width() * display.h, Screen::Height() * display.w);
}

TEST(WindowSize, FullScreenCoversItsWholeDisplayWhateverItsShape) {
    using Area = Window::Area;
    const struct {
        Area display;
        Area usable;
        Area expected;
    } cases[] = {
        {{0, 0, 1024, 768}, {0, 0, 1024, 768}, {0, 0, 1024, 768}},
        // Over a panel, whose room the window's frame would leave.
        {{0, 0, 1920, 1080}, {0, 32, 1920, 1048}, {0, 0, 1920, 1080}},
        {{1920, 0, 1280, 1024}, {}, {1920, 0, 1280, 1024}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(Window::Place({1600, 900}, true, test.display, test.usable, {2, 28, 2, 2}), test.expected)
            << test.display.width << "x" << test.display.height;
    }
}

// A window keeps its shape, no larger than was asked, in the middle of the room that its frame leaves.
TEST(WindowSize, AWindowStandsInTheMiddleOfTheUsableArea) {
    using Area = Window::Area;
    const struct {
        Window::Size wanted;
        Area display;
        Area usable;
        Window::Borders borders;
        Area expected;
    } cases[] = {
        // No usable area known: the display's.
        {{1600, 900}, {0, 0, 1024, 768}, {}, {}, {0, 96, 1024, 576}},
        {{1600, 900}, {0, 0, 2560, 1440}, {0, 30, 2560, 1410}, {2, 28, 2, 2}, {480, 298, 1600, 900}},
        // Asked bigger than the screen.
        {{3000, 2000}, {0, 0, 1280, 720}, {0, 0, 1280, 720}, {}, {100, 0, 1080, 720}},
        {{1600, 900}, {1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}, {}, {1920, 152, 1280, 720}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(Window::Place(test.wanted, false, test.display, test.usable, test.borders), test.expected)
            << test.wanted.width << " in " << test.display.width << "x" << test.display.height;
    }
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
