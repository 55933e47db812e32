/*
 * Shows one floor of rooms as tiles on a grid and keeps them in step with the layouts it is given.
 * SetData comes first, since it stores the status from which ShowLayout takes the floor's id.
 * ShowLayout throws the old tiles away and builds new ones, while UpdateLayout feeds new room data
 * to the tiles that stand. Both compare rooms with the states remembered as seen, and an open room
 * that changed stays hidden until ProcessPendingRoomUnlocks. Scenery around the open rooms comes
 * from pools and is laid anew on both paths. Apart from the fallback button, the buttons dispatch
 * actions instead of changing the board.
 */
#include "events/expedition/board/expedition_board_view.h"

#include <algorithm>

#include "app/services/feature_lock_controller.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "engine/core/saturating.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "events/expedition/board/expedition_board_scene.h"
#include "events/expedition/board/expedition_room_tile.h"
#include "framework/assets/asset_collection.h"
#include "framework/assets/asset_registry.h"
#include "framework/popups/popup_actions.h"
#include "framework/time/chronos.h"
#include "player/item_details/bonus_loot_details_popup_controller.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_VIEW(ExpeditionBoardView);

namespace {

// The number of tiles each scenery pool is built with; beyond it the pool grows by one tile at a
// time.
constexpr int EMPTY_TILE_POOL_SIZE = 3;

using Visibility = Serverproto::ExpRoomVisibility;
using RoomType = Serverproto::ExpRoomTypes;

// A completed room counts as open too, so it keeps its scenery around it and is never covered by
// scenery itself.
bool IsOpen(Visibility visibility) {
    return visibility == Visibility::Unlocked || visibility == Visibility::Completed;
}

// Which empty room a place of the board shows is drawn for that place, so that the board looks the same
// whatever else was drawn while it was built.
Random DiceAt(ExpGridPosition position) {
    // GetTile and GetEmptyTile both draw from this over the same list, so scenery at a place and
    // an Empty room at that place come from the same template.
    return Random::For(Random::Name().Add("ExpeditionBoardView.EmptyRooms").Add(position.x).Add(position.y));
}

}  // namespace

// --- View lifecycle

void ExpeditionBoardView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    auto& fields = Fields();
    // These handlers stay from loading until ViewShuttingDown clears them. The bonus button's
    // handler follows showing and hiding instead.
    fields.CancelRoomMarkingButton->Clicked.Add({this, &ExpeditionBoardView::CancelRoomMarking});
    fields.MarkRoomButton->Clicked.Add({this, &ExpeditionBoardView::ToggleRoomMarking});
    // Submitting sends the same toggle as the button that starts the marking; only cancelling
    // sends an action of its own.
    fields.SubmitRoomMarkingButton->Clicked.Add({this, &ExpeditionBoardView::ToggleRoomMarking});
    fields.Milestones->Initialize(WidgetDependencies());
    fields.InfoButton->Clicked.Add({this, &ExpeditionBoardView::OpenExpeditionFloorRoomInfo});
    fields.FallbackButton->Initialize(_dispatchSystem.Get());
    fields.FallbackButton->OnClick.Add({this, &ExpeditionBoardView::FallbackButtonClicked});
}

void ExpeditionBoardView::ViewShown() {
    AStandardView::ViewShown();
    if (HasFields()) {
        // Paired with the removal in ViewHidden, so that showing the view again does not add the
        // handler a second time.
        Fields().BonusLootButton->Clicked.Add({this, &ExpeditionBoardView::BonusInfoClicked});
    }
}

void ExpeditionBoardView::ViewHidden() {
    if (HasFields()) {
        Fields().BonusLootButton->Clicked.Remove({this, &ExpeditionBoardView::BonusInfoClicked});
    }
    AStandardView::ViewHidden();
}

void ExpeditionBoardView::ViewShuttingDown() {
    // The view may shut down without its fields, so they are touched only when present. The tiles
    // and pools further down are cleared either way.
    if (HasFields()) {
        auto& fields = Fields();
        fields.Milestones->Shutdown();
        fields.CancelRoomMarkingButton->Clicked.Clear();
        fields.MarkRoomButton->Clicked.Clear();
        fields.SubmitRoomMarkingButton->Clicked.Clear();
        fields.InfoButton->Clicked.Clear();
        fields.FallbackButton->OnClick.Clear();
        // Covers a shutdown that no ViewHidden came before.
        fields.BonusLootButton->Clicked.Clear();
    }
    _propAssetRegistry->Unload();
    // This hands the scenery back through the pools, so it has to run while they still exist.
    ClearTiles();
    for (const auto& [archetype, pool] : _emptyTilePools) {
        pool->Destroy();
    }
    _emptyTilePools.clear();
    AStandardView::ViewShuttingDown();
}

