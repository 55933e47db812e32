#pragma once

#include "events/screen/event_group_list_item.h"

namespace Taviolo {

class EventDomainController;
class LtaLeaderboardProgressWidget;

/// What a group row shows of an arena: the call to claim its rewards once it has ended, or else its
/// showcase and milestone progress, with the arena's badge.
class EventGroup_LimitedTimeArenaComponent final : public EventGroupListItemComponent {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies) override;
    void HandleEventGroupModel(const Ref<IEventGroupModel>& model) override;
    void Shutdown() override;

private:
    SERIALIZED_OPTIONAL(Ref<LtaLeaderboardProgressWidget>, _leaderBoardProgressWidget);
    SERIALIZED(Ref<Label>, _claimRewardsLabel);
    SERIALIZED(Ref<SceneObject>, _showcaseItemsRoot);
    SERIALIZED(Ref<Badge>, _badge);

    Ref<EventDomainController> _eventDc;
    Ref<ABadgingController> _badgingController;
};

}  // namespace Taviolo
