/*
 * Shows a season's level and a bar of the xp gained within it. Initialize builds two reusable
 * tweens, draws the present state and then registers for actions. An inventory change that touches
 * the season's xp item animates the bar, while a processed player change sets it at once; both go
 * through UpdatePlayerLevel. When the bar has to wrap, _overfillPercent carries the second leg
 * from UpdatePlayerLevel to FillCompleted. Shutdown clears the references, after which
 * UpdatePlayerLevel does nothing.
 */
#include "events/season_pass/widgets/passport_season_xp_container.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/tween/tweens.h"
#include "engine/tween/value_tween.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(PassportSeasonXpContainer);

namespace {

constexpr int PUNCH_VIBRATO = 5;

}  // namespace

void PassportSeasonXpContainer::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                           PassportSeasonUtility::Season season) {
    _dispatchSystem = dependencies->DispatchSystem();
    _assetRegistry = New<SingleAssetRegistry>();
    _passportSeasonUtility = dependencies->Resolve<PassportSeasonUtility>();
    _season = season;
    const auto& data = Require(season);
    _seasonNameLabel->SetText(dependencies->LocManager()->Localize(Str(data.NameKey())));
    _xpItemId = data.XpItem();
    if (const auto* item = dependencies->Resolve<GamedataDomainController>()->GetInventoryItem(_xpItemId)) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), _assetRegistry, _passportImage);
    }
    // Reusable, because the same tween is given new values and restarted for each gain and for
    // both legs of a wrap. The completion callback holds the container weakly, so the tween does
    // not keep it alive.
    _xpFillTween = Tweens::Fill(_seasonLevelProgressFillImage, 0.0f, _tweenDuration)
                       ->SetEase(_tweenEase)
                       ->Reusable()
                       ->OnComplete({Weak{this}, &PassportSeasonXpContainer::FillCompleted});
    _levelTween = Tweens::PunchScale(_currentLevelLabel->GetTransform(),
                                     Vector3(_labelPunchScale, _labelPunchScale, _labelPunchScale),
                                     _labelPunchDuration, {.Vibrato = PUNCH_VIBRATO, .Elasticity = 1.0f})
                      ->SetDelay(_labelPunchDelay)
                      ->Reusable();
    // Draws the first state without animation. Registration follows it, so that no action is
    // handled before the utility, the item id and the tweens are in place.
    UpdatePlayerLevel(false);
    _dispatchSystem->Register(this);
}

// Each member is tested before use, so this also works before Initialize or when called twice. The
// tweens are killed first, so that they stop driving the label and the bar.
void PassportSeasonXpContainer::Shutdown() {
    for (const auto& tween : {_xpFillTween, _levelTween}) {
        if (tween) {
            tween->Kill();
        }
    }
    _xpFillTween = nullptr;
    _levelTween = nullptr;
    if (_dispatchSystem) {
        _dispatchSystem->Unregister(this);
    }
    if (_assetRegistry) {
        _assetRegistry->Unload();
    }
    _dispatchSystem = nullptr;
    _assetRegistry = nullptr;
    _passportSeasonUtility = nullptr;
}

void PassportSeasonXpContainer::UpdatePlayerLevel(bool animateXp) {
    if (!_passportSeasonUtility) {
        return;
    }
    // Xp below the level table's first entry, or a table without entries, counts as the level before the
    // first: the badge shows the first.
    _currentLevelLabel->SetText(
        std::to_string(std::max(_passportSeasonUtility->GetPlayerPassportSeasonLevel(_season), 0)));
    const auto values = _passportSeasonUtility->GetPlayerPassportSeasonXpValues(_season);
    // Label and bar count from the start of the level, not from zero. With a level from 100 to 300
    // xp and 150 owned, the label reads 50/200 and the bar stands at 0.25.
    const int64_t start = values.StartLevelXp;
    const int64_t span = static_cast<int64_t>(values.NextLevelXp) - start;
    // Once the xp is no longer below the next level's mark there is nothing to count towards, so
    // the label is hidden.
    const bool belowNext = values.CurrentXp < values.NextLevelXp;
    _xpProgressLabel->GetSceneObject()->SetActive(belowNext);
    if (belowNext) {
        _xpProgressLabel->SetText(fmt::format("{}/{}", values.CurrentXp - start, span));
    }
    // A span of zero would divide by zero; it counts as a full bar.
    const float fill =
        span > 0 ? static_cast<float>(values.CurrentXp - start) / static_cast<float>(span) : 1.0f;
    const float present = _seasonLevelProgressFillImage->FillAmount();
    if (!animateXp || !_xpFillTween) {
        _seasonLevelProgressFillImage->SetFillAmount(fill);
        return;
    }
    if (fill > present) {
        // Drops a second leg left over from an earlier wrap, or FillCompleted would run the bar
        // from empty again after this plain rise.
        _overfillPercent = INVALID_OVERFILL_PERCENT;
        _xpFillTween->ChangeValues(present, fill)->SetDuration(_tweenDuration);
    } else {
        // A new level: run to the end, then on from empty, in one duration in all.
        _overfillPercent = fill;
        _xpFillTween->ChangeValues(present, 1.0f)->SetDuration(_tweenDuration * (1.0f - fill));
    }
    _xpFillTween->Restart();
}

void PassportSeasonXpContainer::FillCompleted() {
    // The marker is negative because 0 is a real target: a level just reached with no xp beyond it
    // still has to bring the bar back to empty.
    if (_overfillPercent < 0.0f) {
        return;
    }
    const float fill = _overfillPercent;
    // Cleared before the restart, so that the end of the second leg finds nothing pending and the
    // chain stops.
    _overfillPercent = INVALID_OVERFILL_PERCENT;
    _xpFillTween->ChangeValues(0.0f, fill)->SetDuration(fill * _tweenDuration);
    _xpFillTween->Restart();
}

// UpdatePlayerLevel does not call this, so a bar that wraps does not celebrate by itself. The
// particle effect is optional, and the tween exists only between Initialize and Shutdown.
void PassportSeasonXpContainer::CelebrateNewLevel() {
    if (_levelUpVfx) {
        _levelUpVfx->Play();
    }
    if (_levelTween) {
        _levelTween->Restart();
    }
}

void PassportSeasonXpContainer::HandleDispatchAction(DInventoryDeltaProcessedAction action) {
    if (!action.Delta) {
        return;
    }
    for (const auto& item : action.Delta->items()) {
        if (item.id() == _xpItemId) {
            UpdatePlayerLevel(true);
            // One update reads the player's whole xp afresh, so further entries of the same item
            // would add nothing but a second restart of the tween.
            return;
        }
    }
}

void PassportSeasonXpContainer::HandleDispatchAction(DPlayerChangeProcessedAction) {
    UpdatePlayerLevel(false);
}

}  // namespace Taviolo
