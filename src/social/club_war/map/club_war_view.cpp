/*
 * Runs the war screen: it turns taps into dispatched actions and scrolling into camera movement,
 * and draws the war's state on the map and the flat layer. SetupWorldScene comes first; it indexes
 * the scene nodes by name, measures their box, places the camera, and clones the edges and
 * overlays that UpdateWarData then recolours on each refresh. Panning, focusing and reframing
 * share the node box, the camera's starting position and its distance to the ground, so these
 * three must change together. TickUpdate drives the countdown and notices a changed window shape,
 * and shutting down unhooks the handlers and destroys the clones.
 */
#include "social/club_war/map/club_war_view.h"

#include <algorithm>
#include <set>

#include "app/kit/localization_keys.h"
#include "app/services/feature_lock_controller.h"
#include "engine/core/ray.h"
#include "engine/scene/scene_object.h"
#include "framework/badges/badging_controller.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_extensions.h"
#include "player/model/player_domain_controller.h"
#include "social/club_war/map/club_war_node_overlay.h"
#include "social/club_war/map/club_war_scene.h"
#include "social/club_war/map/club_war_scene_edge.h"
#include "social/club_war/map/club_war_scene_node.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "social/club_war/widgets/club_war_team_hud_widget.h"

namespace Taviolo {

REGISTER_VIEW(ClubWarView);

namespace {

using Phase = Gamedata::ClubWarPhaseType;
using Team = Gamedata::ClubWarTeam;

// The scroll position at which the camera stands at _initialCameraPos.
constexpr float CENTER = 0.5f;
/// The narrowest window that sees the map as the scene frames it, 3:2; a narrower one, as a tablet's 4:3 or a
/// desktop's 5:4, sees less of its width, and the names of the bases at its sides run under the captions of
/// the screen's buttons there.
constexpr float NARROWEST_FRAMED_ASPECT = 3.0f / 2.0f;
constexpr float ROSTER_UNAVAILABLE_ALPHA = 0.5f;

/// The share of the box's half-size that a coordinate lies from its middle; the middle when the box is flat.
float Normalized(float offset, float extent) {
    // The inverse of the mapping in WorldScrollRectValueChanged: with an extent of 20, an offset
    // of 5 gives 0.75, and (0.75 - 0.5) * 20 gives 5 again. A change to one needs the same change
    // to the other.
    return extent > 0.0f ? offset / extent + CENTER : CENTER;
}

}  // namespace

// --- Loading

void ClubWarView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    using enum DClubWarViewAction::Type;
    const auto& fields = Fields();
    fields.WorldScrollRect->ValueChanged.Add({this, &ClubWarView::WorldScrollRectValueChanged});
    // Each handler holds this view, so a button wired here must also be in the list that
    // ViewShuttingDown clears.
    const auto wire = [this](const Ref<Button>& button, DClubWarViewAction::Type type) {
        button->Clicked.Add({this, [this, type] { Dispatch(type); }});
    };
    wire(fields.RegisteredMembersButton, RegisteredMembersClicked);
    wire(fields.RewardsButton, Rewards);
    wire(fields.TieredRewardsInfoButton, TieredRewards);
    wire(fields.ShipmentButton, ShowShipments);
    wire(fields.MemberRegisterButton, MemberRegister);
    wire(fields.MemberUnregisterButton, MemberUnregister);
    fields.SquadRosterButton->Clicked.Add({this, &ClubWarView::SquadRosterClicked});
    fields.InfoOpenButton->Clicked.Add({this, &ClubWarView::ToggleInfo});
    for (const Ref<Button>& button : fields.InfoCloseButtons) {
        button->Clicked.Add({this, &ClubWarView::ToggleInfo});
    }
    _badgingController->RegisterBadges(fields.Badges);
    for (const Ref<UI::LockableFeature>& marker : fields.UiLockableFeatures) {
        marker->SetUnlocked(_featureLockController->IsUnlocked(marker->Feature(), false));
    }
    for (const Ref<ClubWarTeamHudWidget>& widget : TeamWidgets()) {
        widget->Initialize(WidgetDependencies());
    }
    // Closed at the start, so that the first ToggleInfo opens the panel.
    fields.InfoRoot->SetActive(false);
    // The label is optional; without it _phaseTimer stays null, which UpdateWarData and TickUpdate
    // both check for.
    if (fields.PhaseTimerLabel) {
        _phaseTimer = New<TimerLabel>(fields.PhaseTimerLabel, WidgetDependencies());
    }
}

