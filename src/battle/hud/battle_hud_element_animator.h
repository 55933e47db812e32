#pragma once

#include <string>
#include <vector>

#include "battle/hud/battle_hud_element.h"
#include "engine/animation/animator.h"
#include "engine/ui/rect_transform.h"

namespace Taviolo {

/// A part of a HUD element whose scales, bars and animations follow the values that the engine names.
class BattleHudElementAnimator final : public Component, public BattleHudElement {
public:
    struct ScaleWithValue {
        SERIALIZED(std::string, VarName);
        SERIALIZED(Ref<Engine::RectTransform>, RectTransform);
        /// The axes that follow the value.
        SERIALIZED(bool, X);
        SERIALIZED(bool, Y);
    };

    struct AnimateWithValue {
        /// Also the name of the animator's parameter.
        SERIALIZED(std::string, VarName);
        /// For authors.
        SERIALIZED(std::string, PropertyName);
        SERIALIZED(Ref<Engine::Animator>, Animator);
    };

    void Initialize(const Ref<WidgetDependencyContainer>&) override {}
    void Shutdown() override {}
    void SetValue(std::string_view valueName, float value) override;

private:
    SERIALIZED(std::vector<ScaleWithValue>, _scaleControls);
    /// Rectangles that fill their parent up to the value.
    SERIALIZED(std::vector<ScaleWithValue>, _anchorControls);
    SERIALIZED(std::vector<AnimateWithValue>, _animationControls);
};

}  // namespace Taviolo
