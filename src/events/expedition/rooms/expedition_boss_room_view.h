/*
 * Declares the boss room popup view and the state its three tabs share. SetData fills the popup
 * and opens the stored tab; after that the tab group reports changes as dispatched actions, and
 * SetLeftPanelCategory shows the matching panel and loads what it needs. Game data, the player's
 * units and the leaderboard come from injected controllers, while joining the fight is left to the
 * handler of the actions the view sends.
 */
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "app/kit/widgets/generic_bar_pip_component.h"
#include "battle/services/battle_restriction_utility.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "events/expedition/widgets/exp_leaderboard_list_item.h"
#include "framework/controls/cost_button.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/popups/popup_view.h"
#include "framework/tabs/tab_actions.h"
#include "framework/tabs/tab_group.h"
#include "proto/serverproto.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class CostController;
class ExpBattleMutatorListItem;
class ExpeditionDomainController;
class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;
class UnitListItem;
class UnitSorter;

/// The boss of a floor: its picture and health, and a left panel of its restriction and mutators, the club's
/// leaderboard against it, and the units recommended against it beside the player's own.
class ExpeditionBossRoomView final : public APopupView, public Handles<DUiTabGroupAction> {
public:
    // The values are the tab group's indices: the tab handler casts the index straight to this
    // enum and takes RecommendedUnits as the highest one allowed. A tab added after it needs that
    // bound moved too.
    enum class LeftPanelTabCategory {
        BattleRestrictionsAndMutators = 0,
        Leaderboard = 1,
        RecommendedUnits = 2
    };
    // Has to stay the category with value 0, which the tab handler assumes to be open while none
    // is stored.
    static constexpr LeftPanelTabCategory DEFAULT_TAB_CATEGORY =
        LeftPanelTabCategory::BattleRestrictionsAndMutators;

    VIEW_FIELDS(APopupView) {
        SERIALIZED(BattleRestrictionUtility::Labels, RestrictionLabels);
        SERIALIZED(Ref<Label>, BattleRoomLabel);
        SERIALIZED(Ref<TabGroup>, LeftPanelTabGroup);
        SERIALIZED(Ref<SceneObject>, BattleRestrictionAndMutatorsLeftPanelNode);
        SERIALIZED(Ref<SceneObject>, LeaderboardLeftPanelNode);
        SERIALIZED(Ref<Label>, NoRestrictionsLabel);
        SERIALIZED(Ref<CostButton>, BattleButton);
        SERIALIZED(Ref<RawImage>, BossImage);
        SERIALIZED(Ref<GenericBarPipComponent>, BossHealthBarPip);
        SERIALIZED(Ref<Image>, BossHealthBar);
        SERIALIZED(Ref<WrappedScrollRect>, LeaderboardScrollRect);
        SERIALIZED(Ref<SceneObject>, EmptyLeaderboardNode);
        SERIALIZED(std::vector<Ref<SceneObject>>, AllRestrictionLabels);
        SERIALIZED(Ref<Button>, BattleBusyButton);
        SERIALIZED(Ref<ExpBattleMutatorListItem>, MutatorListItemArchetype);
        SERIALIZED(Ref<RectTransform>, MutatorListItemRoot);
        SERIALIZED(Ref<SceneObject>, NoMutatorsLabel);
        SERIALIZED(Ref<SceneObject>, RecommendedUnitsPanel);
        SERIALIZED(Ref<WrappedScrollRect>, RecommendedUnitsScrollRect);
        SERIALIZED(Ref<UnitListItem>, RecommendedUnitsListItem);
        SERIALIZED(Ref<Label>, RecommendedUnitsTitle);
    };

    // The fields must be bound and bossRoom must not be null. It can be called again on an open
    // popup, and then keeps the tab the player is on.
    void SetData(const Message<Serverproto::ExpRoomStub>& room,
                 const Message<Serverproto::ExpBossRoom>& bossRoom, uint32_t floorDepth);
    // Shows the panel but does not store the category. Callers set _leftPanelCategory themselves,
    // otherwise LeftPanelCategory() would go on giving the old tab and the handler would compare
    // against it.
    void SetLeftPanelCategory(LeftPanelTabCategory category);
    void SetRestrictionLabelsVisible(bool visible);
    void TickUpdate();

    // Has no value until the first SetData or the first accepted tab change.
    std::optional<LeftPanelTabCategory> LeftPanelCategory() const { return _leftPanelCategory; }
    // Counts the units found when the recommended tab was last filled, so it is 0 until that tab
    // has been shown.
    int RecommendedUnitCount() const { return static_cast<int>(_recommendedUnits.size()); }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void HandleDispatchAction(DUiTabGroupAction action) override;
    void InitializeLeaderboardListItem(const Ref<WrappedScrollRectListItem>& row);
    void BindLeaderboardListItem(const Ref<WrappedScrollRectListItem>& row, int index);
    void InitializeRecommendedUnitListItem(const Ref<WrappedScrollRectListItem>& row);
    void BindRecommendedUnitListItem(const Ref<WrappedScrollRectListItem>& row, int index);
    void ShowHealth(const Serverproto::ExpBossRoom& bossRoom);
    void ShowAvailability(const Serverproto::ExpBossRoom& bossRoom);
    // Only asks for the board. The rows, the empty note and the error alert come from the
    // callback.
    void ShowLeaderboard();
    void ShowRecommendedUnits();
    // Has to run after _recommendedUnits is filled, since it looks up the player's unit for each
    // definition in that list.
    void LoadOurUnitData();
    void BattleButtonClicked();
    void BattleButtonClickedWhenActive();

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<BattleRestrictionUtility> _battleRestrictionUtility{this};
    // The boss picture and the energy icon each have a registry of their own, so either image can
    // be loaded without touching the other's.
    Inject<SingleAssetRegistry> _bossImageAssetRegistry{this};
    Inject<SingleAssetRegistry> _energyCostAssetRegistry{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<ExpeditionDomainController> _expeditionDc{this};
    Inject<CostController> _costController{this};
    Inject<UnitSorter> _unitSorter{this};
    Inject<PlayerDomainController> _playerDc{this};

    // Null until SetData, which is why the leaderboard request tests it before reading the
    // coordinates.
    Message<Serverproto::ExpRoomStub> _room;
    Message<Serverproto::ExpBossRoom> _bossRoom;
    uint32_t _floorDepth = 0;
    std::optional<LeftPanelTabCategory> _leftPanelCategory;
    // No value means that no board has been read or that the last read failed. An empty vector is
    // a board that was read and has no entries.
    std::optional<std::vector<Message<Serverproto::PlayerLeaderboardEntry>>> _leaderboard;
    std::vector<Ref<ExpBattleMutatorListItem>> _expMutators;
    // In the order of the rows. The pointers refer to game data definitions that the view does not
    // own, and the code reading them allows for null entries.
    std::vector<const Gamedata::Unit*> _recommendedUnits;
    // Keyed by the unit's definition id, because rows are looked up by definition. A missing key
    // marks a recommended unit the player does not own.
    std::map<uint64_t, Message<Serverproto::Unit>> _ourUnits;
    /// Holds the player's taps while the boss's leaderboard is on its way, whatever opens meanwhile.
    ScrimHold _leaderboardScrim;
};

}  // namespace Taviolo
