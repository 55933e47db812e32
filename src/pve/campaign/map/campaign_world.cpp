/*
 * Runs the scrolling map of a campaign: it binds battles and rewards to the markers of the
 * template, draws the trails between them and frames the chosen battle. Initialize comes first, as
 * it makes the pools, line copies and camera that later calls use. TickUpdate then does the work
 * that depends on layout: it measures the canvas, redraws trails, converts the clear span and
 * panels to canvas units, eases the scroll and lets markers borrow or return tiles. Markers keep a
 * battle's state and pooled tiles show it, so updates go to both.
 */
#include "pve/campaign/map/campaign_world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/screen.h"
#include "engine/ui/input.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/audio/audio_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_extensions.h"
#include "pve/campaign/map/campaign_scene.h"

namespace Taviolo {

REGISTER_TYPE(CampaignWorld);
REGISTER_TYPE(CampaignBattleTileMarker);

namespace {

/// Drawn before the canvas, whose order is 0.
constexpr int LINE_SORTING_ORDER = -1;
/// Far below the scenes, so that no other camera sees the map's tiles and lines.
constexpr Vector3 WORLD_CAMERA_POSITION(0.0f, -5000.0f, 0.0f);
/// In the content's units, away from the camera.
constexpr float LINE_DEPTH_BEHIND_TILES = 1.0f;
/// The share of the canvas's width left before a map's first node when the map is chosen from its button: the
/// node's sign and name stand clear of the screen's left edge, and the end of the road that leads to it
/// shows.
constexpr float FIRST_NODE_MARGIN_SHARE = 0.2f;

/// How far apart the scrolls lie that framing tries, in the content's units.
constexpr float FRAMING_STEP = 4.0f;
/// An edge of the clear span that lies this near the canvas's own edge cuts nothing that the canvas does not.
constexpr float EDGE_TOLERANCE = 2.0f;

// Trails are built by appending points, so a line has to be emptied before a redraw or its old
// points would stay in it. A null line is accepted because CloneLine returns null where the
// template has no line of that style.
void ClearLine(const Ref<LineRenderer>& line) {
    if (line) {
        line->Positions.clear();
    }
}

/// Adds the marker's place to the line, in the line's own space: the line need not sit where the markers'
/// parent has its origin.
void AppendPoint(const Ref<LineRenderer>& line, const Ref<CampaignBattleTileMarker>& marker) {
    if (line) {
        const Vector3 point = line->GetTransform()->InverseTransformPoint(marker->GetTransform()->Position());
        line->Positions.push_back(point + Vector3(0, 0, LINE_DEPTH_BEHIND_TILES));
    }
}

// An index out of range gives a default value, which is null for a Ref. Callers can thus treat a
// missing slot and an empty one with a single test.
template <class T>
T ElementOr(const std::vector<T>& list, int index) {
    return IsValidIndex(list, index) ? list[index] : T{};
}

// Visits the battle markers in node order and then battle order. Empty slots are skipped, so a
// visitor need not test for null; reward markers are not visited.
template <class Visit>
void ForEachMarker(CampaignWorld::MapFields::MapPath& path, Visit visit) {
    for (auto& group : path.Nodes) {
        for (const Ref<CampaignBattleTileMarker>& marker : group.BattleTileMarkers) {
            if (marker) {
                visit(marker);
            }
        }
    }
}

}  // namespace

// --- Set-up and release

void CampaignWorld::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dependencies = dependencies;
    _dependencies->DispatchSystem()->Register(this);
    _worldInputCatcher->Clicked.Add({this, &CampaignWorld::WorldClicked});

    // ScrollChanged divides by the scroll range measured here, so the measuring comes before the
    // handler is attached.
    MeasureContent();
    _scrollRect->ValueChanged.Add({this, &CampaignWorld::ScrollChanged});

    const Ref<Container> scope = _dependencies->DiContainer();
    // Final bosses have an archetype of their own and so a pool of their own. Code that looks for
    // tiles on screen, such as FindTile and ClearFocus, has to go through both pools.
    _campaignBattleTilePool = New<ComponentArchetypePool<CampaignBattleTile>>(
        scope, _campaignWorldBattleNodeArchetype, BATTLE_TILES_IN_ADVANCE);
    _campaignBossTilePool = New<ComponentArchetypePool<CampaignBattleTile>>(
        scope, _campaignWorldBossBattleNodeArchetype, BOSS_TILES_IN_ADVANCE);

    EngineUtil::SetActive(_selectedTileEffect, false);
    EngineUtil::SetActive(_bossSelectedTileEffect, false);

    const Ref<Transform> content = _scrollRect->Content();
    EngineUtil::SetParentAndResetTransform(_playerMarker->GetTransform(), content);
    _playerMarker->GetTransform()->SetAsFirstSibling();
    ShowPlayerMarker(false);

    for (MapFields& map : _mapFields) {
        for (MapPath* path : {&map.NormalPath, &map.HardPath}) {
            if (path->LockMarker) {
                EngineUtil::SetActive(path->LockMarker, false);
                _pathLockArchetype->Clone(path->LockMarker);
            }
        }
        // A path without nodes gets no lines, and DrawTrails takes a missing locked line as the
        // sign to skip that path. These copies serve the main trail; side branches get further
        // copies in DrawBranch.
        if (!map.NormalPath.Nodes.empty()) {
            map.NormalLockedLine = CloneLine(_normalLockedPathLine);
            map.NormalUnlockedLine = CloneLine(_normalUnlockedPathLine);
        }
        if (!map.HardPath.Nodes.empty()) {
            map.HardLockedLine = CloneLine(_hardLockedPathLine);
            map.HardUnlockedLine = CloneLine(_hardUnlockedPathLine);
        }
    }
    // The archetype and the template lines are hidden only after the loop has copied them.
    // DrawBranch still copies the lines later, from hidden templates, which is why CloneLine
    // activates each copy.
    EngineUtil::SetActive(_pathLockArchetype, false);
    for (const Ref<LineRenderer>& line :
         {_normalLockedPathLine, _normalUnlockedPathLine, _hardLockedPathLine, _hardUnlockedPathLine}) {
        EngineUtil::SetActive(line, false);
    }

    _backgroundRegistry = _dependencies->CreateNewSingleAssetRegistry();

    // One sequence serves both directions: HandleDispatchAction restarts it to zoom in and plays
    // it backwards to zoom out. Scale and both anchors run side by side over the same duration,
    // and on unscaled time, so a changed time scale does not slow the zoom.
    _zoomSequence = Tweens::Sequence(Weak{this})->Reusable()->Unscaled()->SetEase(Ease::InOutExpo);
    _zoomSequence
        ->Join(Tweens::Scale(_zoomTransform, Vector3(_finalScale.x, _finalScale.y, 1.0f), _zoomDuration))
        ->Join(Tweens::To(
            _zoomTransform, [](const RectTransform& rect) { return rect.AnchorMax(); },
            [](RectTransform& rect, Vector2 anchor) { rect.SetAnchorMax(anchor); }, _finalAnchorMax,
            _zoomDuration))
        ->Join(Tweens::To(
            _zoomTransform, [](const RectTransform& rect) { return rect.AnchorMin(); },
            [](RectTransform& rect, Vector2 anchor) { rect.SetAnchorMin(anchor); }, _finalAnchorMin,
            _zoomDuration));

    // The map has a camera of its own, drawn over the main camera's picture, so that the scene never hides
    // it.
    const Ref<SceneObject> cameraObject = SceneObject::Create("Map Camera");
    cameraObject->SetLayer(Layers::UI);
    cameraObject->GetTransform()->SetPosition(WORLD_CAMERA_POSITION);
    const Ref<Camera> worldCamera = cameraObject->AddComponent<Camera>();
    worldCamera->IsOverlay = true;
    worldCamera->ClearsColor = false;
    worldCamera->CullingMask = LayerMask::Of(Layers::UI);
    _canvas->SetWorldCamera(worldCamera);
    // This reads the camera back from the canvas, so it has to follow SetWorldCamera.
    StackOnMainCamera();
}

// Moves the map's camera from the stack of the former main camera to that of the present one. It
// runs in every tick, and the early return makes that cheap while the main camera stays the same.
// If there is no main camera for a while, the map's camera is stacked again once one appears.
void CampaignWorld::StackOnMainCamera() {
    const Ref<Camera> main = Camera::Main();
    if (main == _mainCameraData) {
        return;
    }
    const Ref<Camera> worldCamera = _canvas->WorldCamera();
    if (_mainCameraData) {
        Lists::Remove(_mainCameraData->Stack, worldCamera);
    }
    _mainCameraData = main;
    if (_mainCameraData && worldCamera) {
        _mainCameraData->Stack.push_back(worldCamera);
    }
}

