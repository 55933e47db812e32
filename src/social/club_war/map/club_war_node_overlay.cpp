/*
 * Keeps a node's marker at the node's place on the screen and fills it from the war's summary.
 * Initialize comes first, since it makes the registry through which SetSummaryData loads icons;
 * fresh summaries can then be set repeatedly. The late update moves the marker until Shutdown
 * drops the camera and the target.
 */
#include "social/club_war/map/club_war_node_overlay.h"

#include "engine/scene/scene_object.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/input/ui_input_squish.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/server_enums.h"
#include "social/club_war/widgets/club_war_health_bar.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarNodeOverlay);

void ClubWarNodeOverlay::Initialize(const std::string& nodeId, const Ref<Camera>& camera,
                                    const Ref<Transform>& followTarget, const std::string& idLabel,
                                    Action clickHandler, const Ref<WidgetDependencyContainer>& dependencies) {
    _id = nodeId;
    _mainCamera = camera;
    _followTarget = followTarget;
    _mutatorTextureRegistry = dependencies->CreateNewSingleAssetRegistry();
    _healthBar->SetIdLabel(idLabel);
    // Cleared first, so that initializing again replaces the handler instead of adding a second
    // one that would fire on the same tap.
    _button->Clicked.Clear();
    _button->Clicked.Add(clickHandler);
    SetTargeted(false);
}

void ClubWarNodeOverlay::SetTargeted(bool targeted) {
    if (_targetRoot) {
        _targetRoot->SetActive(targeted);
    }
}

void ClubWarNodeOverlay::SetSummaryData(const Message<Serverproto::ClubWar::NodeSummary>& nodeSummary,
                                        Gamedata::ClubWarNodeType nodeType) {
    if (!nodeSummary) {
        LogError("No node summary for node: {0}", _id);
        return;
    }
    _healthBar->SetTeamColor(EnumFromServer<Gamedata::ClubWarTeam>(nodeSummary->owner_team_id()));
    _healthBar->SetDefenderCounts(nodeSummary->num_defenders_defeated(), nodeSummary->num_defenders());
    _healthBar->SetNodeType(nodeType);
    const bool tappable = nodeType != Gamedata::ClubWarNodeType::HomeBase;
    _button->SetInteractable(tappable);
    if (_buttonSquish) {
        _buttonSquish->SetEnabled(tappable);
    }
    // Both icons are switched off explicitly, because an earlier summary may have left one
    // showing.
    if (!nodeSummary->has_mutator()) {
        _defaultMutatorIcon->SetEnabled(false);
        _mutatorIcon->SetEnabled(false);
        return;
    }
    const std::string& icon = nodeSummary->battle_mutator_icon();
    // Exactly one icon shows: the default for an empty name, the loaded one otherwise.
    _defaultMutatorIcon->SetEnabled(icon.empty());
    _mutatorIcon->SetEnabled(!icon.empty());
    if (!icon.empty()) {
        AssetUtil::LoadTextureAssetIntoRawImage(icon, _mutatorTextureRegistry, _mutatorIcon, 1.0f);
    }
}

void ClubWarNodeOverlay::OnLateUpdate() {
    if (_mainCamera && _followTarget) {
        const Vector3 screen = _mainCamera->WorldToScreenPoint(_followTarget->Position());
        // The depth from the projection is dropped, so the marker stays in the plane z = 0.
        GetTransform()->SetPosition({screen.x, screen.y, 0});
    }
}

void ClubWarNodeOverlay::Shutdown() {
    _mainCamera = nullptr;
    _followTarget = nullptr;
    _button->Clicked.Clear();
    // Missing if Initialize never ran.
    if (_mutatorTextureRegistry) {
        _mutatorTextureRegistry->Unload();
    }
}

}  // namespace Taviolo
