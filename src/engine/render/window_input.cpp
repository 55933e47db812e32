/*
 * Turns SDL's window events into calls on `Input`. `FeedInput` picks a handler by event type, and
 * mouse and touch positions both end in `ToScreen`, so `Input` gets them in one coordinate system.
 * The only state kept between events is the table of fingers that are down: a press fills a slot,
 * and motion and release are passed on only for a finger that has one.
 */
#include "engine/render/window_input.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/core/app_static.h"
#include "engine/render/screen.h"
#include "engine/ui/input.h"

namespace Engine {
namespace {

// An eleventh finger finds no slot and is ignored for as long as it stays down, even if another
// lifts meanwhile.
constexpr size_t MAX_FINGERS = 10;

// Several codes may share a key: both Enter keys give `Key::Enter`, and Android's back button acts
// as Escape.
constexpr std::pair<SDL_Keycode, Key> NAMED_KEYS[] = {{SDLK_LEFT, Key::LeftArrow},
                                                      {SDLK_RIGHT, Key::RightArrow},
                                                      {SDLK_UP, Key::UpArrow},
                                                      {SDLK_DOWN, Key::DownArrow},
                                                      {SDLK_HOME, Key::Home},
                                                      {SDLK_END, Key::End},
                                                      {SDLK_PAGEUP, Key::PageUp},
                                                      {SDLK_PAGEDOWN, Key::PageDown},
                                                      {SDLK_BACKSPACE, Key::Backspace},
                                                      {SDLK_DELETE, Key::Delete},
                                                      {SDLK_TAB, Key::Tab},
                                                      {SDLK_RETURN, Key::Enter},
                                                      {SDLK_KP_ENTER, Key::Enter},
                                                      {SDLK_ESCAPE, Key::Escape},
                                                      {SDLK_AC_BACK, Key::Escape},
                                                      {SDLK_SPACE, Key::Space},
                                                      {SDLK_LSHIFT, Key::LeftShift},
                                                      {SDLK_RSHIFT, Key::RightShift},
                                                      {SDLK_LCTRL, Key::LeftControl},
                                                      {SDLK_RCTRL, Key::RightControl},
                                                      {SDLK_LALT, Key::LeftAlt},
                                                      {SDLK_RALT, Key::RightAlt}};

// The system's id of each finger that is down, at the small number that `Input` knows it by.
AppStatic<std::array<std::optional<SDL_FingerID>, MAX_FINGERS>> s_fingers;

Key ToKey(SDL_Keycode code) {
    // These codes are cast as they are, so `Key` has to give digits and letters the values that
    // SDL does: `SDLK_a` is 97 and becomes the `Key` of value 97.
    if ((code >= SDLK_0 && code <= SDLK_9) || (code >= SDLK_BACKQUOTE && code <= SDLK_z)) {
        return static_cast<Key>(code);
    }
    const auto* found = std::ranges::find(NAMED_KEYS, code, &std::pair<SDL_Keycode, Key>::first);
    return found != std::end(NAMED_KEYS) ? found->second : Key::None;
}

// From parts of the window's size, counted from its top left.
Vector2 ToScreen(float x, float y) {
    // SDL counts y downwards and the screen counts it upwards, hence the flip: on a screen of 1600
    // by 900, (0.25, 0.25) becomes (400, 675).
    return Vector2{x, 1 - y} * Screen::Size();
}

Vector2 ToScreen(SDL_Window& window, int x, int y) {
    int width = 1;
    int height = 1;
    // Mouse positions come in the window's units, which may differ from the screen's pixels, so
    // they are divided by a size in those same units. The floor of 1 prevents a division by zero.
    SDL_GetWindowSize(&window, &width, &height);
    return ToScreen(static_cast<float>(x) / std::max(width, 1), static_cast<float>(y) / std::max(height, 1));
}

void FeedButton(const SDL_MouseButtonEvent& event, SDL_Window& window) {
    const bool isDown = event.state == SDL_PRESSED;
    if (event.button == SDL_BUTTON_LEFT) {
        const Vector2 position = ToScreen(window, event.x, event.y);
        isDown ? Input::Press(position) : Input::Release(position);
    } else if (event.button == SDL_BUTTON_RIGHT || event.button == SDL_BUTTON_MIDDLE) {
        const MouseButton button =
            event.button == SDL_BUTTON_RIGHT ? MouseButton::Right : MouseButton::Middle;
        isDown ? Input::Press(button) : Input::Release(button);
    }
}

void FeedFinger(const SDL_TouchFingerEvent& event) {
    const bool isNew = event.type == SDL_FINGERDOWN;
    // A new finger takes the first empty slot, a known one is found by its id. With ids 7 and 9 in
    // slots 0 and 1, lifting 7 frees slot 0 for the next finger, while 9 stays finger 1.
    const auto slot = std::ranges::find(*s_fingers, isNew ? std::nullopt : std::optional(event.fingerId));
    // Only a touch screen's positions refer to the window, unlike a trackpad's. A finger turned
    // away at its press gets no slot, so its later events end here too.
    if (slot == s_fingers->end() || SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) {
        return;
    }
    const auto finger = static_cast<int>(slot - s_fingers->begin());
    const Vector2 position = ToScreen(event.x, event.y);
    if (isNew) {
        *slot = event.fingerId;
        Input::Press(position, finger);
    } else if (event.type == SDL_FINGERUP) {
        slot->reset();
        Input::Release(position, finger);
    } else {
        Input::Move(position, finger);
    }
}

void FeedKey(const SDL_KeyboardEvent& event) {
    const bool isDown = event.state == SDL_PRESSED;
    if (const Key key = ToKey(event.keysym.sym); key != Key::None) {
        isDown ? Input::KeyDown(key) : Input::KeyUp(key);
    }
    // The paste comes on top of the key press fed above. SDL hands over the clipboard's string,
    // which must be released with `SDL_free`.
    if (isDown && event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL) != 0) {
        const std::unique_ptr<char, void (*)(void*)> pasted(SDL_GetClipboardText(), SDL_free);
        Input::Text(pasted ? pasted.get() : "");
    }
}

}  // namespace

void FeedInput(const SDL_Event& event, SDL_Window& window) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return FeedButton(event.button, window);
        case SDL_MOUSEMOTION:
            return Input::Move(ToScreen(window, event.motion.x, event.motion.y));
        case SDL_MOUSEWHEEL:
            return Input::Wheel({event.wheel.preciseX, event.wheel.preciseY});
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return FeedFinger(event.tfinger);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return FeedKey(event.key);
        case SDL_TEXTINPUT:
            return Input::Text(event.text.text);
        default:
            return;
    }
}

}  // namespace Engine