// Copies a line beside its template, with a material of its own, and makes the copy visible. A
// null template gives a null copy, which ClearLine and AppendPoint accept.
Ref<LineRenderer> CampaignWorld::CloneLine(const Ref<LineRenderer>& line) {
    if (!line) {
        return nullptr;
    }
    const Ref<SceneObject> copy = line->GetSceneObject()->Clone(line->GetTransform()->Parent());
    copy->SetActive(true);
    const Ref<LineRenderer> renderer = copy->GetComponent<LineRenderer>();
    // A solid line drawn before the canvas, just behind its plane, lies beneath the tiles and in front of the
    // scene.
    renderer->SetSharedMaterial(New<Material>(Shader::UNLIT));
    renderer->SetSortingOrder(LINE_SORTING_ORDER);
    return renderer;
}

// Undoes Initialize, and tolerates parts that were never made, such as the pools or the sequence.
// Handlers are detached first, then pools, markers and reward tiles are let go, and the camera
// goes last.
void CampaignWorld::Shutdown() {
    if (_dependencies) {
        _dependencies->DispatchSystem()->Unregister(this);
    }
    _dependencies = nullptr;
    if (_zoomSequence) {
        _zoomSequence->Kill();
    }
    if (_backgroundRegistry) {
        _backgroundRegistry->Unload();
    }
    _scrollRect->ValueChanged.Clear();
    _worldInputCatcher->Clicked.Clear();
    for (const auto& pool : {_campaignBattleTilePool, _campaignBossTilePool}) {
        if (pool) {
            pool->Destroy();
        }
    }
    for (MapFields& map : _mapFields) {
        for (MapPath* path : {&map.NormalPath, &map.HardPath}) {
            for (auto& group : path->Nodes) {
                for (const Ref<CampaignBattleTileMarker>& marker : group.BattleTileMarkers) {
                    if (marker) {
                        marker->Shutdown();
                    }
                }
                if (group.RewardTile) {
                    group.RewardTile->Shutdown();
                }
            }
        }
        for (const Ref<CampaignRewardTile>& tile :
             {map.HardCampaignRewardTile, map.NormalCampaignRewardTile}) {
            if (tile) {
                tile->Shutdown();
            }
        }
    }
    // The camera is taken off the main camera's stack before it is destroyed, or that stack would
    // keep an entry for a destroyed camera.
    if (const Ref<Camera> worldCamera = _canvas->WorldCamera()) {
        if (_mainCameraData) {
            Lists::Remove(_mainCameraData->Stack, worldCamera);
        }
        worldCamera->GetSceneObject()->DestroyNow();
    }
    _mainCameraData = nullptr;
}

Ref<Camera> CampaignWorld::WorldCamera() const {
    return _canvas->WorldCamera();
}

// A tap beside the battles sends the same action as a tap on one, but with the invalid address,
// which stands for no battle.
void CampaignWorld::WorldClicked() {
    _dependencies->DispatchSystem()->Dispatch(DCampaignWorldBattleNodeAction{DCampaignAddress::s_invalid});
}

// --- Binding

void CampaignWorld::InitializeBattleTileMarker(const CampaignBattleTile::DModel& model,
                                               Gamedata::CampaignType campaignType,
                                               const DCampaignAddress& campaignAddress) {
    // Binds one battle to its place in the template. The map, node and battle indices are checked
    // in turn, and a mismatch between template and game data is logged and leaves the battle
    // without a marker instead of reading past a list.
    if (!IsValidIndex(_mapFields, campaignAddress.MapIndex)) {
        Engine::LogError(Format("The world template has no map {0} for campaign {1}",
                                campaignAddress.MapIndex, campaignAddress.CampaignId));
        return;
    }
    MapPath& path = PathOf(_mapFields[campaignAddress.MapIndex], campaignType);
    if (campaignAddress.NodeIndex < 0 || campaignAddress.NodeIndex >= static_cast<int>(path.Nodes.size())) {
        Engine::LogError(
            Format("We are missing a node in the world template for this campaign. This probably means that "
                   "the world "
                   "template is out of date. Address: {0} {1} {2}",
                   campaignAddress.CampaignId, campaignAddress.MapIndex, campaignAddress.NodeIndex));
        return;
    }
    const Ref<CampaignBattleTileMarker> marker =
        ElementOr(path.Nodes[campaignAddress.NodeIndex].BattleTileMarkers, campaignAddress.BattleIndex);
    if (!marker) {
        Engine::LogError(
            Format("The world template has no marker for battle {0}", campaignAddress.ToString()));
        return;
    }
    // The pool is chosen once, at binding, and both functions below capture it, so a tile goes
    // back to the pool it came from.
    const Ref<ComponentArchetypePool<CampaignBattleTile>> pool =
        model.IsFinalBoss ? _campaignBossTilePool : _campaignBattleTilePool;
    // The world owns the markers and the markers own these functions, so a strong reference to the
    // world here would form a cycle that keeps it alive. The pool does not refer back to the world
    // and is captured strongly.
    const Weak<CampaignWorld> world{this};
    marker->Initialize(
        campaignAddress, model,
        [world, pool] {
            const Ref<CampaignBattleTile> tile = pool->Spawn();
            if (const Ref<CampaignWorld> self = world.Lock()) {
                tile->SetStarTexture(self->_starTexture);
            }
            return tile;
        },
        [pool](const Ref<CampaignBattleTile>& tile) { pool->Despawn(tile); });
}

void CampaignWorld::CreateRewardNodeTile(const CampaignRewardTile::DModel& model,
                                         Gamedata::CampaignType campaignType, int32_t mapIndex) {
    // This overload places the reward of a whole map, at the path's own reward marker, while the
    // one with a node index places the reward of a single node. Both do nothing if the template
    // has no such place.
    if (!IsValidIndex(_mapFields, mapIndex)) {
        return;
    }
    MapFields& map = _mapFields[mapIndex];
    MapPath& path = PathOf(map, campaignType);
    if (!path.RewardMarker) {
        return;
    }
    const Ref<CampaignRewardTile> tile = CreateRewardTile(model, path.RewardMarker);
    (campaignType == Gamedata::CampaignType::Normal ? map.NormalCampaignRewardTile
                                                    : map.HardCampaignRewardTile) = tile;
}

void CampaignWorld::CreateRewardNodeTile(const CampaignRewardTile::DModel& model,
                                         Gamedata::CampaignType campaignType, int32_t mapIndex,
                                         int32_t nodeIndex) {
    if (!IsValidIndex(_mapFields, mapIndex)) {
        return;
    }
    MapPath& path = PathOf(_mapFields[mapIndex], campaignType);
    if (!IsValidIndex(path.Nodes, nodeIndex) || !path.Nodes[nodeIndex].RewardMarker) {
        return;
    }
    auto& group = path.Nodes[nodeIndex];
    // The tile is kept in its node group, where RewardTiles and Shutdown find it.
    group.RewardTile = CreateRewardTile(model, group.RewardMarker);
}

// Collects the tiles that exist, map by map: first those of the nodes, normal path before hard,
// then those of the map as a whole. Places without a tile are left out, so an entry is never null.
std::vector<Ref<CampaignRewardTile>> CampaignWorld::RewardTiles() const {
    std::vector<Ref<CampaignRewardTile>> tiles;
    for (const MapFields& map : _mapFields) {
        for (const MapPath* path : {&map.NormalPath, &map.HardPath}) {
            for (const auto& group : path->Nodes) {
                if (group.RewardTile) {
                    tiles.push_back(group.RewardTile);
                }
            }
        }
        for (const Ref<CampaignRewardTile>& tile :
             {map.NormalCampaignRewardTile, map.HardCampaignRewardTile}) {
            if (tile) {
                tiles.push_back(tile);
            }
        }
    }
    return tiles;
}

