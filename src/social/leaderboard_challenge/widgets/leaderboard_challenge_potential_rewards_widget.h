#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "proto/serverproto.h"

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
namespace UI {
class WidgetDependencyContainer;
}
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class InventoryItemListItem;
class PlayerRankSpriteLookup;

/// What one band of a hidden leaderboard pays, shown while the places cannot be seen.
class LeaderboardChallengePotentialRewardsWidget final : public Component {
public:
    using ItemCounts = std::vector<Message<Serverproto::ItemCount>>;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();
    /// `rank` is the band's index, from 0 for the best.
    void SetData(int rank, const ItemCounts& items);
    void ShowRewardDetails();

    const std::string& Title() const { return _titleText; }

private:
    SERIALIZED(Ref<Label>, _title);
    SERIALIZED(Ref<Image>, _rankImage);
    SERIALIZED(std::vector<Ref<InventoryItemListItem>>, _items);
    SERIALIZED_OPTIONAL(Ref<PlayerRankSpriteLookup>, _spriteLookup);
    SERIALIZED(float, _rank1Scale, 1.0f);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _moreItems);
    SERIALIZED_OPTIONAL(Ref<Label>, _moreItemsLabel);

    Ref<GamedataDomainController> _gamedataDC;
    Ref<LocalizationManager> _locManager;
    ItemCounts _rewards;
    Ref<DispatchSystem> _dispatch;
    std::string _titleText;
};

}  // namespace Taviolo
