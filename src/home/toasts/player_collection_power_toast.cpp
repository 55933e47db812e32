/*
 * Counts a toast's labels from the old collection power to the new, then slides the toast away.
 * Initialize prepares the tween and SetData supplies the two values, so Initialize has to come
 * first.
 */
#include "home/toasts/player_collection_power_toast.h"

#include "framework/localization/localization_manager.h"
#include "framework/views/widget_dependency_container.h"
#include "player/model/player_actions.h"

namespace Taviolo {

REGISTER_TYPE(PlayerCollectionPowerToast);

void PlayerCollectionPowerToast::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _title->SetText(dependencies->LocManager()->Localize("PLAYER_POWER_COLLECTION_TITLE"));
    BuildTally(_currentPowerLabel, _powerDiffLabel);
    // Appended after BuildTally, so the end delay and the slide follow the count; Finish waits for
    // the whole chain.
    _tween->AppendInterval(_tallyEndDelay)->Append(SlideOut())->OnComplete({this, [this] { Finish(); }});
}

void PlayerCollectionPowerToast::SetData(const IToastData& data) {
    if (const auto* power = dynamic_cast<const DPlayerCollectionPowerUpdatedAction*>(&data)) {
        BeginTween(power->OldValue, power->NewValue);
    } else {
        Log::Error(LogCategory::Ui, "Player Collection Power Toast didn't get right data type?");
    }
}

}  // namespace Taviolo
