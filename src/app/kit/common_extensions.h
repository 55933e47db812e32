#pragma once

#include "engine/core/color.h"
#include "engine/core/scalar.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

/// Colours that the server sends.
namespace Taviolo::CommonExtensions {

inline Color ToColor(const Serverproto::Color& color) {
    const auto channel = [](int value) { return Math::Clamp01(static_cast<float>(value) / 255.0f); };
    return {channel(color.r()), channel(color.g()), channel(color.b()), color.a()};
}

/// Whether it is meant to replace a default: an absent, black or invisible colour is not.
inline bool IsClearlyDefined(const Serverproto::Color& color) {
    return (color.r() > 0 || color.g() > 0 || color.b() > 0) && color.a() > 0.0f;
}

}  // namespace Taviolo::CommonExtensions
