#pragma once

#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "events/screen/event_group_list_item.h"

namespace Taviolo {

/// What a group row shows of a leaderboard challenge: the player's ranks and the way to the next milestone.
class EventGroup_LeaderboardChallengeComponent final : public EventGroupListItemComponent {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies) override;
    void HandleEventGroupModel(const Ref<IEventGroupModel>& model) override;
    void Shutdown() override;

private:
    SERIALIZED(Ref<Label>, _rankLabel);
    SERIALIZED(Ref<SceneObject>, _activeContent);
    SERIALIZED(Ref<SceneObject>, _progressBar);
    SERIALIZED(Ref<Image>, _progressFill);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _hiddenContent);
    SERIALIZED(Ref<Label>, _scoreLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _scoreContent);
    SERIALIZED_OPTIONAL(Ref<RawImage>, _rewardImage);

    Ref<SingleAssetRegistry> _registry;
    Ref<GamedataDomainController> _gamedataDC;
};

}  // namespace Taviolo