// --- Data

void ExpeditionBoardView::SetData(const Message<Serverproto::ExpeditionDefinition>&,
                                  const Message<Serverproto::ExpeditionStatus>& status) {
    // Kept for ShowLayout, which looks up the floor's id in it. It may be null: then the
    // milestones are hidden and the bonus loot is an empty list.
    _status = status;
    if (status && status->has_milestone_reward_table()) {
        Fields().Milestones->SetData(Share(status->milestone_reward_table()));
        Fields().Milestones->Show();
    } else {
        // A widget without a table would show an empty track.
        Fields().Milestones->Hide();
    }
    SetBonusLoot(status ? ShareAll(status->bonus_loot())
                        : std::vector<Message<Serverproto::BonusLootData>>{});
}

// Shows the bonus button while the feature is unlocked and at least one bonus still runs. The lock
// is read only here, when data arrives; TickUpdate watches nothing but the end, so a feature
// unlocked meanwhile shows its button with the next SetData.
void ExpeditionBoardView::SetBonusLoot(const std::vector<Message<Serverproto::BonusLootData>>& bonusLoot) {
    _bonusLootData = bonusLoot;
    // Set for an empty list as well: it says that data has come, not that there is loot.
    _hasBonusLoot = true;
    // The bonus that ends last decides. With expiries of 1000 and 1600 the button stays until
    // 1600; an empty list leaves this at 0.
    uint64_t latestExpiry = 0;
    for (const auto& loot : bonusLoot) {
        latestExpiry = std::max(latestExpiry, loot->expire_timestamp());
    }
    const bool unlocked = _featureLockController->IsUnlocked(Gamedata::LockableFeature::BonusLootUI, false);
    const DateTime end = Chronos::FromServerTimestampS(latestExpiry);
    // A bonus that ends at this very moment still runs. TickUpdate compares in the same strict
    // way, so the two agree at the boundary.
    const bool running = !(end < Chronos::SyncedRealTimeUtc());
    Fields().BonusLootButton->GetSceneObject()->SetActive(unlocked && running);
    _bonusLootEnd = unlocked && running ? std::optional(end) : std::nullopt;
}

void ExpeditionBoardView::TickUpdate() {
    // A board left open past the bonus's end offers it no more.
    if (_bonusLootEnd && *_bonusLootEnd < Chronos::SyncedRealTimeUtc() && HasFields()) {
        // Without its end, the check above fails on later ticks, so the button is switched off
        // just once.
        _bonusLootEnd.reset();
        Fields().BonusLootButton->GetSceneObject()->SetActive(false);
    }
}

void ExpeditionBoardView::BonusInfoClicked() {
    // Before the first SetData there is nothing the popup could list.
    if (!_hasBonusLoot) {
        return;
    }
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<BonusLootDetailsPopupController>(),
                            New<BonusLootDetailsPopupController::Context>(_bonusLootData)});
}

// --- Layout

Vector3 ExpeditionBoardView::CellPosition(int32_t x, int32_t y) const {
    // The grid's y runs along the world's z, and the height is the same for the whole board. With
    // a tile size of 2 and no offset, cell (3, 4) lies at x 6 and z 8. Negative cells are valid,
    // since scenery can stand left of or below the first room: cell (-1, 0) lies at x -2.
    const auto& fields = Fields();
    return {fields.RoomTileSize * static_cast<float>(x) + fields.Offset.x, fields.Offset.y,
            fields.RoomTileSize * static_cast<float>(y) + fields.Offset.z};
}

