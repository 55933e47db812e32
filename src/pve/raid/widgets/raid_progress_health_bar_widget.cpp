/*
 * Slides the main fill of a health bar to a new value and lets a second fill catch up, replacing
 * any sequence still running.
 */
#include "pve/raid/widgets/raid_progress_health_bar_widget.h"

#include "engine/tween/tweens.h"

namespace Taviolo {

REGISTER_TYPE(RaidProgressHealthBarWidget);

void RaidProgressHealthBarWidget::Shutdown() {
    KillTween(_healthShrinkSequence);
    RaidHealthBarWidget::Shutdown();
}

void RaidProgressHealthBarWidget::SetData(float healthPercent, int numSegments, bool drawDividers) {
    RaidHealthBarWidget::SetData(healthPercent, numSegments, drawDividers);
    _healthBarDeltaFill->SetFillAmount(healthPercent);
}

void RaidProgressHealthBarWidget::ShowProgress(float healthPercent, float, float progressTweenTime) {
    KillTween(_healthShrinkSequence);
    _healthShrinkSequence = Tweens::Sequence(this);
    // With a tween time of 1 second, the main fill moves from 0 to 1, nothing moves until 1.5, and
    // the delta fill follows until 2.5.
    _healthShrinkSequence->Append(Tweens::Fill(HealthBarFill(), healthPercent, progressTweenTime))
        ->AppendInterval(DELAY_BEFORE_DELTA_TIME)
        ->Append(Tweens::Fill(_healthBarDeltaFill, healthPercent, progressTweenTime))
        ->AppendCallback({Weak{this}, [this] { _healthShrinkSequence = nullptr; }});
}

}  // namespace Taviolo
