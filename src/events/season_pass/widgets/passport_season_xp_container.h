#pragma once

#include <cstdint>

#include "engine/animation/particles/particle_system.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_component.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_system.h"
#include "player/model/player_actions.h"

namespace Engine {
class ValueTween;
}

namespace Tessark {
class SingleAssetRegistry;
namespace UI {
class WidgetDependencyContainer;
}
}  // namespace Tessark

namespace Taviolo {

/// The player's season level and the xp towards the next, which fills up as season xp arrives and wraps
/// round at a new level. A record read again, as after a purchase whose answer was lost, shows at once.
class PassportSeasonXpContainer final
    : public UiComponent,
      public Handles<DInventoryDeltaProcessedAction, DPlayerChangeProcessedAction> {
public:
    /// No fill is left to play after a wrap.
    static constexpr float INVALID_OVERFILL_PERCENT = -1.0f;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, PassportSeasonUtility::Season season);
    void Shutdown();
    void CelebrateNewLevel();
    void UpdatePlayerLevel(bool animateXp);

private:
    void HandleDispatchAction(DInventoryDeltaProcessedAction action) override;
    void HandleDispatchAction(DPlayerChangeProcessedAction action) override;
    void FillCompleted();

    Ref<DispatchSystem> _dispatchSystem;
    Ref<SingleAssetRegistry> _assetRegistry;
    Ref<PassportSeasonUtility> _passportSeasonUtility;
    PassportSeasonUtility::Season _season = nullptr;
    uint64_t _xpItemId = 0;
    Ref<ValueTween> _xpFillTween;
    Ref<ValueTween> _levelTween;
    float _overfillPercent = INVALID_OVERFILL_PERCENT;

    SERIALIZED(Ref<Label>, _seasonNameLabel);
    SERIALIZED(Ref<Label>, _currentLevelLabel);
    SERIALIZED(Ref<Label>, _xpProgressLabel);
    SERIALIZED(Ref<Image>, _seasonLevelProgressFillImage);
    SERIALIZED(Ref<RawImage>, _passportImage);
    SERIALIZED(float, _tweenDuration, 0.5f);
    SERIALIZED(Ease, _tweenEase, Ease::OutQuint);
    SERIALIZED(float, _labelPunchScale, 1.5f);
    SERIALIZED(float, _labelPunchDuration, 0.3f);
    SERIALIZED(float, _labelPunchDelay, 0.15f);
    SERIALIZED_OPTIONAL(Ref<ParticleSystem>, _levelUpVfx);
};

}  // namespace Taviolo