// The tile is cloned under its marker and so scrolls with it. Initialize has to precede SetData,
// which needs the asset registry.
Ref<CampaignRewardTile> CampaignWorld::CreateRewardTile(const CampaignRewardTile::DModel& model,
                                                        const Ref<CampaignBattleTileMarker>& marker) {
    const Ref<SceneObject> copy = _campaignWorldRewardNodeArchetype->GetSceneObject()->Clone(
        marker->GetTransform(), _dependencies->DiContainer().Get());
    copy->SetActive(true);
    const Ref<CampaignRewardTile> tile = copy->GetComponent<CampaignRewardTile>();
    tile->Initialize(_dependencies);
    tile->SetData(model);
    // DrawBranch reads this flag to choose the line that leads to the reward. The reward tiles
    // should therefore be made before the trails are drawn, as a flag changed later shows only at
    // the next drawing.
    marker->SetUnlocked(model.Claimable() || model.Claimed());
    return tile;
}

// --- Lines and lock badges

void CampaignWorld::SetFurthestUnlockedNode(const Gamedata::Campaign* campaign,
                                            const DCampaignUnlockStatus& unlockStatus) {
    if (campaign == nullptr) {
        return;
    }
    // The flags come first, because DrawTrails picks the open or the locked line by them. The
    // status is stored as well, so that TickUpdate can set the same flags again after a change of
    // layout.
    FlagMarkers(unlockStatus);
    if (campaign->CampaignType() == Gamedata::CampaignType::Normal ||
        campaign->CampaignType() == Gamedata::CampaignType::Hard) {
        _trailStatuses[campaign->CampaignType() == Gamedata::CampaignType::Hard ? 1 : 0] = unlockStatus;
    }
    DrawTrails(campaign->CampaignType());
    ShowLockBadges(*campaign, unlockStatus);
}

// Marks where paths start and which nodes are open, on both paths of each map. Only the first
// battle marker of a node is flagged here. The flags are shared by the normal and the hard
// campaign, so they reflect the status passed last.
void CampaignWorld::FlagMarkers(const DCampaignUnlockStatus& unlockStatus) {
    for (MapFields& map : _mapFields) {
        for (MapPath* path : {&map.NormalPath, &map.HardPath}) {
            if (path->StartsAt) {
                // A path's start counts as an endpoint, so the trail of the map before it ends
                // there and does not run on through the next map.
                path->StartsAt->SetEndpoint(true);
            }
        }
        for (MapPath* path : {&map.NormalPath, &map.HardPath}) {
            for (auto& group : path->Nodes) {
                const Ref<CampaignBattleTileMarker> first = ElementOr(group.BattleTileMarkers, 0);
                if (!first) {
                    continue;
                }
                const DCampaignAddress& address = first->CampaignAddress();
                // Earlier maps are open as a whole, the furthest one up to its furthest node. With
                // map 1 and node 3 as the furthest, nodes 0/9 and 1/3 are open, while 1/4 and 2/0
                // are locked.
                first->SetUnlocked(address.MapIndex < unlockStatus.FurthestUnlockedMapIndex ||
                                   (address.MapIndex == unlockStatus.FurthestUnlockedMapIndex &&
                                    address.NodeIndex <= unlockStatus.FurthestUnlockedNodeIndex));
            }
        }
    }
}

// Redraws the trails of one campaign type on all maps. The type is remembered once, so that
// TickUpdate knows which trails to draw again when the layout moves.
void CampaignWorld::DrawTrails(Gamedata::CampaignType type) {
    if (std::ranges::find(_trailTypes, type) == _trailTypes.end()) {
        _trailTypes.push_back(type);
    }
    std::vector<Ref<LineRenderer>>& branches = _branchLines[type == Gamedata::CampaignType::Hard ? 1 : 0];
    // The number of branches can differ between drawings, so the old copies are destroyed and made
    // anew, whereas the main lines are only emptied and refilled. Normal and hard branches are
    // kept apart, so one redraw does not remove the other's.
    for (const Ref<LineRenderer>& line : branches) {
        if (line) {
            line->GetSceneObject()->Destroy();
        }
    }
    branches.clear();
    for (MapFields& map : _mapFields) {
        if (type == Gamedata::CampaignType::Normal && map.NormalLockedLine) {
            DrawTrail(map, false);
        } else if (type == Gamedata::CampaignType::Hard && map.HardLockedLine) {
            DrawTrail(map, true);
        }
    }
}

void CampaignWorld::DrawTrail(MapFields& map, bool hard) {
    const Ref<LineRenderer> locked = hard ? map.HardLockedLine : map.NormalLockedLine;
    const Ref<LineRenderer> unlocked = hard ? map.HardUnlockedLine : map.NormalUnlockedLine;
    ClearLine(locked);
    ClearLine(unlocked);
    const MapPath& path = hard ? map.HardPath : map.NormalPath;
    // A path without a start marker gets no main trail, but its branches are still drawn below.
    if (path.StartsAt) {
        DrawPath(path.StartsAt, locked, unlocked, hard);
    }
    // Each trail draws the branches of its own path, in its own style.
    for (const auto& group : path.Nodes) {
        // A side branch needs at least two battles; a node with one battle is a mere point on the
        // main trail.
        if (group.BattleTileMarkers.size() >= 2) {
            DrawBranch(group, hard);
        }
    }
}

// Follows the markers' links from the start and gives each marker to the open or the locked line
// by its flag. It stops at a missing link or at an endpoint, and MAX_STEPS ends the walk if the
// links form a loop without one.
void CampaignWorld::DrawPath(const Ref<CampaignBattleTileMarker>& start, const Ref<LineRenderer>& locked,
                             const Ref<LineRenderer>& unlocked, bool hard) {
    constexpr int MAX_STEPS = 1000;
    Ref<CampaignBattleTileMarker> marker = start;
    for (int step = 0; marker && step < MAX_STEPS; ++step) {
        const Ref<LineRenderer>& line = marker->IsUnlocked() ? unlocked : locked;
        AppendPoint(line, marker);
        const Ref<CampaignBattleTileMarker> next = hard ? marker->NextHardNode() : marker->NextNormalNode();
        if (!next) {
            return;
        }
        // The line in use is carried on to the next marker where the state changes, or a gap would
        // show between the two lines. For A and B open, C locked and D a locked endpoint, the open
        // line gets A, B, C and the locked one C, D.
        if (next->IsUnlocked() != marker->IsUnlocked() || next->IsEndpoint()) {
            AppendPoint(line, next);
        }
        // The endpoint was added above as the last point. The start is an endpoint too, but it is
        // not tested, as only the next marker is.
        if (next->IsEndpoint()) {
            return;
        }
        marker = next;
    }
}

// Draws the battles of one node as a line of their own, in the order of the list, followed by the
// node's reward. The copies are recorded in _branchLines at once, which is where DrawTrails finds
// them for removal.
void CampaignWorld::DrawBranch(const MapPath::NodeGroup& group, bool hard) {
    const Ref<LineRenderer> locked = CloneLine(hard ? _hardLockedPathLine : _normalLockedPathLine);
    const Ref<LineRenderer> unlocked = CloneLine(hard ? _hardUnlockedPathLine : _normalUnlockedPathLine);
    _branchLines[hard ? 1 : 0].push_back(locked);
    _branchLines[hard ? 1 : 0].push_back(unlocked);
    ClearLine(locked);
    ClearLine(unlocked);
    Ref<CampaignBattleTileMarker> previous;
    for (const Ref<CampaignBattleTileMarker>& marker : group.BattleTileMarkers) {
        if (!marker) {
            continue;
        }
        // As in DrawPath, the open line reaches up to the first locked marker. With A open and B
        // and C locked, the open line holds A, B and the locked one B, C.
        if (previous && !marker->IsUnlocked() && previous->IsUnlocked()) {
            AppendPoint(unlocked, marker);
        }
        AppendPoint(marker->IsUnlocked() ? unlocked : locked, marker);
        previous = marker;
    }
    // The reward's flag comes from CreateRewardTile and not from FlagMarkers: it is open once the
    // reward can be claimed or has been.
    if (const Ref<CampaignBattleTileMarker>& reward = group.RewardMarker) {
        if (!reward->IsUnlocked() && previous && previous->IsUnlocked()) {
            AppendPoint(unlocked, reward);
        }
        AppendPoint(reward->IsUnlocked() ? unlocked : locked, reward);
    }
}