// The order of the steps matters. The old tiles go before new ones are made, and the chest rooms
// are adjusted and the seen states stored before the loop, because each tile's look depends on
// both.
Bounds ExpeditionBoardView::ShowLayout(const Message<Serverproto::ExpeditionFloorLayout>& layout,
                                       const Ref<ExpeditionBoardScene>& boardScene,
                                       const Ref<Engine::Scene>& engineScene,
                                       ExpRoomStates previousRoomStates) {
    auto& fields = Fields();
    if (fields.Title) {
        // Floor numbers count from 0 and the title from 1, so floor 0 reads as 1. The saturating
        // sum keeps the largest number from wrapping round to 0.
        fields.Title->SetText(
            _lm->Localize("CLUB_EXPEDITION_FLOOR_TITLE", Saturating::Add<uint64_t>(layout->floor_num(), 1)));
    }
    if (fields.FloodID) {
        // The list of ids may be shorter than the floor number asks for, so the index is checked
        // before it is narrowed to int and used.
        const bool hasIds = _status && IsValidIndex(_status->floor_ids(), layout->floor_num());
        fields.FloodID->GetSceneObject()->SetActive(hasIds);
        if (hasIds) {
            fields.FloodID->SetText(Format("{0}", _status->floor_ids(static_cast<int>(layout->floor_num()))));
        }
    }
    // PlaceInBoard reads both scenes, so they are set before InitializePool places its first
    // template.
    _engineScene = engineScene;
    _boardScene = boardScene;
    InitializePool();
    ClearTiles();
    _layout = layout;
    ProcessPendingChestRooms(*_layout);
    _previousRoomStates = std::move(previousRoomStates);
    _hasRoomStates = true;

    // The box starts at the origin and not at the first room, so the result covers the origin even
    // when all the rooms lie elsewhere.
    _bounds = Bounds{Vector3::Zero(), Vector3::One()};
    int totalDeploy = 0;
    int remainingDeploy = 0;
    bool bossAlive = false;
    for (const Serverproto::ExpRoomStub& room : _layout->rooms()) {
        const Vector3 position = CellPosition(room.x(), room.y());
        // Taken in before the tile is tried, so a room that gets no tile still widens the bounds.
        _bounds.Encapsulate(position);
        const Ref<ExpeditionRoomTile> tile = GetTile(Share(room), HasRoomStateChanged(room));
        if (!tile) {
            continue;
        }
        tile->GetTransform()->SetPosition(position);
        _tiles.push_back(tile);
        if (room.type() == RoomType::Deploy) {
            ++totalDeploy;
            // Counts the Deploy rooms that are still to be completed. Four of them with one
            // completed give a total of 4 and 3 remaining.
            remainingDeploy += room.visibility() != Visibility::Completed ? 1 : 0;
        }
        bossAlive =
            bossAlive || (room.type() == RoomType::Boss && room.visibility() != Visibility::Completed);
    }

    std::vector<std::string> propIds;
    std::vector<Serverproto::ExpeditionProp> props;
    for (const Serverproto::ExpeditionProp& prop : _layout->props()) {
        propIds.push_back(prop.template_());
        props.push_back(prop);
    }
    if (!propIds.empty()) {
        // The callback holds its own copy of the props, because the assets may arrive after this
        // method has returned.
        _propAssetRegistry->GetAssets(propIds, {this, [this, props](const Ref<AssetCollection>& collection) {
                                                    PlaceProps(collection, props);
                                                }});
    }
    SetBossStatus(bossAlive, remainingDeploy, totalDeploy);
    // The template itself is not a tap area of any room. GetTileSlot switches each clone on, so
    // the template can stay hidden when the next layout is built.
    fields.RoomTileSlotTemplateArchetype->GetSceneObject()->SetActive(false);
    UpdateOutlineTiles(*_layout);
    return _bounds;
}

void ExpeditionBoardView::PlaceProps(const Ref<AssetCollection>& collection,
                                     std::vector<Serverproto::ExpeditionProp> placed) {
    const auto& fields = Fields();
    const float cell = fields.RoomTileSize;
    for (const Serverproto::ExpeditionProp& prop : placed) {
        // A missing collection, handle or object skips this one prop and leaves the others to be
        // placed.
        const Ref<AssetHandle> handle = collection ? collection->Get(prop.template_()) : nullptr;
        const Ref<SceneObject> object = handle ? handle->GetAsset<SceneObject>() : nullptr;
        if (!object) {
            continue;
        }
        // Prop sizes are measured in the same units as the cell. A prop larger than a cell moves
        // by half the excess, so that one centred on its origin keeps its low edge on the edge of
        // its cell. With a cell of 2 and no offset, a prop of size 4 at x 3 goes to 2 * 3 + 1 = 7;
        // a prop of size 2 or less is not moved.
        const float dx =
            cell < static_cast<float>(prop.size_x()) ? (static_cast<float>(prop.size_x()) - cell) / 2 : 0;
        const float dz =
            cell < static_cast<float>(prop.size_y()) ? (static_cast<float>(prop.size_y()) - cell) / 2 : 0;
        const Vector3 position{fields.Offset.x + cell * static_cast<float>(prop.x()) + dx, fields.Offset.y,
                               fields.Offset.z + cell * static_cast<float>(prop.y()) + dz};
        PlaceInBoard(object);
        object->GetTransform()->SetPosition(position);
        object->SetActive(true);
        _bounds.Encapsulate(position);
    }
}

