#pragma once

#include <optional>

#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/widgets/tally_label.h"
#include "home/model/hud_config.h"

namespace Tessark {
class DispatchSystem;
class SingleAssetRegistry;
namespace UI {
class WidgetDependencyContainer;
}
}  // namespace Tessark

namespace Taviolo {

/// One slot of the top bar: an item's icon and a count that tallies, growing as it rises and shaking as it
/// falls.
class HudItemComponent final : public Component {
public:
    using Data = HudItemData;

    /// A change of this much counts for a second, and its square for two.
    static constexpr float TALLY_DURATION_LOG_BASE = 200;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();

    void SetData(const Ref<Data>& data);
    void SetItemCount(int64_t count);
    void SetTallyValues(int64_t from, int64_t to, float duration);
    void Tally() { _label->Tally(); }
    /// Shows 0, and has the next count jump.
    void ResetTallyValues();
    void UpdateBonusIndicatorVisibility();
    void UnloadIconAsset();

    /// 0 without data.
    uint64_t ItemContentId() const { return _data ? _data->ItemContentId : 0; }
    Ref<RectTransform> IconRectTransform() const { return _icon->GetRectTransform(); }
    Ref<Texture> IconTexture() const { return _icon->GetTexture(); }

private:
    struct TweenParameters {
        SERIALIZED(float, IncreaseIdleDuration, 0.04f);
        SERIALIZED(float, IncreaseScaleDuration, 0.1f);
        SERIALIZED(float, IncreaseScaleXMagnitude, 1.2f);
        SERIALIZED(float, IncreaseScaleYMagnitude, 1.3f);
        SERIALIZED(float, IncreaseScaleYPhaseOffset, 0.02f);
        SERIALIZED(float, DecreasePunchDuration, 1.0f);
        SERIALIZED(int, DecreasePunchVibrato, 12);
        SERIALIZED(Vector3, DecreasePunch, -6, 0, 0);
    };

    void OnUpdate() override;
    void OnDisable() override;
    void BuildPulses();
    void Pulse(bool forceRestart);
    void ButtonClicked();

    Ref<DispatchSystem> _dispatch;
    Ref<SingleAssetRegistry> _iconRegistry;
    Ref<Data> _data;
    std::optional<Color> _defaultLabelColor;
    Ref<Tween> _increaseSequence;
    Ref<Tween> _decreaseSequence;

    SERIALIZED(Ref<RawImage>, _icon);
    SERIALIZED(Ref<TallyLabelSigned>, _label);
    SERIALIZED_OPTIONAL(Ref<Button>, _button);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _bonusIndicator);
    SERIALIZED(Color, _bonusLabelColor);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _buyIndicator);
    SERIALIZED(TweenParameters, _tweenParams);
};

}  // namespace Taviolo