void CampaignWorld::ShowLockBadges(const Gamedata::Campaign& campaign, const DCampaignUnlockStatus& status) {
    // The template may hold more maps than the campaign has data for. Such a map has no text key,
    // so its badge stays hidden as Initialize left it.
    const auto maps = List(campaign.Maps());
    for (int index = 0; index < static_cast<int>(_mapFields.size()); ++index) {
        const Gamedata::CampaignMap* map = index < static_cast<int>(maps.size()) ? maps[index] : nullptr;
        const std::string_view key = map != nullptr ? Str(map->LockedTextKey()) : std::string_view{};
        const Gamedata::CampaignType type = campaign.CampaignType();
        if (type != Gamedata::CampaignType::Normal && type != Gamedata::CampaignType::Hard) {
            continue;
        }
        const MapPath& path = PathOf(_mapFields[index], type);
        if (!path.LockMarker || key.empty()) {
            continue;
        }
        // A map is locked as a whole when it lies beyond the furthest one: with map 1 as the
        // furthest, map 2 shows its badge and map 1 does not. The label is looked up among
        // inactive objects too, since an unlocked map's badge has just been hidden.
        const bool locked = status.FurthestUnlockedMapIndex < index;
        EngineUtil::SetActive(path.LockMarker, locked);
        if (const Ref<Label> label =
                path.LockMarker->GetComponentInChildren<Label>(Search::IncludeInactive)) {
            label->SetText(_dependencies->LocManager()->Localize(key));
        }
    }
}

// --- Ticks and scrolling

void CampaignWorld::MeasureContent() {
    const Ref<RectTransform> canvasRect = _canvas->GetComponent<RectTransform>();
    _measuredCanvasWidth = canvasRect ? canvasRect->GetRect().width : 0.0f;
    _measuredCanvasHeight = canvasRect ? canvasRect->GetRect().height : 0.0f;
    // A map narrower than the window would stand at its left edge with bare ground beside it: it grows to
    // the window, and a map whose places hang from its middle stands in the window's middle.
    const Ref<RectTransform> content = _scrollRect->Content();
    // The width as drawn in the template is taken only once, because the content is widened below
    // and a later reading would mistake that for the original.
    if (_drawnContentWidth <= 0.0f) {
        _drawnContentWidth = content->GetRect().width;
    }
    // For content drawn 1200 wide, a canvas of 1600 widens it to 1600, and a canvas of 1000 later
    // brings it back to 1200. Differences within the tolerance are left alone.
    if (const float width = std::max(_drawnContentWidth, _measuredCanvasWidth);
        std::abs(content->GetRect().width - width) > EDGE_TOLERANCE) {
        content->SetWidth(width);
    }
    // This is how far the content can scroll, not how wide it is: 1200 on a canvas of 1000 leaves
    // 200. It is zero when the content just fills the canvas, so code that divides by it checks
    // for that first.
    _scrollRectContentWidth = content->GetRect().width - _measuredCanvasWidth;
    _nodeSelectPositionOffset = 0.25f * _measuredCanvasWidth;
}

// The order of the steps matters: canvas sizes first, then what is converted with them, then the
// scroll, and the markers last, so that they lend and return tiles for the new scroll position.
void CampaignWorld::TickUpdate() {
    // The canvas is laid out after the map has loaded, and again when the screen changes its shape: also when
    // only its height changes, as from 4:3 to 16:9, which moves the markers that stand on its bottom.
    if (const Ref<RectTransform> canvasRect = _canvas->GetComponent<RectTransform>();
        canvasRect && (canvasRect->GetRect().width != _measuredCanvasWidth ||
                       canvasRect->GetRect().height != _measuredCanvasHeight)) {
        // The measured sizes are updated here, so the branch does not run again until the canvas
        // next changes.
        MeasureContent();
        // The markers have moved with the new layout; the lines and the player marker follow them. Both
        // paths' flags hold the status set last, the hard twin's: each trail is drawn again from the status
        // it was drawn from, or the normal road's open line would take the hard one's locked style.
        for (const Gamedata::CampaignType type : std::vector(_trailTypes)) {
            // The loop runs over a copy because DrawTrails may append to _trailTypes. Each type's
            // flags are set directly before its own drawing, as both types share them.
            if (const auto& status = _trailStatuses[type == Gamedata::CampaignType::Hard ? 1 : 0]) {
                FlagMarkers(*status);
            }
            DrawTrails(type);
        }
        // The flag's place was computed from its marker's former position, so it is computed again
        // from the new one.
        PlacePlayerMarkerAgain();
    }
    // Once the canvas has its new layout, for the screen's one.
    UpdateClearSpan();
    // The camera of the screen's scene may take over as the main camera after the map has loaded.
    StackOnMainCamera();
    if (_autoScrollNormalizedPos) {
        const float position = _scrollRect->HorizontalNormalizedPosition();
        if (std::abs(position - *_autoScrollNormalizedPos) < AUTO_SCROLL_DONE) {
            _autoScrollNormalizedPos.reset();
        } else {
            // Each frame covers a share of what is left, so the scroll slows as it nears its
            // target. At a rate of 5, a frame of 0.02 s covers a tenth of the gap. The clamp makes
            // a very long frame land on the target and not beyond it.
            const float factor = std::clamp(Chronos::DeltaTimeS() * _maxNormalizedAutoScrollPerS, 0.0f, 1.0f);
            _scrollRect->SetHorizontalNormalizedPosition(position +
                                                         (*_autoScrollNormalizedPos - position) * factor);
        }
    }
    TickMarkers();
}

// Lets each marker take or return its tile for the present scroll position. SnapTo calls this too,
// to have the tiles there at once and not only at the next tick.
void CampaignWorld::TickMarkers() {
    for (MapFields& map : _mapFields) {
        ForEachMarker(map.NormalPath,
                      [](const Ref<CampaignBattleTileMarker>& marker) { marker->TickUpdate(); });
        ForEachMarker(map.HardPath,
                      [](const Ref<CampaignBattleTileMarker>& marker) { marker->TickUpdate(); });
    }
}

// Converts a marker's place into a normalized scroll from 0 to 1. A map that cannot scroll gives
// 0, which also avoids a division by zero.
float CampaignWorld::ScrollTarget(const CampaignBattleTileMarker& marker, bool center) const {
    if (_scrollRectContentWidth <= 0.0f) {
        return 0.0f;
    }
    // With a clear span known, the battle is framed between the panels; without one, the fixed
    // offset below has to do.
    if (center && _clearSpan) {
        return FramingScroll(marker, _clearSpan->first, _clearSpan->second) / _scrollRectContentWidth;
    }
    // For a tile whose left edge is at 1200, on a canvas of 1000 with a scroll range of 3000,
    // centring gives (1200 - 250) / 3000, about 0.32, and the margin for a first node gives (1200
    // - 200) / 3000, about 0.33.
    float target = marker.GetLocalPositionWithinContent();
    if (center) {
        target -= _nodeSelectPositionOffset;
    } else {
        // At the very left edge, a map's first node would show its sign and name cut by the screen.
        target -= FIRST_NODE_MARGIN_SHARE * _measuredCanvasWidth;
    }
    return _scrollRectContentWidth > 0.0f ? std::clamp(target / _scrollRectContentWidth, 0.0f, 1.0f) : 0.0f;
}

