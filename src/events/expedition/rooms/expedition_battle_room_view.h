/*
 * Declares the popup view that lists a room's battles, and the state it keeps between receiving a
 * reply and binding the rows. SetData replaces the room, the sorted list and the index map in one
 * go, and row binding reads them later, when the scroll list asks for a row. Refresh is the way in
 * for a view that already shows a room, since it drops the old mutator rows before filling the
 * view again.
 */
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "battle/services/battle_restriction_utility.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "framework/tabs/tab_group.h"
#include "proto/serverproto.h"

namespace Taviolo {

class ExpBattleMutatorListItem;
class GamedataDomainController;

/// The battles of a battle room, those that can be joined first, with the room's restriction and mutators.
class ExpeditionBattleRoomView final : public APopupView {
public:
    // Lower values are shown first. The sort compares these as plain numbers, so renumbering them
    // changes the order on screen.
    static constexpr int32_t BATTLE_ROOM_AVAILABLE_PRIORITY = 0;
    static constexpr int32_t BATTLE_ROOM_NOT_AVAILABLE_PRIORITY = 1;
    static constexpr int32_t BATTLE_ROOM_COMPLETED_PRIORITY = 2;

    enum class LeftPanelTabCategory { Mutators = 0, BattleRestrictions = 1 };
    static constexpr LeftPanelTabCategory DEFAULT_TAB_CATEGORY = LeftPanelTabCategory::Mutators;

    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, BattlesScrollRect);
        SERIALIZED(BattleRestrictionUtility::Labels, RestrictionLabels);
        SERIALIZED(Ref<Label>, BattleRoomLabel);
        SERIALIZED(Ref<TabGroup>, LeftPanelTabGroup);
        SERIALIZED(Ref<Label>, NoRestrictionsLabel);
        SERIALIZED(std::vector<Ref<SceneObject>>, AllRestrictionLabels);
        SERIALIZED(Ref<ExpBattleMutatorListItem>, MutatorListItemArchetype);
        SERIALIZED(Ref<RectTransform>, MutatorListItemRoot);
        SERIALIZED(Ref<SceneObject>, NoMutatorsLabel);
        SERIALIZED(Ref<Button>, RefreshBattlesButton);
    };

    // Static and free of view state, so a battle can be ranked without a loaded view.
    static int32_t GetBattlePriorityValue(const Serverproto::ExpBattle& battle);

    // The fields must be bound and battleRoom must not be null, since its battles are read at
    // once.
    void SetData(const Message<Serverproto::ExpRoomStub>& room,
                 const Message<Serverproto::ExpBattleRoom>& battleRoom, uint32_t floorDepth);
    void ClearUiState();
    void Refresh(const Message<Serverproto::ExpRoomStub>& room,
                 const Message<Serverproto::ExpBattleRoom>& battleRoom, uint32_t floorDepth);
    void SetRestrictionLabelsVisible(bool visible);
    // Does nothing while no fields are bound, so it may be called before the asset has loaded.
    void TickUpdate();

    /// The battles in the order shown.
    const std::vector<Message<Serverproto::ExpBattle>>& Battles() const { return _roomBattleList; }
    int MutatorRowCount() const { return static_cast<int>(_expMutators.size()); }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void RefreshBattles();
    void InitializeBattleListItem(const Ref<WrappedScrollRectListItem>& row);
    void BindBattleListItem(const Ref<WrappedScrollRectListItem>& row, int index);
    void ShowRestriction(uint64_t restrictionId);

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<BattleRestrictionUtility> _battleRestrictionUtility{this};
    Message<Serverproto::ExpRoomStub> _room;
    // Kept whole beside the sorted list, because binding hands the room to each row along with its
    // battle.
    Message<Serverproto::ExpBattleRoom> _battleRoom;
    // In the order shown, so a row's index is an index into this. It also holds the battles whose
    // addresses are the keys of _originalIndex.
    std::vector<Message<Serverproto::ExpBattle>> _roomBattleList;
    uint32_t _floorDepth = 0;
    std::optional<LeftPanelTabCategory> _leftPanelCategory;
    /// Each battle's place in the reply, by the battle itself.
    std::map<const Serverproto::ExpBattle*, int32_t> _originalIndex;
    std::vector<Ref<ExpBattleMutatorListItem>> _expMutators;
};

}  // namespace Taviolo
