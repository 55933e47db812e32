#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/popups/popup_actions.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;
class InventoryItemListItem;
class PlayerRankSpriteLookup;

/// A band row asks for its rewards to be shown in full.
struct DKothRankRewardSelectedAction {
    std::string Title{};
    std::vector<Serverproto::ItemCount> RewardItems{};
    Ref<Sprite> Image{};
};

/// The popup that every screen of band rows opens for a tapped band: its rewards in full under its title.
/// None for a band without rewards.
std::optional<DPopupRequestAction> RewardInfoPopupRequest(const DKothRankRewardSelectedAction& action);

/// One band of leaderboard positions with what it pays: the hill's daily payout, a leaderboard challenge's
/// or a limited-time arena's. The slots show the first rewards, and an overflow the count of the rest.
class KothRankRewardListItem final : public WrappedScrollRectListItem {
public:
    using ItemCounts = google::protobuf::RepeatedPtrField<Serverproto::ItemCount>;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    /// `numRanks` is the number of rows of the list; its last row reads "and below" unless `capAtMaxRank`.
    void SetData(uint64_t minRank, uint64_t maxRank, const ItemCounts& rewards, bool isPlayerRank,
                 int numRanks, bool capAtMaxRank);
    void SetData(const Gamedata::KothRank& band, const ItemCounts& rewards, bool isPlayerRank, int numRanks);
    /// Replaces what a tap on the row does. Without it, a band without rewards has nothing to show and takes
    /// no tap.
    void OverrideOnClick(Action callback);
    void Clicked();
    void RequestRewardInfoPopup();
    void Shutdown() override;

    const std::string& Title() const { return _title; }
    bool IsPlayerRank() const { return _currentRankIndicator->IsActiveSelf(); }
    const std::vector<Ref<InventoryItemListItem>>& RewardSlots() const { return _rewardSlots; }

private:
    Ref<GamedataDomainController> _gamedataDc;
    Ref<LocalizationManager> _lm;
    Ref<DispatchSystem> _dispatch;
    std::vector<Ref<InventoryItemListItem>> _rewardSlots;
    std::vector<Serverproto::ItemCount> _rewards;
    std::string _title;
    bool _isClickOverridden = false;

    SERIALIZED(Ref<Label>, _rankTitle);
    SERIALIZED(Ref<SceneObject>, _currentRankIndicator);
    SERIALIZED(Ref<Transform>, _rewardListItemParent);
    SERIALIZED(Ref<InventoryItemListItem>, _rewardListItem);
    SERIALIZED_OPTIONAL(Ref<Image>, _rankIcon);
    SERIALIZED_OPTIONAL(Ref<PlayerRankSpriteLookup>, _playerRankSpriteLookup);
    SERIALIZED_OPTIONAL(Ref<Button>, _button);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _rewardOverflow);
    SERIALIZED(Ref<Label>, _rewardOverflowLabel);
    SERIALIZED(int, _maxRewardsToShow, 3);
};

}  // namespace Taviolo