// Finds the scroll, in content units, that puts the marker near the middle of the span from left
// to right, keeps it whole there and cuts as few other tiles as possible at the covering panels.
// The caller divides the result by the scroll range, which has to be above zero.
float CampaignWorld::FramingScroll(const CampaignBattleTileMarker& marker, float left, float right) const {
    // The zoom scales the whole map about its pivot, so a point of the content at x stands, for a scroll of
    // `scroll`, at pivot + scale × (x − scroll − pivot) on the canvas.
    const float scale = _isZoomedIn ? _finalScale.x : 1.0f;
    const float pivot = _zoomTransform ? _zoomTransform->Pivot().x * _measuredCanvasWidth : 0.0f;
    // This solves the formula above for the scroll. With a pivot of 500, a scale of 2, a content
    // point at 1300 and a wanted canvas place of 700, it gives 1300 - 500 - 100 = 700.
    const auto scrollPlacing = [&](float content, float canvas) {
        return content - pivot - (canvas - pivot) / scale;
    };
    const float middle = marker.GetLocalPositionWithinContent() + CampaignBattleTileMarker::TILE_WIDTH / 2.0f;
    Reach reach = ReachOfMarker(marker);
    // The player's flag, where it stands beside the chosen battle, is framed whole with it.
    if (_playerMarker && _playerMarker->Alpha() > 0.0f && _playerMarkerAddress &&
        *_playerMarkerAddress == marker.CampaignAddress()) {
        const float beside =
            _playerMarker->GetTransform()->LocalPosition().x - marker.GetTransform()->LocalPosition().x;
        // The flag's reach is shifted to count from the battle's middle. A flag standing 60 to the
        // right with a reach of 40 each way needs 100 to the right and, at -20, nothing more to
        // the left.
        const Reach flag = ReachOf(_playerMarker);
        reach.Left = std::max(reach.Left, flag.Left - beside);
        reach.Right = std::max(reach.Right, beside + flag.Right);
    }
    const float ideal =
        std::clamp(scrollPlacing(middle, (left + right) / 2.0f), 0.0f, _scrollRectContentWidth);
    // The scrolls that keep the chosen tile whole in the span, its name's plate included; none where the span
    // is narrower than it.
    const float lowest = std::max(scrollPlacing(middle, right - reach.Right * scale), 0.0f);
    // At scale 1, with the middle at 1000, a span from 100 to 700 and a reach of 80 each way, the
    // scroll may lie between 380 and 820, and the ideal one is 600. Both ends are also held within
    // the content's scroll range.
    const float highest = std::min(scrollPlacing(middle, left + reach.Left * scale), _scrollRectContentWidth);
    if (lowest > highest) {
        return ideal;
    }
    // A tile that stands in part under a panel that the screen lays over the map shows cut off by it: across
    // its side, as beside a battle's details, or across its top or its bottom, as a bonus's pill above a tile
    // hidden under it or a node's name below the details. What the zoomed map's mask hides shows nowhere.
    const std::vector<TileSpan> tiles = TileSpans();
    // At scale 1 the mask is the canvas itself. At 0.8, with the pivot in the middle of a canvas
    // of 1000, it runs from 100 to 900.
    const float maskLeft = pivot + scale * (0.0f - pivot);
    const float maskRight = pivot + scale * (_measuredCanvasWidth - pivot);
    const float maskBottom = CanvasY(0.0f);
    const float maskTop = CanvasY(_measuredCanvasHeight);
    // Counts the meetings of a tile and a panel that leave the tile partly visible. A tile wholly
    // under a panel or wholly clear of it does not count, while one cut by two panels counts
    // twice.
    const auto cuts = [&](float scroll) {
        int count = 0;
        for (const TileSpan& tile : tiles) {
            const float x = pivot + scale * (tile.X - scroll - pivot);
            // The tile is first trimmed to the mask, so a part that the mask hides anyway cannot
            // count as cut by a panel.
            const Rect shown = Rect::FromMinMax({std::max(x - tile.Left * scale, maskLeft),
                                                 std::max(CanvasY(tile.Y - tile.Below), maskBottom)},
                                                {std::min(x + tile.Right * scale, maskRight),
                                                 std::min(CanvasY(tile.Y + tile.Above), maskTop)});
            for (const Rect& panel : _coveringPanels) {
                const bool meets =
                    shown.x < panel.XMax() - EDGE_TOLERANCE && shown.XMax() > panel.x + EDGE_TOLERANCE &&
                    shown.y < panel.YMax() - EDGE_TOLERANCE && shown.YMax() > panel.y + EDGE_TOLERANCE;
                const bool isWithin =
                    shown.x >= panel.x - EDGE_TOLERANCE && shown.XMax() <= panel.XMax() + EDGE_TOLERANCE &&
                    shown.y >= panel.y - EDGE_TOLERANCE && shown.YMax() <= panel.YMax() + EDGE_TOLERANCE;
                if (meets && !isWithin) {
                    ++count;
                }
            }
        }
        return count;
    };
    // Out from the middle, the first scroll that cuts nothing, else the nearest that cuts the fewest.
    const float start = std::clamp(ideal, lowest, highest);
    float best = start;
    int fewest = cuts(best);
    // The search widens by 4 units at a time on both sides, as in 600, 596, 604, 592, 608, and
    // ends at the first scroll without a cut. Only a strictly lower count replaces the best, so
    // among equals the one nearer the start wins. The bound is the whole range, because the start
    // may lie at one of its ends.
    for (float step = FRAMING_STEP; fewest > 0 && step <= highest - lowest; step += FRAMING_STEP) {
        for (const float scroll : {start - step, start + step}) {
            if (scroll < lowest || scroll > highest) {
                continue;
            }
            if (const int count = cuts(scroll); count < fewest) {
                best = scroll;
                fewest = count;
            }
        }
    }
    return best;
}

// Measures how far a component and its graphics extend to each side of its pivot, in its own
// space. Where there is no rectangle to measure, half a tile's width, 76, is taken for each side.
CampaignWorld::Reach CampaignWorld::ReachOf(const Ref<Component>& component) {
    const Ref<RectTransform> root = component ? Cast<RectTransform>(component->GetTransform()) : nullptr;
    if (!root) {
        const float half = CampaignBattleTileMarker::TILE_WIDTH / 2.0f;
        return {half, half, half, half};
    }
    // The rectangle is given relative to the pivot, so its minimum is negated to become a
    // distance: from -76 to 76 gives 76 on both sides.
    Reach reach{-root->GetRect().x, root->GetRect().XMax(), -root->GetRect().y, root->GetRect().YMax()};
    // Labels and badges can stick out past the root, so each graphic's four corners are brought
    // into the root's space and widen the reach. Inactive graphics count too, which leaves room
    // for parts that are switched on later.
    for (const Ref<Graphic>& graphic :
         root->GetSceneObject()->GetComponentsInChildren<Graphic>(Search::IncludeInactive)) {
        const Ref<RectTransform> part = graphic->GetRectTransform();
        const Rect bounds = part->GetRect();
        for (const Vector2 corner : {bounds.Min(), bounds.Max(), Vector2(bounds.x, bounds.YMax()),
                                     Vector2(bounds.XMax(), bounds.y)}) {
            const Vector3 at =
                root->InverseTransformPoint(part->TransformPoint(Vector3(corner.x, corner.y, 0.0f)));
            reach.Left = std::max(reach.Left, -at.x);
            reach.Right = std::max(reach.Right, at.x);
            reach.Below = std::max(reach.Below, -at.y);
            reach.Above = std::max(reach.Above, at.y);
        }
    }
    return reach;
}

// The archetype is measured and not the tile on screen, because a marker out of view has no tile
// to measure.
CampaignWorld::Reach CampaignWorld::ReachOfMarker(const CampaignBattleTileMarker& marker) const {
    return ReachOf(marker.IsBoss() ? _campaignWorldBossBattleNodeArchetype
                                   : _campaignWorldBattleNodeArchetype);
}

// Lists the tiles, rewards, visible lock badges and the player's flag, each with its place and
// reach. Battle and reward markers count whether or not a tile stands on them now, as framing
// weighs scrolls that would bring others into view.
std::vector<CampaignWorld::TileSpan> CampaignWorld::TileSpans() const {
    std::vector<TileSpan> spans;
    const Ref<RectTransform> content = _scrollRect->Content();
    // Heights are counted from the content's bottom edge: with that edge at -300, a marker at -100
    // stands at a height of 200.
    const float bottom = content ? content->GetRect().y : 0.0f;
    const auto add = [&](const Ref<Transform>& at, const Reach& reach) {
        const Vector3 place = at->LocalPosition();
        spans.push_back({place.x, reach.Left, reach.Right, place.y - bottom, reach.Below, reach.Above});
    };
    const Reach rewardReach = ReachOf(_campaignWorldRewardNodeArchetype);
    const auto addReward = [&](const Ref<CampaignBattleTileMarker>& marker) {
        if (marker) {
            add(marker->GetTransform(), rewardReach);
        }
    };
    for (const MapFields& map : _mapFields) {
        for (const MapPath* path : {&map.NormalPath, &map.HardPath}) {
            addReward(path->RewardMarker);
            // A badge that is not shown cannot be cut, so only one active in the hierarchy counts.
            if (path->LockMarker && path->LockMarker->GetSceneObject()->IsActiveInHierarchy()) {
                add(path->LockMarker, ReachOf(path->LockMarker));
            }
            for (const MapPath::NodeGroup& group : path->Nodes) {
                addReward(group.RewardMarker);
                for (const Ref<CampaignBattleTileMarker>& marker : group.BattleTileMarkers) {
                    if (marker) {
                        add(marker->GetTransform(), ReachOfMarker(*marker));
                    }
                }
            }
        }
    }
    // The player's flag stands beside its battle, past the battle's own reach.
    if (_playerMarker && _playerMarker->Alpha() > 0.0f &&
        _playerMarker->GetTransform()->Parent() == (content ? content->GetTransform() : nullptr)) {
        add(_playerMarker->GetTransform(), ReachOf(_playerMarker));
    }
    return spans;
}

