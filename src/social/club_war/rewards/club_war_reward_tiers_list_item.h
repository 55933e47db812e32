/*
 * Keeps what one row of the tier list needs after it is bound: the rewards of the three final
 * places, the tier's name key and the text buffers of its bounds. Initialize hands over the
 * dependencies, SetData binds the row to a tier, and Shutdown ends its use. Each chest tap goes
 * through one shared ChestClicked, which gets the stored rewards and the place they belong to.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "social/club_war/model/club_war_reward_tiers.h"

namespace Tessark::UI {
class WidgetDependencyContainer;
}

namespace Taviolo {

/// One band of club power in the war's reward preview: its name and bounds, marked when it is the club's
/// own, and the chest of each final place.
class ClubWarRewardTiersListItem final : public WrappedScrollRectListItem {
public:
    // A uint64_t grouped by thousands takes at most 26 characters: 20 digits and 6 separators, as
    // in 18,446,744,073,709,551,615.
    static constexpr size_t SCORE_BUFFER_LENGTH = 26;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const RewardTierInfo& tier, bool isCurrentTier, const std::string& tierNameKey,
                 uint64_t totalPower);
    void Shutdown() override;

    const Ref<Button>& FirstPlaceChest() const { return _firstPlaceChest; }
    // Reads the label itself and returns an own copy, so the result stays as it was when the row
    // is bound again.
    std::string HighlightedRangeText() const { return std::string(_subTextLabelHighlighted->Text()); }

    // The click handlers take no argument, so the place is fixed here; rewards and number must
    // stay paired.
    void FirstPlaceChestClicked() { ChestClicked(_firstRankRewards, 1); }
    void SecondPlaceChestClicked() { ChestClicked(_secondRankRewards, 2); }
    void ThirdPlaceChestClicked() { ChestClicked(_thirdRankRewards, 3); }

private:
    void ChestClicked(const RewardTierInfo::Rewards& rewards, int32_t place);

    // Read at the moment of a tap, not when the row is bound, so they must belong to the tier on
    // show.
    RewardTierInfo::Rewards _firstRankRewards;
    RewardTierInfo::Rewards _secondRankRewards;
    RewardTierInfo::Rewards _thirdRankRewards;
    std::string _tierNameLocKey;
    // Two buffers, since one row shows both bounds together; both start zeroed.
    std::array<char16_t, SCORE_BUFFER_LENGTH> _lowScoreCharBuffer{};
    std::array<char16_t, SCORE_BUFFER_LENGTH> _highScoreCharBuffer{};
    Ref<WidgetDependencyContainer> _dependencies;

    SERIALIZED(Ref<SceneObject>, _normalLabels);
    SERIALIZED(Ref<Label>, _nameLabel);
    SERIALIZED(Ref<Label>, _subTextLabel);
    SERIALIZED(Ref<SceneObject>, _highlightedBackground);
    SERIALIZED(Ref<SceneObject>, _highlightedLabels);
    SERIALIZED(Ref<Label>, _nameLabelHighlighted);
    SERIALIZED(Ref<Label>, _subTextLabelHighlighted);
    SERIALIZED(Ref<Label>, _subTextCurrentTierLabelHighlighted);
    SERIALIZED(Ref<Button>, _firstPlaceChest);
    SERIALIZED(Ref<Button>, _secondPlaceChest);
    SERIALIZED(Ref<Button>, _thirdPlaceChest);
};

}  // namespace Taviolo
