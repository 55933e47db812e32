#pragma once

#include "engine/tween/tween_sequence.h"
#include "pve/raid/widgets/raid_health_bar_widget.h"

namespace Taviolo {

/// The boss's health bar after a battle: it starts at the health before, the fill slides to the health
/// after, and a trailing fill follows a moment later to show the damage just dealt.
class RaidProgressHealthBarWidget final : public RaidHealthBarWidget {
public:
    static constexpr float DELAY_BEFORE_DELTA_TIME = 0.5f;

    void Shutdown() override;
    /// Both fills show `healthPercent`.
    void SetData(float healthPercent, int numSegments, bool drawDividers) override;
    void ShowProgress(float healthPercent, float prevHealthPercent, float progressTweenTime);

private:
    SERIALIZED(Ref<Image>, _healthBarDeltaFill);
    Ref<TweenSequence> _healthShrinkSequence;
};

}  // namespace Taviolo