// Gives the height on the canvas for a height above the content's bottom, as it will be once the
// zoom has run its course. Without the zoom, the two are the same.
float CampaignWorld::CanvasY(float y) const {
    if (!_isZoomedIn || !_zoomTransform) {
        return y;
    }
    // The zoom moves its rectangle to its final anchors and scales it about its pivot.
    const float from = _finalAnchorMin.y * _measuredCanvasHeight;
    // On a canvas 1000 high, with anchors from 0.2 to 1, a pivot of 0.5 and a scale of 0.5, the
    // rectangle starts at 200, is 800 high and has its pivot at 600. The bottom, y = 0, then
    // stands at 400 and y = 800 stands at 800.
    const float height = (_finalAnchorMax.y - _finalAnchorMin.y) * _measuredCanvasHeight;
    const float pivot = from + _zoomTransform->Pivot().y * height;
    return pivot + _finalScale.y * (from + y - pivot);
}

// Only stores the rectangles, in screen units. UpdateClearSpan converts them at the next tick,
// when the canvas has been measured, and the same goes for SetClearSpan.
void CampaignWorld::SetCoveringPanels(std::vector<Rect> screenRects) {
    _coveringScreenRects = std::move(screenRects);
}

void CampaignWorld::SetClearSpan(std::optional<std::pair<float, float>> screenSpan) {
    _clearScreenSpan = screenSpan;
}

// Converts the clear span and the panels from screen to canvas units, and frames the battle again
// only if they have really changed. Points that cannot be converted drop their span or panel.
void CampaignWorld::UpdateClearSpan() {
    std::optional<std::pair<float, float>> span;
    const Ref<RectTransform> canvasRect = _canvas->GetComponent<RectTransform>();
    if (_clearScreenSpan && canvasRect) {
        const auto fromLeft = [&](float x) -> std::optional<float> {
            const std::optional<Vector2> local = canvasRect->ScreenToLocal({x, Screen::Size().y / 2.0f});
            // Local points count from the canvas's pivot, whereas framing counts from its left
            // edge: with the rectangle starting at -500, a local -300 becomes 200.
            return local ? std::optional(local->x - canvasRect->GetRect().x) : std::nullopt;
        };
        const std::optional<float> left = fromLeft(_clearScreenSpan->first);
        const std::optional<float> right = fromLeft(_clearScreenSpan->second);
        if (left && right && *right > *left) {
            // Trimmed to the canvas, so that a span reaching past the screen does not shift the
            // middle at which the battle is framed.
            span = {std::max(*left, 0.0f), std::min(*right, _measuredCanvasWidth)};
        }
    }
    std::vector<Rect> panels;
    for (const Rect& screenRect : _coveringScreenRects) {
        const std::optional<Vector2> low =
            canvasRect ? canvasRect->ScreenToLocal(screenRect.Min()) : std::nullopt;
        const std::optional<Vector2> high =
            canvasRect ? canvasRect->ScreenToLocal(screenRect.Max()) : std::nullopt;
        if (low && high) {
            const Vector2 origin = canvasRect->GetRect().Min();
            panels.push_back(Rect::FromMinMax(*low - origin, *high - origin));
        }
    }
    // The conversion runs in each tick, so tiny shifts have to be ignored, or the scroll would be
    // aimed anew again and again.
    const auto differs = [](float one, float other) { return std::abs(one - other) > EDGE_TOLERANCE; };
    const auto rectsDiffer = [&](const Rect& one, const Rect& other) {
        return differs(one.x, other.x) || differs(one.y, other.y) || differs(one.XMax(), other.XMax()) ||
               differs(one.YMax(), other.YMax());
    };
    const bool spanDiffers =
        span.has_value() != _clearSpan.has_value() ||
        (span && (differs(span->first, _clearSpan->first) || differs(span->second, _clearSpan->second)));
    const bool panelsDiffer =
        panels.size() != _coveringPanels.size() ||
        !std::ranges::equal(panels, _coveringPanels,
                            [&](const Rect& one, const Rect& other) { return !rectsDiffer(one, other); });
    // The old values are kept when nothing differs by more than the tolerance, so slow drift adds
    // up against them and is noticed in the end.
    if (spanDiffers || panelsDiffer) {
        _clearSpan = span;
        _coveringPanels = std::move(panels);
        Reframe();
    }
}

// Aims the scroll anew at the chosen battle after the span, the panels or the zoom has changed.
// Once the player drags the map, _framedMarker is null and this does nothing, so the map is not
// pulled back.
void CampaignWorld::Reframe() {
    if (_framedMarker) {
        _autoScrollNormalizedPos = ScrollTarget(*_framedMarker, true);
    }
}

void CampaignWorld::ScrollToAddress(const DCampaignAddress& campaignAddress, bool centerOnScreen) {
    for (const MapFields& map : _mapFields) {
        if (const Ref<CampaignBattleTileMarker> marker = FindMarker(map, campaignAddress)) {
            // A scroll asked for takes over from the framing of the battle chosen, unless it centres that
            // one.
            if (marker != _framedMarker || !centerOnScreen) {
                _framedMarker = nullptr;
            }
            // Only the target is set here; TickUpdate moves the scroll towards it.
            _autoScrollNormalizedPos = ScrollTarget(*marker, centerOnScreen);
            return;
        }
    }
}

// Jumps without easing and lets the markers take their tiles at once, so that the caller can look
// up a tile right after. Dropping the automatic target keeps the next tick from easing away again.
void CampaignWorld::SnapTo(const CampaignBattleTileMarker& marker) {
    _scrollRect->SetHorizontalNormalizedPosition(ScrollTarget(marker, true));
    TickMarkers();
    _autoScrollNormalizedPos.reset();
}

// Moves the backdrop's camera along with the scroll and reports which map is nearest. While an
// automatic scroll runs, the camera still moves but no map is reported, so the maps passed on the
// way are not announced.
void CampaignWorld::ScrollChanged(Vector2 position) {
    if (_backdropCameraDolly && _backdropCameraDolly->VirtualCamera) {
        const Ref<Transform> camera = _backdropCameraDolly->VirtualCamera->GetTransform();
        Vector3 local = camera->LocalPosition();
        // Only x follows the scroll; the camera's other coordinates stay as they are. With places
        // at -10 and 30, a scroll of 0.25 puts it at 0.
        local.x =
            std::lerp(_backdropCameraDolly->MinPosition.x, _backdropCameraDolly->MaxPosition.x, position.x);
        camera->SetLocalPosition(local);
    }
    if (_autoScrollNormalizedPos) {
        // A new touch or a held left button means that the player has taken hold of the map. That
        // ends the automatic scroll and the framing, and the nearest map is then reported again.
        const bool touchBegan = Input::TouchCount() > 0 && Input::GetTouch(0).Phase == TouchPhase::Began;
        if (!touchBegan && !Input::IsHeld(MouseButton::Left)) {
            return;
        }
        _autoScrollNormalizedPos.reset();
        _framedMarker = nullptr;
    }
    if (_scrollRectContentWidth <= 0.0f) {
        return;
    }
    float best = std::numeric_limits<float>::max();
    int index = 0;
    const auto distance = [&](const CampaignBattleTileMarker& marker) {
        return std::abs(position.x - marker.GetLocalPositionWithinContent() / _scrollRectContentWidth);
    };
    // Each map is represented by the first battle of its normal path, and the nearest one wins. On
    // a tie the earlier map stays, as only a smaller distance replaces it.
    for (int mapIndex = 0; mapIndex < static_cast<int>(_mapFields.size()); ++mapIndex) {
        const MapPath& path = _mapFields[mapIndex].NormalPath;
        const Ref<CampaignBattleTileMarker> first =
            path.Nodes.empty() ? nullptr : ElementOr(path.Nodes.front().BattleTileMarkers, 0);
        if (first && distance(*first) < best) {
            best = distance(*first);
            index = mapIndex;
        }
    }
    // The last map's hard path counts as one more stop after the maps: with five maps, numbered 0
    // to 4, it is reported as 5.
    if (!_mapFields.empty()) {
        const MapPath& hard = _mapFields.back().HardPath;
        const Ref<CampaignBattleTileMarker> first =
            hard.Nodes.empty() ? nullptr : ElementOr(hard.Nodes.front().BattleTileMarkers, 0);
        if (first && distance(*first) < best) {
            index = static_cast<int>(_mapFields.size());
        }
    }
    _dependencies->DispatchSystem()->Dispatch(DCampaignWorldMapScroll{index});
}

