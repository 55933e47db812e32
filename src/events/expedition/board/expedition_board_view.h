#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/kit/widgets/draggable_button.h"
#include "engine/core/bounds.h"
#include "engine/ui/image.h"
#include "events/expedition/board/expedition_board_actions.h"
#include "events/widgets/milestone_widget.h"
#include "framework/util/component_archetype_pool.h"
#include "framework/views/view.h"
#include "proto/serverproto.h"

namespace Tessark {
class AssetCollection;
class AssetRegistry;
}  // namespace Tessark

namespace Taviolo {

class ExpeditionBoardScene;
class ExpeditionRoomTile;
class ExpeditionRoomTileSlot;
class FeatureLockController;
class PlayerDomainController;

/// The board of one expedition floor: its rooms as tiles on a square grid with scenery around the explored
/// part, its props, the floor's title and id, the boss's modifiers, the milestones and bonus loot, and the
/// room marking of club officers. It keeps the room states it has shown, which decide what reveals itself.
class ExpeditionBoardView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(std::string, Scene);
        SERIALIZED(std::vector<Ref<ExpeditionRoomTile>>, EmptyRooms);
        SERIALIZED(Ref<ExpeditionRoomTile>, ChestRoom);
        SERIALIZED(Ref<ExpeditionRoomTile>, DeployRoom);
        SERIALIZED(Ref<ExpeditionRoomTile>, BossRoom);
        SERIALIZED(Ref<ExpeditionRoomTile>, BattleRoom);
        SERIALIZED(Ref<ExpeditionRoomTileSlot>, RoomTileSlotTemplateArchetype);
        SERIALIZED(float, RoomTileSize, 2.0f);
        SERIALIZED(Vector3, Offset);
        SERIALIZED(Ref<MilestoneWidget>, Milestones);
        SERIALIZED(Ref<Button>, MarkRoomButton);
        SERIALIZED(Ref<Button>, CancelRoomMarkingButton);
        SERIALIZED(Ref<Button>, SubmitRoomMarkingButton);
        SERIALIZED(Ref<SceneObject>, RoomMarkingContent);
        SERIALIZED(Ref<SceneObject>, NonRoomMarkingContent);
        SERIALIZED(Ref<Button>, InfoButton);
        SERIALIZED(Ref<DraggableButton>, FallbackButton);
        SERIALIZED(Ref<Image>, BossIcon);
        SERIALIZED(std::vector<Ref<Image>>, BossMutatorIcons);
        SERIALIZED(Color, ActiveColor);
        SERIALIZED(Color, InactiveColor);
        SERIALIZED(Ref<Button>, BonusLootButton);
        SERIALIZED_OPTIONAL(Ref<Label>, Title);
        SERIALIZED_OPTIONAL(Ref<Label>, FloodID);
    };

    /// Takes the bonus loot's button down once its time is over.
    void TickUpdate();
    void SetData(const Message<Serverproto::ExpeditionDefinition>& definition,
                 const Message<Serverproto::ExpeditionStatus>& status);
    /// Lays the board out anew, and gives its world bounds.
    Bounds ShowLayout(const Message<Serverproto::ExpeditionFloorLayout>& layout,
                      const Ref<ExpeditionBoardScene>& boardScene, const Ref<Scene>& engineScene,
                      ExpRoomStates previousRoomStates);
    /// Updates the tiles in place; rooms that opened meanwhile wait hidden for `ProcessPendingRoomUnlocks`.
    void UpdateLayout(const Message<Serverproto::ExpeditionFloorLayout>& layout, const ExpRoomStates& states);
    void ProcessPendingRoomUnlocks();
    void PlayRoomCompleted(ExpGridPosition position, Action completed);
    /// A chest whose opening was refused stands closed again, and is remembered as it stands.
    void ChestNotOpened(ExpGridPosition position);
    void RoomCompleted(int32_t x, int32_t y);
    void SetRoomMarkingMode(bool marking);
    void UpdateMarkedRooms(const std::vector<ExpGridPosition>& positions);

    float RoomTileSize() const { return Fields().RoomTileSize; }
    const std::string& Scene() const { return Fields().Scene; }
    const std::vector<Ref<ExpeditionRoomTile>>& Tiles() const { return _tiles; }
    int OutlineTileCount() const { return static_cast<int>(_outlineTiles.size()); }
    Vector3 CellPosition(int32_t x, int32_t y) const;

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    void ViewHidden() override;

private:
    void SetBossStatus(bool bossAlive, int remaining, int total);
    void SetBonusLoot(const std::vector<Message<Serverproto::BonusLootData>>& bonusLoot);
    bool HasRoomStateChanged(const Serverproto::ExpRoomStub& room) const;
    Ref<ExpeditionRoomTile> GetTile(const Message<Serverproto::ExpRoomStub>& room, bool changed);
    Ref<ExpeditionRoomTile> GetEmptyTile(ExpGridPosition position);
    Ref<ExpeditionRoomTileSlot> GetTileSlot(const Ref<ExpeditionRoomTile>& tile);
    void InitializePool();
    void ClearTiles();
    void ClearOutlineTiles();
    void UpdateOutlineTiles(const Serverproto::ExpeditionFloorLayout& layout);
    void ProcessPendingChestRooms(Serverproto::ExpeditionFloorLayout& layout);
    void PlaceProps(const Ref<AssetCollection>& props, std::vector<Serverproto::ExpeditionProp> placed);
    bool MayMark() const;
    void PlaceInBoard(const Ref<SceneObject>& object) const;

    void ToggleRoomMarking();
    void CancelRoomMarking();
    void OpenExpeditionFloorRoomInfo();
    void FallbackButtonClicked();
    void BonusInfoClicked();

    Inject<PlayerDomainController> _playerDC{this};
    Inject<AssetRegistry> _propAssetRegistry{this};
    Inject<FeatureLockController> _featureLockController{this};
    Ref<Engine::Scene> _engineScene;
    Ref<ExpeditionBoardScene> _boardScene;
    std::vector<Ref<ExpeditionRoomTile>> _tiles;
    std::vector<Ref<ExpeditionRoomTileSlot>> _tileSlots;
    ExpRoomStates _previousRoomStates;
    bool _hasRoomStates = false;
    std::vector<Ref<ExpeditionRoomTile>> _outlineTiles;
    OrderedMap<Ref<ExpeditionRoomTile>, Ref<ComponentArchetypePool<ExpeditionRoomTile>>> _emptyTilePools;
    Message<Serverproto::ExpeditionFloorLayout> _layout;
    std::vector<Message<Serverproto::BonusLootData>> _bonusLootData;
    bool _hasBonusLoot = false;
    /// While the button shows: when the bonus loot it stands for ends.
    std::optional<DateTime> _bonusLootEnd;
    Message<Serverproto::ExpeditionStatus> _status;
    int32_t _numHits = 0;
    Bounds _bounds;
};

}  // namespace Taviolo
