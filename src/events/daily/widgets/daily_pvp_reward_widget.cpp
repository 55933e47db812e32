/*
 * Shows one of three states, locked, collecting or ready, and switches its labels, images and
 * particles to match. `SetData` derives the state anew on each call and makes or drops the
 * countdown; `TickUpdate` runs that countdown and dispatches a single refresh when it expires.
 * `Initialize` must come first, since the countdown and the dispatch use the dependencies it
 * stores.
 */
#include "events/daily/widgets/daily_pvp_reward_widget.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"

namespace Taviolo {

REGISTER_TYPE(DailyPvpRewardWidget);

void DailyPvpRewardWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dependencies = dependencies;
    _assetRegistry = New<SingleAssetRegistry>();
}

void DailyPvpRewardWidget::SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void DailyPvpRewardWidget::SetData(const Serverproto::Player& player,
                                   const Message<Serverproto::PlayerActivity>& activity, bool canPurchase) {
    // With a goal of 10 stars: no activity and nothing to open is locked, 4 stars is collecting,
    // and 10 is ready. A reward that can already be opened is ready whatever the activity says.
    const bool locked = !activity && !canPurchase;
    const bool collecting =
        activity && !canPurchase && activity->current_value() < activity->required_value();
    const bool ready = !locked && !collecting;

    SetActive(_lockImage, locked);
    if (_countdownHeadingLabel) {
        _countdownHeadingLabel->GetSceneObject()->SetActive(locked);
    }
    _countdownLabel->GetSceneObject()->SetActive(locked);
    SetActive(_starsRoot, collecting);
    _starsLabel->GetSceneObject()->SetActive(collecting);
    _claimLabel->GetSceneObject()->SetActive(ready);
    _particles->SetActive(ready);

    if (collecting) {
        const uint64_t required = activity->required_value();
        _starsLabel->SetText(fmt::format("{}/{}", std::min(activity->current_value(), required), required));
    }
    if (locked) {
        // A new countdown each time; one made earlier keeps counting to the day's end.
        _countdown = New<TimerLabel>(_countdownLabel, _dependencies);
        _countdown->SetExpireTimeUtc(Chronos::FromServerTimestampS(player.day_end_timestamp()));
        // Lets the new countdown raise its own refresh, as the last one may have used up the flag.
        _refreshRaised = false;
    } else {
        // The lock's countdown ends with the lock: left running, it would tell the host at the day's end that
        // a reward it no longer shows locked has come back.
        _countdown = nullptr;
    }
}

void DailyPvpRewardWidget::SetPvpRewardAsset(std::string_view path) {
    if (Strings::Trim(path).empty()) {
        return;
    }
    AssetUtil::LoadTextureAssetIntoRawImage(path, _assetRegistry, _rewardRawImage);
}

void DailyPvpRewardWidget::Show(bool showing) {
    GetSceneObject()->SetActive(showing);
}

void DailyPvpRewardWidget::TickUpdate() {
    if (!_countdown || _refreshRaised) {
        return;
    }
    _countdown->TickUpdate();
    if (_countdown->HasExpiredRecently()) {
        // Set before the dispatch, so that a handler which calls `SetData` can clear it for the
        // next countdown without having it set again here.
        _refreshRaised = true;
        _dependencies->DispatchSystem()->Dispatch(
            DDailyPvpRewardAction{DDailyPvpRewardAction::Type::Refresh});
    }
}

void DailyPvpRewardWidget::Shutdown() {
    if (_assetRegistry) {
        _assetRegistry->Unload();
    }
    _assetRegistry = nullptr;
    // With the countdown gone `TickUpdate` returns early, so it never reaches the dependencies
    // dropped below.
    _countdown = nullptr;
    _dependencies = nullptr;
}

}  // namespace Taviolo