// The board's scene wins when both are known. With neither, the object stays where it is.
void ExpeditionBoardView::PlaceInBoard(const Ref<SceneObject>& object) const {
    // Under the scene's root, the object goes with the scene.
    if (_boardScene) {
        object->GetTransform()->SetParent(_boardScene->GetTransform());
    } else if (_engineScene) {
        _engineScene->Add(object);
    }
}

// Makes the tile of one room together with its tap slot, or gives null when the room's type has no
// template. The position is left to the caller.
Ref<ExpeditionRoomTile> ExpeditionBoardView::GetTile(const Message<Serverproto::ExpRoomStub>& room,
                                                     bool changed) {
    const auto& fields = Fields();
    Ref<ExpeditionRoomTile> archetype;
    switch (room->type()) {
        case RoomType::Empty:
            if (!fields.EmptyRooms.empty()) {
                archetype =
                    fields.EmptyRooms[DiceAt(ExpGridPosition::Of(*room)).Index(fields.EmptyRooms.size())];
            }
            break;
        case RoomType::Battle:
            archetype = fields.BattleRoom;
            break;
        case RoomType::Deploy:
            archetype = fields.DeployRoom;
            break;
        case RoomType::Chest:
            archetype = fields.ChestRoom;
            break;
        case RoomType::Boss:
            archetype = fields.BossRoom;
            break;
        default:
            break;
    }
    if (!archetype) {
        // The room cannot be shown; the rest of the board still is.
        LogError("No room template for room type {0}", Serverproto::ExpRoomTypes_Name(room->type()));
        return nullptr;
    }
    const Ref<ExpeditionRoomTile> tile = Clone(archetype);
    tile->GetSceneObject()->SetActive(true);
    tile->SetUnlockCenter(Vector3::Zero());
    // Comes before SetData, which may show the node component at once; by then the component needs
    // the container it gets here.
    tile->Initialize(WidgetDependencies());
    const Ref<ExpeditionRoomTileSlot> slot = GetTileSlot(tile);
    _tileSlots.push_back(slot);
    // Attached before SetData, because that call tells the slot whether the room answers taps.
    // GetTileSlot leaves the slot's press effect switched on, and only that later call switches it
    // off for a room that is not Unlocked.
    tile->TileSlot = slot;
    tile->SetData(room, _dispatchSystem.Get(), changed);
    PlaceInBoard(tile->GetSceneObject());
    return tile;
}

Ref<ExpeditionRoomTileSlot> ExpeditionBoardView::GetTileSlot(const Ref<ExpeditionRoomTile>& tile) {
    const Ref<ExpeditionRoomTileSlot>& archetype = Fields().RoomTileSlotTemplateArchetype;
    // The clone goes under the template's own parent, so it lands in the same part of the
    // interface.
    const Ref<ExpeditionRoomTileSlot> slot = Clone(archetype, archetype->GetTransform()->Parent());
    slot->GetSceneObject()->SetActive(true);
    slot->Initialize(WidgetDependencies());
    // Without a board scene there is no camera, and the slot then does not follow its tile.
    slot->SetData(_boardScene ? _boardScene->MainCamera() : nullptr, tile);
    return slot;
}

bool ExpeditionBoardView::HasRoomStateChanged(const Serverproto::ExpRoomStub& room) const {
    const auto found = _previousRoomStates.find(ExpGridPosition::Of(room));
    // A room that was never remembered counts as Invisibile. One first met as Unlocked has
    // therefore changed and gets a reveal, while one first met as Invisibile has not.
    const Visibility seen = found != _previousRoomStates.end() ? found->second : Visibility::Invisibile;
    return room.visibility() != seen;
}

