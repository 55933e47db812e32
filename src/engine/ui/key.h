#pragma once

namespace Engine {

/// A key of the keyboard. Those that type a character have its ASCII code, so letters and digits are
/// contiguous. Escape is also the device's back key.
enum class Key {
    None,
    // clang-format off
    LeftArrow, RightArrow, UpArrow, DownArrow, Home, End,
    Backspace = '\b', Tab = '\t', Enter = '\r',
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, PageUp, PageDown,
    Escape = 27, Space = ' ',
    Digit0 = '0', Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Backquote = '`',
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    // clang-format on
    Delete = 127,
};

}  // namespace Engine