void ClubWarView::ViewShuttingDown() {
    // With no camera, FocusNode, FrameForTheWindow and WorldScrollRectValueChanged return early,
    // so nothing moves the camera from here on.
    _mainCamera = nullptr;
    _sceneNodesById.clear();
    DestroyEdgesAndOverlays();
    _phaseTimer = nullptr;
    // TeamWidgets reads the fields too, so its widgets can only be shut down inside this check.
    if (HasFields()) {
        const auto& fields = Fields();
        for (const Ref<UI::LockableFeature>& marker : fields.UiLockableFeatures) {
            marker->Shutdown();
        }
        _badgingController->UnregisterBadges(fields.Badges);
        fields.WorldScrollRect->ValueChanged.Clear();
        for (const Ref<Button>& button :
             {fields.RegisteredMembersButton, fields.RewardsButton, fields.TieredRewardsInfoButton,
              fields.ShipmentButton, fields.MemberRegisterButton, fields.MemberUnregisterButton,
              fields.SquadRosterButton, fields.InfoOpenButton}) {
            button->Clicked.Clear();
        }
        for (const Ref<Button>& button : fields.InfoCloseButtons) {
            button->Clicked.Clear();
        }
        for (const Ref<ClubWarTeamHudWidget>& widget : TeamWidgets()) {
            widget->Shutdown();
        }
    }
    AStandardView::ViewShuttingDown();
}

std::vector<Ref<ClubWarTeamHudWidget>> ClubWarView::TeamWidgets() const {
    const auto& fields = Fields();
    return {fields.TeamAWidget, fields.TeamBWidget, fields.TeamCWidget};
}

// --- Taps

void ClubWarView::Dispatch(DClubWarViewAction::Type type) {
    _dispatchSystem->Dispatch(DClubWarViewAction{type});
}

void ClubWarView::SquadRosterClicked() {
    using enum DClubWarViewAction::Type;
    // The matchmaking phase only dims the roster button's container in SetPhase; a tap then still
    // dispatches, but as an action of its own, so that the screen can answer it differently.
    Dispatch(_clubWarDc->CurrentPhaseType() == Phase::Matchmaking ? SquadRosterUnavailable : SquadRoster);
}

bool ClubWarView::IsInfoShown() const {
    return HasFields() && Fields().InfoRoot->IsActiveSelf();
}

void ClubWarView::ToggleInfo() {
    const Ref<SceneObject>& info = Fields().InfoRoot;
    // The panel's active flag is the only record of whether it is open. It is flipped before it is
    // read again below, so the action names the new state. The open button, the close buttons and
    // the back button all come through here.
    info->SetActive(!info->IsActiveSelf());
    Dispatch(info->IsActiveSelf() ? DClubWarViewAction::Type::ShowInfo : DClubWarViewAction::Type::HideInfo);
}

void ClubWarView::ProcessBackButton() {
    // An open panel uses up the back press; only the next one reaches the base view.
    if (IsInfoShown()) {
        ToggleInfo();
        return;
    }
    AStandardView::ProcessBackButton();
}

void ClubWarView::NodeClicked(const std::string& nodeId) {
    _dispatchSystem->Dispatch(DClubWarViewNodeAction{DClubWarViewNodeAction::Type::Clicked, nodeId});
}

// --- The map

