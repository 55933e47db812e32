#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class GamedataDomainController;
class InventoryItemListItem;

/// One arena league in the rank rewards: its name, icon and lowest score, and what it pays out.
class PvpRankRewardListItem final : public WrappedScrollRectListItem {
public:
    static constexpr int MAX_REWARDS_TO_SHOW = 3;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    /// `rank` may be null for a league that the game data does not know: the row then shows no league.
    void SetData(const Gamedata::PvpRank* rank,
                 const google::protobuf::RepeatedPtrField<Serverproto::ItemCount>& rewards,
                 bool isPlayerRank);
    void Shutdown() override;

    const std::vector<Ref<InventoryItemListItem>>& RewardSlots() const { return _rewardSlots; }

private:
    Ref<LocalizationManager> _lm;
    Ref<SingleAssetRegistry> _rankIconRegistry;
    Ref<GamedataDomainController> _gamedataDc;
    std::vector<Ref<InventoryItemListItem>> _rewardSlots;

    SERIALIZED(Ref<Label>, _rankTitle);
    SERIALIZED(Ref<RawImage>, _rankIcon);
    SERIALIZED(Ref<Label>, _rankPointsLabel);
    SERIALIZED(std::vector<Ref<SceneObject>>, _currentRankIndicators);
    SERIALIZED(Ref<Transform>, _rewardListItemParent);
    SERIALIZED(Ref<InventoryItemListItem>, _rewardListItem);
    SERIALIZED_OPTIONAL(Ref<Graphic>, _background);
    SERIALIZED(Color, _currentRankColor, Color::White());
    SERIALIZED(Color, _notCurrentRankColor, Color::White());
};

/// Fills the reward slots of a rank row: slot i shows reward i when the game data knows its item.
namespace RankRewardSlots {

void Fill(const std::vector<Ref<InventoryItemListItem>>& slots,
          const google::protobuf::RepeatedPtrField<Serverproto::ItemCount>& rewards,
          const GamedataDomainController& gamedataDc, const Ref<Transform>& parent);

}  // namespace RankRewardSlots

}  // namespace Taviolo
