/*
 * Keeps the window's size in pixels and derives the drawn resolution from it on each call,
 * shrinking both sides by one factor so that the height stays within maxHeight. No derived size is
 * stored, so a new window size or resolution counts at once in Width, Height and SafeArea.
 */
#include "engine/render/screen.h"

#include <algorithm>

#include "engine/core/app_static.h"
#include "engine/render/bitmap.h"

namespace Engine::Screen {
namespace {

struct State {
    int nativeWidth = REFERENCE_WIDTH;
    int nativeHeight = REFERENCE_HEIGHT;
    int maxHeight = Bitmap::MAX_SIDE;
    Vector2 insetsBottomLeft;
    Vector2 insetsTopRight;
    float dpi = 0;
    bool keepsAwake = false;
};

AppStatic<State> s_state;

// The resolution in pixels for each of the window's.
double Scale() {
    // At most 1, so a small window is not drawn larger than it is. A window of 2560 by 1440 with
    // maxHeight 720 gives 0.5, and so 1280 by 720.
    return std::min(1.0, static_cast<double>(s_state->maxHeight) / s_state->nativeHeight);
}

int Scaled(int nativeLength) {
    // The cast cuts off the fraction; the epsilon keeps a product that rounding left a hair under
    // a whole number from losing a pixel.
    return std::max(1, static_cast<int>(nativeLength * Scale() + Math::EPSILON));
}

// The lower bound of 1 also keeps Scale from dividing by zero when a window is measured as 0 high.
int ValidSide(int length) {
    return std::clamp(length, 1, Bitmap::MAX_SIDE);
}

}  // namespace

int Width() {
    return Scaled(s_state->nativeWidth);
}

int Height() {
    return Scaled(s_state->nativeHeight);
}

Vector2 Size() {
    return Vector2(Width(), Height());
}

int NativeWidth() {
    return s_state->nativeWidth;
}

int NativeHeight() {
    return s_state->nativeHeight;
}

void SetNativeSize(int width, int height) {
    s_state->nativeWidth = ValidSide(width);
    s_state->nativeHeight = ValidSide(height);
}

void SetResolution(int, int height) {
    s_state->maxHeight = ValidSide(height);
}

Rect SafeArea() {
    const auto scale = static_cast<float>(Scale());
    return Rect::FromMinMax(s_state->insetsBottomLeft * scale, Size() - s_state->insetsTopRight * scale);
}

void SetSafeAreaInsets(float left, float bottom, float right, float top) {
    s_state->insetsBottomLeft = {left, bottom};
    s_state->insetsTopRight = {right, top};
}

float Dpi() {
    return s_state->dpi;
}

void SetDpi(float dpi) {
    s_state->dpi = dpi;
}

bool KeepsAwake() {
    return s_state->keepsAwake;
}

void SetKeepAwake(bool keepAwake) {
    s_state->keepsAwake = keepAwake;
}

}  // namespace Engine::Screen