void ClubWarView::SetupWorldScene(const Ref<ClubWarScene>& scene,
                                  const Message<Serverproto::Club>& playerClub) {
    // The order of steps matters: the camera and the node box must be ready before CenterCamera,
    // its results before FocusNode, and the nodes by id before the edges and overlays.
    _mainCamera = Camera::Main();
    _sceneNodesById.clear();
    _nodeBoundsInitialized = false;
    for (const Ref<ClubWarSceneNode>& node : scene->GetNodes()) {
        // Hidden until UpdateWarData has a summary for it. A scene node whose name is not in the
        // war's definition gets no overlay and so stays hidden.
        node->GetSceneObject()->SetActive(false);
        // The object's name must equal the node id of the game data, since edges, overlays and
        // focus all look it up by that id.
        _sceneNodesById[node->GetSceneObject()->Name()] = node;
        const Vector3 position = node->GetTransform()->Position();
        // The first node starts the box, so that no point other than a node stretches it: nodes at
        // x 10 and 30 give a centre of 20 and an extent of 10.
        if (_nodeBoundsInitialized) {
            _nodeBounds.Encapsulate(position);
        } else {
            _nodeBounds = Bounds{position, Vector3{}};
            _nodeBoundsInitialized = true;
        }
    }
    // The adjustments are added to both corners, so a negative minimum and a positive maximum
    // widen the box. With -4 and 4, x from 10 to 30 becomes 6 to 34, and the extent grows from 10
    // to 14. Uneven ones also move the centre, and with it the camera's start.
    _nodeBounds = Bounds::FromMinMax(_nodeBounds.Min() + scene->MinExtentAdjust(),
                                     _nodeBounds.Max() + scene->MaxExtentAdjust());
    CenterCamera(*scene);

    // The leaders' target comes first, then the player's home base. A player without a team keeps
    // the centred view.
    if (_clubWarDc->LocalPlayerTeam() != Team::INVALID) {
        std::string focus = _clubWarDc->GetNodeTarget();
        if (focus.empty()) {
            focus = std::string(GamedataExtensions::GetHomeBaseNodeId(_clubWarDc->Definition(),
                                                                      _clubWarDc->LocalPlayerTeam()));
        }
        FocusNode(focus);
    }
    SetupEdges(*scene);
    SetupOverlays();
    TextUtil::SetNumberInFormatString(Fields().ClubTotalPowerScore, _lm->Localize("CLUB_WAR_TOTAL_POWER"),
                                      _clubWarDc->TotalClubPower());
    // Last, because it walks the edges and overlays made above and shows the nodes that were
    // hidden while being collected.
    UpdateWarData(scene, playerClub);
}

void ClubWarView::CenterCamera(const ClubWarScene& scene) {
    if (!_mainCamera) {
        return;
    }
    const Ref<Transform> camera = _mainCamera->GetTransform();
    const Vector3 forward = camera->Forward();
    // The distance is measured from where the camera stands now, so this must run while the camera
    // still has the scene's own placement. If the ray misses on the first setup, the camera stays
    // put and _sceneGroundDistance stays 0, which turns FrameForTheWindow off.
    if (const auto distance = Plane{}.Raycast(Ray{camera->Position(), forward})) {
        _sceneGroundDistance = *distance;
        _framedAspect = _mainCamera->Aspect();
        _cameraGroundDistance = GroundDistanceForTheWindow();
        const Vector3 center = _nodeBounds.Center;
        // Stepping back from the box's centre along the view ray puts that centre in the middle of
        // the view. For a camera 10 above the ground looking down at 45 degrees the distance is
        // about 14.1, so it keeps its height of 10 and stands 10 behind the centre.
        camera->SetPosition(Vector3{center.x, 0, center.z} - forward * _cameraGroundDistance);
    }
    // Set even when the ray misses, since panning takes this position as its origin.
    _initialCameraPos = camera->Position();
}

float ClubWarView::GroundDistanceForTheWindow() const {
    const float aspect = _mainCamera->Aspect();
    // At 4:3 the factor is 1.5 / 1.333 = 1.125, so a distance of 20 becomes 22.5, and distance
    // times aspect is 30, as at 3:2. At 16:9 the ratio is below 1 and max keeps the scene's
    // distance. An aspect of zero would divide by zero, so it also gets the scene's distance.
    return aspect > 0.0f ? _sceneGroundDistance * std::max(1.0f, NARROWEST_FRAMED_ASPECT / aspect)
                         : _sceneGroundDistance;
}