// --- Selection and the player marker

void CampaignWorld::ShowPlayerMarker(bool show) {
    // The flag is hidden by its alpha and stays active. Framing reads that alpha to decide whether
    // the flag needs room, so hiding it in another way would leave its space reserved.
    EngineUtil::SetColorAlpha(_playerMarker, show ? 1.0f : 0.0f);
}

// Puts the flag and both selection effects at a battle, with the flag lowered. The effects are
// only placed; FocusOnBattleNode switches them on. An unknown battle hides the flag and forgets
// its address.
void CampaignWorld::SetPlayerMarkerOnTile(const DCampaignAddress& address) {
    const Ref<CampaignBattleTileMarker> marker = IsValidIndex(_mapFields, address.MapIndex)
                                                     ? FindMarker(_mapFields[address.MapIndex], address)
                                                     : nullptr;
    if (!marker) {
        _playerMarkerAddress.reset();
        ShowPlayerMarker(false);
        return;
    }
    _playerMarkerAddress = address;
    _isPlayerMarkerRaised = false;
    const Vector3 position = marker->GetTransform()->Position();
    for (const Ref<SceneObject>& effect : {_selectedTileEffect, _bossSelectedTileEffect}) {
        if (effect) {
            effect->GetTransform()->SetPosition(position);
        }
    }
    const Ref<Transform> playerMarker = _playerMarker->GetTransform();
    playerMarker->SetPosition(position);
    // The marker's world position is copied first and the offset is then added in the parent's
    // space, so the offset is in content units.
    playerMarker->SetLocalPosition(playerMarker->LocalPosition() + _playerMarkerOffset);
    // The resting place is stored apart, so that raising starts from it each time and offsets do
    // not pile up.
    _playerMarkerLocalPos = playerMarker->LocalPosition();
    ShowPlayerMarker(true);
}

// Selects a battle: its tile, the matching effect, the raised flag and the scroll. The old focus
// is cleared first, because ClearFocus deselects the tiles on screen and would undo a selection
// made before it.
void CampaignWorld::FocusOnBattleNode(const DCampaignAddress& address) {
    ClearFocus();
    if (IsValidIndex(_mapFields, address.MapIndex)) {
        if (const Ref<CampaignBattleTileMarker> marker = FindMarker(_mapFields[address.MapIndex], address)) {
            // If the tile is off screen, the marker remembers the selection for the tile it gets
            // next.
            marker->SetSelected(true);
            EngineUtil::SetActive(_bossSelectedTileEffect, marker->IsBoss());
            EngineUtil::SetActive(_selectedTileEffect, !marker->IsBoss());
            _framedMarker = marker;
        }
    }
    SetPlayerMarkerOnTile(address);
    _playerMarker->GetTransform()->SetLocalPosition(_playerMarkerLocalPos + _playerMarkerSelectedOffset);
    _isPlayerMarkerRaised = true;
    // Framed once the player's flag stands beside it, so that the flag is framed whole too.
    if (_framedMarker) {
        _autoScrollNormalizedPos = ScrollTarget(*_framedMarker, true);
    }
}

void CampaignWorld::PlacePlayerMarkerAgain() {
    if (!_playerMarkerAddress) {
        return;
    }
    // SetPlayerMarkerOnTile lowers the flag, so whether it was raised is noted before the call and
    // restored after it.
    const bool isRaised = _isPlayerMarkerRaised;
    SetPlayerMarkerOnTile(*_playerMarkerAddress);
    if (isRaised) {
        _playerMarker->GetTransform()->SetLocalPosition(_playerMarkerLocalPos + _playerMarkerSelectedOffset);
        _isPlayerMarkerRaised = true;
    }
}

// Deselects the tiles on screen, hides both effects and lowers the flag. With _framedMarker
// cleared, changes of panels or zoom no longer move the scroll.
void CampaignWorld::ClearFocus() {
    _framedMarker = nullptr;
    if (_bounceTween) {
        // The bounce moves the same flag, so it has to stop before the flag is put back at its
        // resting place.
        _bounceTween->Pause();
    }
    for (const auto& pool : {_campaignBattleTilePool, _campaignBossTilePool}) {
        if (pool) {
            for (const Ref<CampaignBattleTile>& tile : pool->ActiveItems()) {
                tile->SetSelected(false);
            }
        }
    }
    _playerMarker->GetTransform()->SetLocalPosition(_playerMarkerLocalPos);
    _isPlayerMarkerRaised = false;
    EngineUtil::SetActive(_selectedTileEffect, false);
    EngineUtil::SetActive(_bossSelectedTileEffect, false);
}

// Drops the flag onto its battle with a bounce, then plays the burst and calls the callback. The
// burst takes its position from the selection effect, so SetPlayerMarkerOnTile has to have placed
// that for this battle. A map index out of range returns without calling the callback.
void CampaignWorld::PlayNodeUnlockAnimation(const DCampaignAddress& address, Action selectNodeCallback) {
    if (!IsValidIndex(_mapFields, address.MapIndex)) {
        return;
    }
    const Ref<CampaignBattleTile> tile = FindTile(address);
    const bool isBoss = tile && tile->IsBoss();
    if (_selectedTileEffect) {
        for (const Ref<ParticleSystem>& effect : {_unlockTileEffect, _bossUnlockTileEffect}) {
            if (effect) {
                effect->GetTransform()->SetPosition(_selectedTileEffect->GetTransform()->Position());
            }
        }
    }
    const Ref<Transform> playerMarker = _playerMarker->GetTransform();
    // The height is read before the flag is lifted, as it is where the fall has to end.
    const float restingY = playerMarker->LocalPosition().y;
    Vector3 raised = playerMarker->LocalPosition();
    raised.y = restingY + UNLOCK_DROP_HEIGHT;
    playerMarker->SetLocalPosition(raised);
    const Ref<ParticleSystem> burst = isBoss ? _bossUnlockTileEffect : _unlockTileEffect;
    _bounceTween = Tweens::LocalMoveY(playerMarker, restingY, UNLOCK_DROP_DURATION_S)
                       ->SetDelay(UNLOCK_DROP_DELAY_S)
                       ->SetEase(Ease::OutBounce)
                       ->Keep()
                       ->OnStart({Weak{this},
                                  [this] {
                                      // Shutdown clears the dependencies while the world may still
                                      // exist, so a bounce that starts after it plays no sound.
                                      if (_dependencies) {
                                          _dependencies->DispatchSystem()->Dispatch(
                                              DAudioEventPlayAction{_markerBounceAudio, nullptr});
                                      }
                                  }})
                       ->OnComplete({Weak{this}, [burst, selectNodeCallback] {
                                         if (burst) {
                                             burst->Play();
                                         }
                                         if (selectNodeCallback) {
                                             selectNodeCallback();
                                         }
                                     }});
}

void CampaignWorld::HandleDispatchAction(DCampaignWorldZoomAction action) {
    if (action.Start) {
        _zoomSequence->Restart();
    } else {
        _zoomSequence->PlayBackwards();
    }
    // The flag changes at once while the tween still runs, so Reframe aims at the layout that the
    // zoom will end in. Set after Reframe, it would frame for the former zoom.
    _isZoomedIn = action.Start;
    Reframe();
}

// --- Updates of one battle

void CampaignWorld::UpdateBattleNodeLockState(const DCampaignAddress& address, bool isLocked,
                                              int32_t starCount) {
    if (!IsValidIndex(_mapFields, address.MapIndex)) {
        return;
    }
    // The marker keeps the new state too, or a battle off screen would come into view as it was bound.
    if (const Ref<CampaignBattleTileMarker> marker = FindMarker(_mapFields[address.MapIndex], address)) {
        marker->UpdateProgress(isLocked, starCount);
    }
    // The tile exists only while the battle is near the screen; without one, the marker's copy is
    // enough.
    if (const Ref<CampaignBattleTile> tile = FindTile(address)) {
        tile->UpdateProgress(isLocked, starCount);
    }
}

