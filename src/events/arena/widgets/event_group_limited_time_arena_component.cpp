/*
 * Fills an arena's row in the event group list from the model it is handed. Initialize has to come
 * first, since it resolves the controllers that HandleEventGroupModel uses. Each arena model then
 * sets the badge and picks one of two looks, depending on whether the arena is in celebration. The
 * progress widget is optional, so it is checked before each use.
 */
#include "events/arena/widgets/event_group_limited_time_arena_component.h"

#include "events/arena/model/limited_time_arena_model.h"
#include "events/arena/widgets/lta_leaderboard_progress_widget.h"
#include "events/model/event_domain_controller.h"
#include "framework/badges/badge.h"
#include "framework/badges/badging_controller.h"
#include "framework/localization/localization_manager.h"

namespace Taviolo {

REGISTER_TYPE(EventGroup_LimitedTimeArenaComponent);

void EventGroup_LimitedTimeArenaComponent::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    EventGroupListItemComponent::Initialize(dependencies);
    _eventDc = dependencies->Resolve<EventDomainController>();
    _badgingController = dependencies->Resolve<ABadgingController>();
    if (_leaderBoardProgressWidget) {
        _leaderBoardProgressWidget->Initialize(dependencies);
        _leaderBoardProgressWidget->SetTitleLabelVisible(false);
    }
}

void EventGroup_LimitedTimeArenaComponent::HandleEventGroupModel(const Ref<IEventGroupModel>& model) {
    // A model of another kind is ignored, and the row, badge included, stays as it was.
    const auto arena = Cast<LimitedTimeArenaModel>(model);
    if (!arena) {
        return;
    }
    const Serverproto::LimitedTimeArena& definition = *arena->Definition();
    // Set before registering, so that the badge already carries its arena's id when the badging
    // controller receives it.
    _badge->SetContextContentId(definition.definition_id());
    _badgingController->RegisterBadge(_badge);
    if (EventDomainController::GetIsLtaInCelebration(definition)) {
        // The call to claim stands in the showcase's place only while a chest of the player's waits; with
        // nothing to claim the row shows the arena's showcase, as through its run.
        const bool unclaimed = _eventDc->GetHasUnclaimedLtaRewards(definition.definition_id());
        _claimRewardsLabel->SetText(_lm->Localize("LTA_CLAIM_REWARDS"));
        _claimRewardsLabel->GetSceneObject()->SetActive(unclaimed);
        _showcaseItemsRoot->SetActive(!unclaimed);
        if (_leaderBoardProgressWidget) {
            _leaderBoardProgressWidget->Hide();
        }
        return;
    }
    // Both paths set the label and the showcase explicitly, so a row that is given another model
    // keeps nothing from the one before.
    _claimRewardsLabel->GetSceneObject()->SetActive(false);
    _showcaseItemsRoot->SetActive(true);
    if (!_leaderBoardProgressWidget) {
        return;
    }
    // Zero means that the arena names no challenge, so there is no progress to show and the widget
    // is hidden.
    if (definition.leaderboard_challenge_definition() != 0) {
        _leaderBoardProgressWidget->SetData(arena->Definition());
        _leaderBoardProgressWidget->Show();
    } else {
        Log::Warning(LogCategory::Ui,
                     "Invalid leaderboard for limited time arena {0}, so just hiding the widget",
                     definition.definition_id());
        _leaderBoardProgressWidget->Hide();
    }
}

void EventGroup_LimitedTimeArenaComponent::Shutdown() {
    // The widget is shut down before the base class, the reverse of the order in Initialize.
    if (_leaderBoardProgressWidget) {
        _leaderBoardProgressWidget->Shutdown();
    }
    EventGroupListItemComponent::Shutdown();
}

}  // namespace Taviolo