void ClubWarView::FrameForTheWindow() {
    // Called on every tick, so it leaves at once while the shape is unchanged. The exact
    // comparison works because _framedAspect is a stored copy of the same reading.
    if (!_mainCamera || _sceneGroundDistance <= 0.0f || _mainCamera->Aspect() == _framedAspect) {
        return;
    }
    _framedAspect = _mainCamera->Aspect();
    const float distance = GroundDistanceForTheWindow();
    // Along the camera's own ray, so that it looks at the same ground, and its pan keeps its place.
    const Vector3 shift = _mainCamera->GetTransform()->Forward() * (_cameraGroundDistance - distance);
    _cameraGroundDistance = distance;
    // The pan's origin moves by the same shift as the camera; otherwise the next scroll would put
    // the camera back at its old distance. Going from 20 to 22.5 shifts both by 2.5 against the
    // view direction.
    _initialCameraPos = _initialCameraPos + shift;
    _mainCamera->GetTransform()->SetPosition(_mainCamera->GetTransform()->Position() + shift);
}

void ClubWarView::FocusNode(const std::string& nodeId) {
    const auto found = _sceneNodesById.find(nodeId);
    if (found == _sceneNodesById.end() || !_mainCamera) {
        return;
    }
    const Vector3 node = found->second->GetTransform()->Position();
    const Vector3 forward = _mainCamera->GetTransform()->Forward();
    const Vector3 extents = _nodeBounds.Extents();
    const float d = _cameraGroundDistance;
    // The camera sees the node in the middle when it stands at the node minus forward times the
    // distance. After CenterCamera has hit the ground, the offset from the start is then just node
    // minus centre: with a centre of 20 and an extent of 10, a node at x 24 gives 0.9. The scroll
    // view is set instead of the camera, because its position is what the camera is derived from.
    // A node more than half an extent from the centre gives a value outside 0 to 1.
    Fields().WorldScrollRect->SetNormalizedPosition(
        {Normalized(node.x - forward.x * d - _initialCameraPos.x, extents.x),
         Normalized(node.z - forward.z * d - _initialCameraPos.z, extents.z)});
}

void ClubWarView::WorldScrollRectValueChanged(Vector2 position) {
    if (!_mainCamera) {
        return;
    }
    const Vector3 extents = _nodeBounds.Extents();
    // The scroll's y drives the world's z, and the height stays as it started. Computing from the
    // starting position instead of adding steps keeps rounding from building up. Positions 0 to 1
    // move the camera by at most half an extent each way.
    _mainCamera->GetTransform()->SetPosition({_initialCameraPos.x + (position.x - CENTER) * extents.x,
                                              _initialCameraPos.y,
                                              _initialCameraPos.z + (position.y - CENTER) * extents.z});
}

void ClubWarView::SetupEdges(const ClubWarScene& scene) {
    for (const Ref<ClubWarSceneEdge>& edge : _edges) {
        if (edge) {
            edge->GetSceneObject()->Destroy();
        }
    }
    _edges.clear();
    _edgesByNodeId.clear();
    const Ref<ClubWarSceneEdge>& archetype = scene.EdgeArchetype();
    // The template itself is never drawn; clones are switched on only after SetNodeData has placed
    // them.
    archetype->GetSceneObject()->SetActive(false);
    const Gamedata::ClubWar* definition = _clubWarDc->Definition();
    if (definition == nullptr) {
        return;
    }
    for (const Gamedata::ClubWarEdge* edgeDefinition : List(definition->Edges())) {
        const std::string a(Str(edgeDefinition->A()));
        const std::string b(Str(edgeDefinition->B()));
        const auto nodeA = _sceneNodesById.find(a);
        const auto nodeB = _sceneNodesById.find(b);
        // An edge needs both ends in the scene to have two positions to run between, so one with a
        // missing end is skipped without a message.
        if (nodeA == _sceneNodesById.end() || nodeB == _sceneNodesById.end()) {
            continue;
        }
        const Ref<ClubWarSceneEdge> edge = Clone(archetype, archetype->GetTransform()->Parent());
        edge->SetNodeData(a, nodeA->second->GetTransform()->Position(), b,
                          nodeB->second->GetTransform()->Position());
        edge->GetSceneObject()->SetActive(true);
        _edges.push_back(edge);
        // The same edge is listed under both of its ends, so a lookup by either node finds it.
        _edgesByNodeId[a].push_back(edge);
        _edgesByNodeId[b].push_back(edge);
    }
}

