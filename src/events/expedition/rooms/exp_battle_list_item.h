/*
 * Declares a list row for a single battle, with the data it must remember between being filled and
 * being tapped. The room, floor and index are stored for that reason: the click handlers take no
 * arguments and can use only what the row holds. The row contains a scrolling list of its own for
 * the foes, which it sets up, ticks and shuts down along with itself.
 */
#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "proto/serverproto.h"

namespace Tessark {
class LocalizationManager;
class SingleAssetRegistry;
class UiInputSquish;
}  // namespace Tessark

namespace Taviolo {

class CostController;
class GamedataDomainController;

/// One battle of a battle room: its foes with their health, who won it, and the button that joins it, or the
/// busy button while it cannot be joined.
class ExpBattleListItem final : public WrappedScrollRectListItem {
public:
    /// One foe, with what is left of it.
    struct UnitData {
        // Both messages are held by value, so an entry stays valid after the battle it was copied
        // from is gone.
        Serverproto::UnitBattleState BattleState;
        Serverproto::EnemyUnitPreview Preview;

        /// The weaker first.
        bool CompareTo(const UnitData& other) const {
            // Strictly less, as the sort requires: two foes with equal health are equivalent, and
            // neither comes before the other.
            return BattleState.health_percent() < other.BattleState.health_percent();
        }
    };

    // The owner is accepted but not used; everything the row needs comes from the dependency
    // container.
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, const Ref<Object>& ownerIdentifier);
    void SetData(const Message<Serverproto::ExpRoomStub>& room, const Message<Serverproto::ExpBattle>& battle,
                 int32_t battleIndex, uint32_t floorDepth,
                 const Message<Serverproto::ExpBattleRoom>& battleRoom);
    void Shutdown() override;
    void TickUpdate() override;

    int32_t BattleIndex() const { return _battleIndex; }

private:
    void InitializeUnitListItem(const Ref<WrappedScrollRectListItem>& row);
    void BindUnitListItem(const Ref<WrappedScrollRectListItem>& row, int index);
    void ShowCompletion(const Serverproto::ExpBattle& battle);
    void ShowAvailability(const Serverproto::ExpBattle& battle);
    void BattleButtonClicked();
    void BattleButtonClickedWhenActive();

    Ref<WidgetDependencyContainer> _dependencies;
    Ref<GamedataDomainController> _gamedataDc;
    Ref<CostController> _costController;
    Ref<LocalizationManager> _lm;
    Ref<SingleAssetRegistry> _energyCostAssetRegistry;
    Ref<SingleAssetRegistry> _playerProfileImageAssetRegistry;
    // Null when the battle has no overrides, so check it before reading through it.
    Message<Serverproto::UnitStatOverride> _unitStatOverride;
    // Ordered from most health to least once SetData is done; the index of a foe's row is its
    // place here, not its place in the server message.
    std::vector<UnitData> _units;
    // -1 until the first battle is set, so BattleIndex can be told apart from a real first place,
    // 0.
    int32_t _battleIndex = -1;
    uint32_t _floorDepth = 0;
    Message<Serverproto::ExpRoomStub> _room;
    // Supplies the energy item and cost of the join button, and is sent along when the button is
    // tapped.
    Message<Serverproto::ExpBattleRoom> _battleRoom;

    SERIALIZED(Ref<WrappedScrollRect>, _unitsScrollView);
    SERIALIZED(Ref<CostButton>, _battleButton);
    // Declared optional, so it may be missing from the row's asset.
    SERIALIZED_OPTIONAL(Ref<UiInputSquish>, _inputSquish);
    SERIALIZED(Ref<Label>, _enemiesLabel);
    SERIALIZED(Ref<SceneObject>, _battleComplete);
    SERIALIZED(Ref<SceneObject>, _battleIncomplete);
    SERIALIZED(Ref<Button>, _battleBusyButton);
    SERIALIZED(Ref<Label>, _completedPlayerLabel);
    SERIALIZED(Ref<RawImage>, _completedPlayerProfileImage);
    SERIALIZED(Ref<SceneObject>, _completedPlayerRoot);
};

}  // namespace Taviolo
