#pragma once

#include "engine/core/any.h"
#include "framework/tessark.h"

namespace Tessark {

/// How the top bar is set up. The game's configuration, a plain value, implements it.
class IHudConfig {
public:
    virtual void SetToDefaultValues() = 0;

protected:
    IHudConfig() = default;
    IHudConfig(const IHudConfig&) = default;
    IHudConfig& operator=(const IHudConfig&) = default;
    ~IHudConfig() = default;
};

struct DHudShowAction {
    /// A copy of the game's `IHudConfig`, read back with `As`.
    Any Config{};
};

struct DHudHideAction {};

}  // namespace Tessark