void ClubWarView::SetupOverlays() {
    for (const Ref<ClubWarNodeOverlay>& overlay : _nodeOverlays) {
        if (overlay) {
            // Shutdown comes before the object is destroyed, here and in DestroyEdgesAndOverlays.
            overlay->Shutdown();
            overlay->GetSceneObject()->Destroy();
        }
    }
    _nodeOverlays.clear();
    const Ref<ClubWarNodeOverlay>& archetype = Fields().NodeOverlayArchetype;
    archetype->GetSceneObject()->SetActive(false);
    const Gamedata::ClubWar* definition = _clubWarDc->Definition();
    if (definition == nullptr) {
        return;
    }
    for (const Gamedata::ClubWarNode* node : List(definition->Nodes())) {
        const std::string id(Str(node->Id()));
        const auto sceneNode = _sceneNodesById.find(id);
        // Without a scene node there is nothing for the overlay to follow, so the node is logged
        // and left out, and UpdateWarData will not visit it either.
        if (sceneNode == _sceneNodesById.end()) {
            LogError("No scene node for node id [{0}]", id);
            continue;
        }
        const Ref<ClubWarNodeOverlay> overlay = Clone(archetype, archetype->GetTransform()->Parent());
        // Named as its scene node is, so that each base's parts can be told apart on the screen.
        overlay->GetSceneObject()->SetName(id);
        // The handler copies the id, since it runs long after this loop's variable is gone.
        overlay->Initialize(id, _mainCamera, sceneNode->second->GetTransform(),
                            GamedataExtensions::LocalizedName(node, _lm.Get()),
                            {this, [this, id] { NodeClicked(id); }}, WidgetDependencies());
        overlay->GetSceneObject()->SetActive(true);
        _nodeOverlays.push_back(overlay);
    }
}

void ClubWarView::DestroyEdgesAndOverlays() {
    for (const Ref<ClubWarSceneEdge>& edge : _edges) {
        if (edge) {
            edge->GetSceneObject()->Destroy();
        }
    }
    _edges.clear();
    _edgesByNodeId.clear();
    for (const Ref<ClubWarNodeOverlay>& overlay : _nodeOverlays) {
        if (overlay) {
            overlay->Shutdown();
            overlay->GetSceneObject()->Destroy();
        }
    }
    _nodeOverlays.clear();
}

// --- The war's facts

