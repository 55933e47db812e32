/*
 * Builds a table of the 26 letter keys at the start, then checks it on every update and dispatches
 * an action for each key newly pressed.
 */
#include "tools/preview/keyboard_input_handler.h"

#include "engine/ui/input.h"
#include "framework/dispatch/dispatch_system.h"
#include "tools/preview/vossel_actions.h"

namespace Tessark::Vossel {

REGISTER_TYPE(KeyboardInputHandler);

void KeyboardInputHandler::OnStart() {
    _keys.clear();
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        // Letter keys have the codes of their capitals.
        const auto key = static_cast<Engine::Key>(static_cast<int>(Key::A) + (letter - 'a'));
        // For 'c' the offset is 2, giving the key two codes after A and the text "c".
        _keys.push_back({.Key = key, .Character = std::string(1, letter)});
    }
}

void KeyboardInputHandler::OnUpdate() {
    for (const MonitorKey& key : std::vector(_keys)) {
        if (Input::WasPressed(key.Key)) {
            _dispatch->Dispatch(DKeyPressedAction{.Character = key.Character});
        }
    }
}

}  // namespace Tessark::Vossel
