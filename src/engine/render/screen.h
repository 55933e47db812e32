#pragma once

#include "engine/core/math.h"

/// The surface that the game is shown on, with or without a window. Positions on it are in pixels from the
/// bottom left.
namespace Engine::Screen {

inline constexpr int REFERENCE_WIDTH = 1920;
inline constexpr int REFERENCE_HEIGHT = 1080;

/// The resolution that the game is laid out and drawn at.
int Width();
int Height();
Vector2 Size();

/// The pixels of the window, which the picture is scaled to.
int NativeWidth();
int NativeHeight();
void SetNativeSize(int width, int height);

/// Draws at this height, or at the window's if that is less. The width keeps following the window's shape.
void SetResolution(int width, int height);

/// The part that no notch or rounded corner covers: all of the screen, unless insets are set (in the
/// window's pixels).
Rect SafeArea();
void SetSafeAreaInsets(float left, float bottom, float right, float top);

/// Zero when it is not known.
float Dpi();
void SetDpi(float dpi);

/// Whether the display is kept from going to sleep.
bool KeepsAwake();
void SetKeepAwake(bool keepAwake);

}  // namespace Engine::Screen