void ExpeditionBoardView::InitializePool() {
    // The pools outlast a single layout: ClearTiles only takes their tiles back, and the next
    // ShowLayout uses them again.
    if (!_emptyTilePools.empty()) {
        return;
    }
    for (const Ref<ExpeditionRoomTile>& archetype : Fields().EmptyRooms) {
        // A template listed twice has two chances in the draw but shares one pool. An empty entry
        // gets no pool, and GetEmptyTile then leaves the place bare.
        if (!archetype || _emptyTilePools.contains(archetype)) {
            continue;
        }
        // The pool copies a hidden copy of the template that stands in the board's scene, so that its tiles
        // are made there and go with the scene.
        const Ref<ExpeditionRoomTile> staged = Clone(archetype);
        staged->GetSceneObject()->SetActive(false);
        PlaceInBoard(staged->GetSceneObject());
        _emptyTilePools[archetype] = New<ComponentArchetypePool<ExpeditionRoomTile>>(
            Ref<Container>(&Scope()), staged, EMPTY_TILE_POOL_SIZE, PoolGrowth::OneAtATime);
    }
}

// Takes a scenery tile for one place from the pool of the template drawn there, or gives null when
// there is none. Such a tile gets no room data and no tap slot and is kept out of _tiles, so the
// loops over the rooms do not meet it.
Ref<ExpeditionRoomTile> ExpeditionBoardView::GetEmptyTile(ExpGridPosition position) {
    const auto& templates = Fields().EmptyRooms;
    if (templates.empty()) {
        return nullptr;
    }
    const Ref<ExpeditionRoomTile>& archetype = templates[DiceAt(position).Index(templates.size())];
    const auto pool = _emptyTilePools.find(archetype);
    if (pool == _emptyTilePools.end()) {
        return nullptr;
    }
    const Ref<ExpeditionRoomTile> tile = pool->second->Spawn();
    tile->SetOrnamental();
    PlaceInBoard(tile->GetSceneObject());
    tile->GetTransform()->SetPosition(CellPosition(position.x, position.y));
    return tile;
}

void ExpeditionBoardView::ClearTiles() {
    for (const Ref<ExpeditionRoomTile>& tile : _tiles) {
        if (tile) {
            // Shutdown comes before the object is destroyed, so that a node component can leave
            // the dispatcher first.
            tile->Shutdown();
            tile->GetSceneObject()->Destroy();
        }
    }
    _tiles.clear();
    for (const Ref<ExpeditionRoomTileSlot>& slot : _tileSlots) {
        if (slot) {
            slot->Shutdown();
            slot->GetSceneObject()->Destroy();
        }
    }
    _tileSlots.clear();
    ClearOutlineTiles();
}

void ExpeditionBoardView::ClearOutlineTiles() {
    for (const auto& [archetype, pool] : _emptyTilePools) {
        // Scenery goes back to its pool instead of being destroyed, ready for the next outline.
        pool->DespawnAllActiveItems();
    }
    _outlineTiles.clear();
}

// Lays scenery on each place that shares a side with an open room and is not open itself;
// diagonals do not count. With (0, 0) and (1, 0) open, each room has three such places, which
// makes six.
void ExpeditionBoardView::UpdateOutlineTiles(const Serverproto::ExpeditionFloorLayout& layout) {
    ClearOutlineTiles();
    // Gathered in full before any tile is laid, since an open neighbour may come later in the list
    // than the room beside it.
    std::set<ExpGridPosition> open;
    for (const Serverproto::ExpRoomStub& room : layout.rooms()) {
        if (IsOpen(room.visibility())) {
            open.insert(ExpGridPosition::Of(room));
        }
    }
    std::set<ExpGridPosition> outlined;
    for (const Serverproto::ExpRoomStub& room : layout.rooms()) {
        if (!IsOpen(room.visibility())) {
            continue;
        }
        const ExpGridPosition neighbours[] = {{room.x() - 1, room.y()},
                                              {room.x() + 1, room.y()},
                                              {room.x(), room.y() - 1},
                                              {room.x(), room.y() + 1}};
        for (const ExpGridPosition& neighbour : neighbours) {
            // The insert also tells whether the place is new. With (0, 0) and (1, 1) open, both
            // touch (1, 0), and only the first of them gets a tile there; a second would stand
            // inside the first.
            if (open.contains(neighbour) || !outlined.insert(neighbour).second) {
                continue;
            }
            if (const Ref<ExpeditionRoomTile> tile = GetEmptyTile(neighbour)) {
                _outlineTiles.push_back(tile);
            }
        }
    }
}