void ClubWarView::UpdateWarData(const Ref<ClubWarScene>& scene,
                                const Message<Serverproto::Club>& playerClub) {
    // Without a current phase, the header, the containers and the battle objects keep what they
    // last showed.
    if (const Gamedata::ClubWarPhase* phase = _clubWarDc->CurrentPhase()) {
        SetPhase(*phase);
        scene->EnableBattle(phase->PhaseType() == Phase::Battle);
    }
    const std::string target = _clubWarDc->GetNodeTarget();
    for (const Ref<ClubWarNodeOverlay>& overlay : _nodeOverlays) {
        const std::string& id = overlay->Id();
        const auto summary = _clubWarDc->GetNodeSummary(id);
        const Gamedata::ClubWarNode* definition = _clubWarDc->GetNodeDefinition(id);
        // The overlay gets the summary even when it is empty, and INVALID as its type when the
        // definition lacks the node.
        overlay->SetSummaryData(
            summary, definition != nullptr ? definition->NodeType() : Gamedata::ClubWarNodeType::INVALID);
        overlay->SetTargeted(id == target);
        const auto sceneNode = _sceneNodesById.find(id);
        // SetData needs a real summary. Without one the scene node keeps its last look, or stays
        // hidden if it never had one.
        if (summary && sceneNode != _sceneNodesById.end()) {
            sceneNode->second->SetData(*summary, id == target);
        }
    }

    // Every edge is drawn anew, so that territory lost or cut off from the home base shows so. A club that is
    // not in the war holds no territory.
    const Team ownTeam = playerClub ? _clubWarDc->GetTeamFromClubId(playerClub->id()) : Team::INVALID;
    std::set<std::string> territory;
    if (ownTeam != Team::INVALID) {
        const std::string_view homeBase =
            GamedataExtensions::GetHomeBaseNodeId(_clubWarDc->Definition(), ownTeam);
        // The home base is put in before the search, so the territory holds it whatever the search
        // adds.
        territory.emplace(homeBase);
        _clubWarDc->ConnectedNodesOwnedByTeam(homeBase, ownTeam, territory);
    }
    for (const Ref<ClubWarSceneEdge>& edge : _edges) {
        // Both ends must be in the territory: if it holds the home base and n1, the edge between
        // them is connected, while one from n1 to n2 is not.
        edge->SetConnected(territory.contains(edge->NodeAId()) && territory.contains(edge->NodeBId()));
    }

    const auto& fields = Fields();
    fields.TeamAWidget->SetTeam(Team::TeamA);
    fields.TeamBWidget->SetTeam(Team::TeamB);
    fields.TeamCWidget->SetTeam(Team::TeamC);
    // Without a club the roster size is given as 0.
    TextUtil::SetFraction(fields.RegisteredMembersLabel, _clubWarDc->GetRegisteredPlayers().size(),
                          playerClub ? playerClub->roster_size() : 0);
    if (_phaseTimer) {
        _phaseTimer->SetExpireTimeUtc(_clubWarDc->CurrentPhaseEndTime());
    }
}

void ClubWarView::SetPhase(const Gamedata::ClubWarPhase& phase) {
    const auto& fields = Fields();
    const Phase type = phase.PhaseType();
    const std::string_view headerKey = LocalizationKeys::GetClubWarPhaseType(type);
    // A phase type with no key gets a blank header, and no lookup is made for an empty key.
    fields.PhaseHeaderLabel->SetText(headerKey.empty() ? std::string() : _lm->Localize(headerKey));
    const bool registration = type == Phase::Registration;
    // These controls sit out the other phases, so they are only brought up to date during
    // registration. Exactly one of the two buttons shows, depending on whether the player's id is
    // among those registered.
    if (registration) {
        const std::string& playerId = _playerDc->Record().id();
        bool registered = false;
        for (const std::string& id : _clubWarDc->GetRegisteredPlayers()) {
            registered = registered || id == playerId;
        }
        fields.MemberRegisterButton->GetSceneObject()->SetActive(!registered);
        fields.MemberUnregisterButton->GetSceneObject()->SetActive(registered);
        fields.RegistrationLabel->SetText(
            _lm->Localize(registered ? "CLUB_WAR_REGISTERED_TEXT" : "CLUB_WAR_REGISTER_POPUP_TEXT"));
    }
    // Registration and the team scores exclude each other, so one container is shown whenever the
    // other is hidden.
    fields.RegistrationContainer->SetActive(registration);
    fields.TeamsContainer->SetActive(!registration);
    // Full alpha is written back in the other phases, or the roster would stay dimmed once
    // matchmaking ends.
    fields.SquadRosterContainer->SetAlpha(type == Phase::Matchmaking ? ROSTER_UNAVAILABLE_ALPHA : 1.0f);
}

void ClubWarView::TickUpdate() {
    if (_phaseTimer) {
        _phaseTimer->TickUpdate();
    }
    // The window may change its shape while the map shows, as a desktop's window resized.
    FrameForTheWindow();
}

}  // namespace Taviolo
