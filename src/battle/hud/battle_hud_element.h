#pragma once

#include <string_view>

#include "framework/views/widget_dependency_container.h"

namespace Taviolo {

/// A part of a gauge or marker that the engine attaches to a unit's health bar and drives by named values.
class BattleHudElement {
public:
    virtual ~BattleHudElement() = default;

    virtual void Initialize(const Ref<WidgetDependencyContainer>& dependencies) = 0;
    virtual void SetValue(std::string_view valueName, float value) = 0;
    virtual void Shutdown() = 0;
};

}  // namespace Taviolo