// Turns a completed chest whose reward is still pending back into an Unlocked one, so that it
// answers taps. It alters the layout it is given, and so has to run before the visibilities are
// read for tiles, counts or seen states.
void ExpeditionBoardView::ProcessPendingChestRooms(Serverproto::ExpeditionFloorLayout& layout) {
    const auto& pending = layout.chest_rooms_with_pending_rewards();
    for (Serverproto::ExpRoomStub& room : *layout.mutable_rooms()) {
        if (room.type() == RoomType::Chest && room.visibility() == Visibility::Completed &&
            std::ranges::find(pending, room.index()) != pending.end()) {
            room.set_visibility(Visibility::Unlocked);
        }
    }
}

void ExpeditionBoardView::SetBossStatus(bool bossAlive, int remaining, int total) {
    const auto& fields = Fields();
    fields.BossIcon->GetSceneObject()->SetActive(bossAlive);
    for (int index = 0; index < static_cast<int>(fields.BossMutatorIcons.size()); ++index) {
        const Ref<Image>& icon = fields.BossMutatorIcons[index];
        // There is one icon for each Deploy room, as far as the icons reach. With a total of 4 and
        // 3 remaining, icons 0 to 2 take the active color, icon 3 the inactive one, and later
        // icons are hidden. Once the boss is down, all of them are.
        icon->GetSceneObject()->SetActive(bossAlive && index < total);
        icon->SetColor(index < remaining ? fields.ActiveColor : fields.InactiveColor);
    }
}

// Finds each tile's new data by its place on the grid. No room tile is made or removed here, so a
// layout with rooms in other places needs ShowLayout. The seen states stay untouched, which keeps
// a newly opened room hidden through several updates in a row.
void ExpeditionBoardView::UpdateLayout(const Message<Serverproto::ExpeditionFloorLayout>& layout,
                                       const ExpRoomStates&) {
    _layout = layout;
    ProcessPendingChestRooms(*_layout);
    std::map<ExpGridPosition, Message<Serverproto::ExpRoomStub>> byPosition;
    int totalDeploy = 0;
    int remainingDeploy = 0;
    bool bossAlive = false;
    for (const Serverproto::ExpRoomStub& room : _layout->rooms()) {
        byPosition[ExpGridPosition::Of(room)] = Share(room);
        if (room.type() == RoomType::Deploy) {
            ++totalDeploy;
            remainingDeploy += room.visibility() != Visibility::Completed ? 1 : 0;
        }
        if (room.type() == RoomType::Boss) {
            bossAlive = room.visibility() != Visibility::Completed;
        }
    }
    SetBossStatus(bossAlive, remainingDeploy, totalDeploy);
    for (const Ref<ExpeditionRoomTile>& tile : _tiles) {
        if (!tile || !tile->Data()) {
            continue;
        }
        const auto found = byPosition.find(ExpGridPosition::Of(*tile->Data()));
        if (found != byPosition.end()) {
            tile->SetData(found->second, _dispatchSystem.Get(), HasRoomStateChanged(*found->second));
        }
    }
    UpdateOutlineTiles(*_layout);
}

// Takes the present layout as seen and lets the waiting tiles reveal themselves. With the states
// stored, a further UpdateLayout that brings the same visibilities shows the tiles directly
// instead of hiding them again.
void ExpeditionBoardView::ProcessPendingRoomUnlocks() {
    if (!_layout || !_hasRoomStates) {
        return;
    }
    for (const Serverproto::ExpRoomStub& room : _layout->rooms()) {
        _previousRoomStates[ExpGridPosition::Of(room)] = room.visibility();
    }
    for (const Ref<ExpeditionRoomTile>& tile : _tiles) {
        if (tile) {
            tile->PopupClosed();
        }
    }
}

void ExpeditionBoardView::PlayRoomCompleted(ExpGridPosition position, Action completed) {
    // Stored before the animation runs, so that a later layout reporting this room as Completed
    // does not hide it for a second reveal.
    _previousRoomStates[position] = Visibility::Completed;
    _dispatchSystem->Dispatch(ExpeditionBoardControllerTypes::DSetSeenRoomsAction{_previousRoomStates});
    for (const Ref<ExpeditionRoomTile>& tile : _tiles) {
        if (tile && tile->Data() && ExpGridPosition::Of(*tile->Data()) == position) {
            // The callback is moved away here, so the search has to end with this tile.
            tile->PlayRoomCompleted(std::move(completed));
            return;
        }
    }
}