void CampaignWorld::UpdateBattleNodeLimitedAttempts(const DCampaignAddress& address,
                                                    uint32_t limitedAttemptsRemaining) {
    if (!IsValidIndex(_mapFields, address.MapIndex)) {
        return;
    }
    if (const Ref<CampaignBattleTileMarker> marker = FindMarker(_mapFields[address.MapIndex], address)) {
        // As with the lock state, the number is kept in the marker for later tiles and is passed
        // on to the tile shown now.
        marker->UpdateLimitedAttemptsRemaining(limitedAttemptsRemaining);
    }
    if (const Ref<CampaignBattleTile> tile = FindTile(address)) {
        tile->UpdateLimitedAttempts(limitedAttemptsRemaining);
    }
}

void CampaignWorld::UpdateBonusLootLabel(const DCampaignAddress& address, bool isActive) {
    // The address alone is enough here, as this lookup searches all maps.
    if (const Ref<CampaignBattleTileMarker> marker = FindMarker(address)) {
        marker->UpdateBonusLootLabel(isActive);
    }
    if (const Ref<CampaignBattleTile> tile = FindTile(address)) {
        tile->UpdateBonusLootLabel(isActive);
    }
}

// --- Lookups

Ref<CampaignBattleTileMarker> CampaignWorld::FindMarker(const DCampaignAddress& address) const {
    // Goes through the maps in order and returns the first match, or null if no bound marker has
    // the address.
    for (const MapFields& map : _mapFields) {
        if (const Ref<CampaignBattleTileMarker> marker = FindMarker(map, address)) {
            return marker;
        }
    }
    return nullptr;
}

Ref<CampaignBattleTileMarker> CampaignWorld::FindMarker(const MapFields& map,
                                                        const DCampaignAddress& address) const {
    for (const MapPath* path : {&map.NormalPath, &map.HardPath}) {
        for (const auto& group : path->Nodes) {
            for (const Ref<CampaignBattleTileMarker>& marker : group.BattleTileMarkers) {
                // An unbound marker holds the invalid address, so without the IsBound test a
                // search for that address would find one of them.
                if (marker && marker->IsBound() && marker->CampaignAddress() == address) {
                    return marker;
                }
            }
        }
    }
    return nullptr;
}

// Searches only the tiles now lent out. Null therefore also means that the battle exists but is
// off screen, and callers either accept that or call SnapTo first.
Ref<CampaignBattleTile> CampaignWorld::FindTile(const DCampaignAddress& address) const {
    for (const auto& pool : {_campaignBattleTilePool, _campaignBossTilePool}) {
        if (!pool) {
            continue;
        }
        for (const Ref<CampaignBattleTile>& tile : pool->ActiveItems()) {
            if (tile->CampaignAddress() == address) {
                return tile;
            }
        }
    }
    return nullptr;
}

Ref<RectTransform> CampaignWorld::GetTutorialPointAtLookup(const DCampaignAddress& campaignAddress,
                                                           std::string_view pointAtId) {
    for (const MapFields& map : _mapFields) {
        if (const Ref<CampaignBattleTileMarker> marker = FindMarker(map, campaignAddress)) {
            // The jump gives the battle its tile, which FindTile needs below; a battle off screen
            // would otherwise have nothing to point at.
            SnapTo(*marker);
            break;
        }
    }
    if (!IsValidIndex(_mapFields, campaignAddress.MapIndex)) {
        return nullptr;
    }
    const Ref<CampaignBattleTile> tile = FindTile(campaignAddress);
    return tile ? tile->GetTutorialPointAt(pointAtId) : nullptr;
}

Ref<RectTransform> CampaignWorld::GetRewardTilePointAt(int32_t mapIndex) {
    if (!IsValidIndex(_mapFields, mapIndex)) {
        return nullptr;
    }
    const MapFields& map = _mapFields[mapIndex];
    // The normal path's reward takes precedence, and the hard one is used only if the normal one
    // has no tile or marker. The map jumps to it first, so that the tutorial points at something
    // in view.
    if (map.NormalCampaignRewardTile && map.NormalPath.RewardMarker) {
        SnapTo(*map.NormalPath.RewardMarker);
        return map.NormalCampaignRewardTile->GetTutorialPointAt();
    }
    if (map.HardCampaignRewardTile && map.HardPath.RewardMarker) {
        SnapTo(*map.HardPath.RewardMarker);
        return map.HardCampaignRewardTile->GetTutorialPointAt();
    }
    return nullptr;
}

// --- Markers

void CampaignBattleTileMarker::Initialize(const DCampaignAddress& campaignAddress,
                                          const CampaignBattleTile::DModel& model, Spawner spawner,
                                          Despawner despawner) {
    // Binding only stores what a tile will need; the tile itself is borrowed in TickUpdate once
    // the marker is near the screen. The canvas is looked for among inactive parents too, so a
    // hidden map can be bound.
    _canvas = GetComponentInParent<Canvas>(Search::IncludeInactive);
    _campaignAddress = campaignAddress;
    _model = model;
    _battleTilePoolSpawner = std::move(spawner);
    _battleTilePoolDespawner = std::move(despawner);
}

// Dropping the functions makes the marker unbound and frees its hold on the pool and on the
// world's weak reference. The tile is let go without a despawn, as CampaignWorld::Shutdown has
// destroyed the pools by then.
void CampaignBattleTileMarker::Shutdown() {
    _battleTilePoolSpawner = nullptr;
    _battleTilePoolDespawner = nullptr;
    _battleTile = nullptr;
}

// Borrows a tile when the marker comes near the screen and returns it when the marker leaves, so
// the number of tiles depends on what is in view and not on the length of the campaign.
void CampaignBattleTileMarker::TickUpdate() {
    if (!_canvas || !_canvas->WorldCamera()) {
        return;
    }
    const float x = _canvas->WorldCamera()->WorldToScreenPoint(GetTransform()->Position()).x;
    const float screenWidth = static_cast<float>(Screen::Width());
    // One tile's width is added on both sides, so that tiles appear before their middle reaches
    // the edge. On a screen 1920 wide, markers from -152 to 2072 hold a tile.
    if (x >= -TILE_WIDTH && x <= screenWidth + TILE_WIDTH) {
        if (!_battleTile && _battleTilePoolSpawner) {
            _battleTile = _battleTilePoolSpawner();
            if (_battleTile) {
                EngineUtil::SetParentAndResetTransform(_battleTile->GetTransform(), GetTransform());
                // A pooled tile may have shown another battle before, so it gets this marker's
                // data and selection each time it is lent.
                _battleTile->SetData(_model, _campaignAddress);
                _battleTile->SetSelected(_nextBattleTileSpawnShouldStartSelected);
                _nextBattleTileSpawnShouldStartSelected = false;
                // New progress is shown by the first tile only; a tile borrowed after scrolling
                // away and back does not present it as new again.
                _model.NewProgressUpdated = false;
            }
        }
    } else if (_battleTile) {
        if (_battleTilePoolDespawner) {
            _battleTilePoolDespawner(_battleTile);
        }
        _battleTile = nullptr;
    }
}

float CampaignBattleTileMarker::GetLocalPositionWithinContent() const {
    // The marker stands at its tile's middle, so half a width is taken off: a marker at 500 gives
    // 424. The value can be negative near the content's start.
    return GetTransform()->LocalPosition().x - TILE_WIDTH / 2.0f;
}

// Without a tile, the wish is kept for the next one. With a tile, it is applied now and any
// earlier wish is dropped, so that it cannot mark a later tile by mistake.
void CampaignBattleTileMarker::SetSelected(bool selected) {
    if (_battleTile) {
        _battleTile->SetSelected(selected);
        _nextBattleTileSpawnShouldStartSelected = false;
    } else {
        _nextBattleTileSpawnShouldStartSelected = selected;
    }
}

void CampaignBattleTileMarker::UpdateLimitedAttemptsRemaining(uint32_t limitedAttemptsRemaining) {
    // Only the stored model changes, here and in the two methods below. A tile already on screen
    // has to be updated by the caller, as CampaignWorld does.
    _model.LimitedAttemptsRemaining = limitedAttemptsRemaining;
}

void CampaignBattleTileMarker::UpdateProgress(bool locked, int32_t starCount) {
    _model.Locked = locked;
    _model.StarCount = starCount;
}

void CampaignBattleTileMarker::UpdateBonusLootLabel(bool isActive) {
    _model.ShowBonusLootLabel = isActive;
}

}  // namespace Taviolo