void ExpeditionBoardView::ChestNotOpened(ExpGridPosition position) {
    for (const Ref<ExpeditionRoomTile>& tile : _tiles) {
        if (tile && tile->Data() && ExpGridPosition::Of(*tile->Data()) == position) {
            // PlayRoomCompleted may already have stored the place as Completed. Against that, a
            // chest that is still Unlocked would count as changed and be hidden at the next
            // update.
            _previousRoomStates[position] = tile->Data()->visibility();
            _dispatchSystem->Dispatch(
                ExpeditionBoardControllerTypes::DSetSeenRoomsAction{_previousRoomStates});
            // With false the tile goes straight to its resting look, and no reveal is queued.
            tile->SetData(tile->Data(), _dispatchSystem, false);
            return;
        }
    }
}

// Belongs after UpdateLayout, because a tile's SetData puts its center back to its own position
// and would undo what is set here. The tiles read the center only when their reveal runs.
void ExpeditionBoardView::RoomCompleted(int32_t x, int32_t y) {
    // The reveal spreads from the room itself, where its tile stands on the board.
    const Vector3 center = CellPosition(x, y);
    for (const Ref<ExpeditionRoomTile>& tile : _tiles) {
        if (!tile) {
            continue;
        }
        if (tile->Data() && tile->Data()->x() == x && tile->Data()->y() == y) {
            tile->JustCompleted();
        }
        tile->SetUnlockCenter(center);
    }
}

// --- Marking

bool ExpeditionBoardView::MayMark() const {
    const auto& player = _playerDC->Player();
    // Without a player the role falls back to a plain member, who may not mark rooms.
    const auto role = player ? player->club_role() : Serverproto::MEMBER_ROLE;
    return role == Serverproto::CO_LEADER_ROLE || role == Serverproto::LEADER_ROLE;
}

void ExpeditionBoardView::SetRoomMarkingMode(bool marking) {
    const bool mayMark = MayMark();
    // Someone who may mark sees exactly one of the two groups; anyone else sees neither.
    Fields().RoomMarkingContent->SetActive(marking && mayMark);
    Fields().NonRoomMarkingContent->SetActive(!marking && mayMark);
}

void ExpeditionBoardView::UpdateMarkedRooms(const std::vector<ExpGridPosition>& positions) {
    for (const Ref<ExpeditionRoomTile>& tile : _tiles) {
        if (!tile || !tile->Data()) {
            continue;
        }
        const bool listed =
            std::ranges::find(positions, ExpGridPosition::Of(*tile->Data())) != positions.end();
        // Tiles that are not listed are set as well, which takes old marks away. A listed room
        // shows its mark only while it is Unlocked, so a completed one loses it.
        tile->SetMarked(listed && tile->Data()->visibility() == Visibility::Unlocked);
    }
}

// --- Buttons

void ExpeditionBoardView::ToggleRoomMarking() {
    _dispatchSystem->Dispatch(
        DExpeditionBoardViewAction{.ActionType = DExpeditionBoardViewAction::Type::ToggleMarkingMode});
}

void ExpeditionBoardView::CancelRoomMarking() {
    _dispatchSystem->Dispatch(
        DExpeditionBoardViewAction{.ActionType = DExpeditionBoardViewAction::Type::CancelMarking});
}

void ExpeditionBoardView::OpenExpeditionFloorRoomInfo() {
    _dispatchSystem->Dispatch(
        DExpeditionBoardViewAction{.ActionType = DExpeditionBoardViewAction::Type::RoomInfoClicked});
}

void ExpeditionBoardView::FallbackButtonClicked() {
    // Counts the taps that reach the board's own button and not a room. The first two do nothing;
    // the third and each one after it pulse the Unlocked rooms other than Empty ones, to point out
    // where a tap has an effect.
    ++_numHits;
    if (_numHits < 3) {
        return;
    }
    for (const Ref<ExpeditionRoomTile>& tile : _tiles) {
        if (tile && tile->Data() && tile->Data()->visibility() == Visibility::Unlocked &&
            tile->Data()->type() != RoomType::Empty) {
            tile->Pulse();
        }
    }
}

}  // namespace Taviolo
