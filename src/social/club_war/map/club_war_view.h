#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/bounds.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_view.h"
#include "framework/controls/label.h"
#include "framework/controls/lockable_feature.h"
#include "framework/views/view.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"
#include "social/club_war/model/club_war_actions.h"

namespace Tessark {
class ABadgingController;
class Badge;
namespace UI {
class TimerLabel;
}
}  // namespace Tessark

namespace Taviolo {

class ClubWarDomainController;
class ClubWarNodeOverlay;
class ClubWarScene;
class ClubWarSceneEdge;
class ClubWarSceneNode;
class ClubWarTeamHudWidget;
class FeatureLockController;
class PlayerDomainController;

/// The flat layer of the war screen over the 3D map: the phase and its countdown, the three clubs' scores,
/// signing up, the way to the defence roster, rewards and shipment, an info panel, and one overlay per node
/// that follows it. Dragging pans the camera. It only draws; every tap is an action for the screen.
class ClubWarView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(std::vector<Ref<Badge>>, Badges);
        SERIALIZED(std::vector<Ref<UI::LockableFeature>>, UiLockableFeatures);
        SERIALIZED(Ref<Button>, RegisteredMembersButton);
        SERIALIZED(Ref<Label>, RegisteredMembersLabel);
        SERIALIZED(Ref<Label>, PhaseHeaderLabel);
        SERIALIZED_OPTIONAL(Ref<Label>, PhaseTimerLabel);
        SERIALIZED(Ref<SceneObject>, TeamsContainer);
        SERIALIZED(Ref<Taviolo::ClubWarTeamHudWidget>, TeamAWidget);
        SERIALIZED(Ref<Taviolo::ClubWarTeamHudWidget>, TeamBWidget);
        SERIALIZED(Ref<Taviolo::ClubWarTeamHudWidget>, TeamCWidget);
        SERIALIZED(Ref<SceneObject>, RegistrationContainer);
        SERIALIZED(Ref<Button>, MemberRegisterButton);
        SERIALIZED(Ref<Button>, MemberUnregisterButton);
        /// Asks the player to sign up, or says that they have.
        SERIALIZED(Ref<Label>, RegistrationLabel);
        SERIALIZED(Ref<ScrollView>, WorldScrollRect);
        SERIALIZED(Ref<Taviolo::ClubWarNodeOverlay>, NodeOverlayArchetype);
        SERIALIZED(Ref<SceneObject>, InfoRoot);
        SERIALIZED(Ref<Button>, InfoOpenButton);
        SERIALIZED(std::vector<Ref<Button>>, InfoCloseButtons);
        SERIALIZED(Ref<CanvasGroup>, SquadRosterContainer);
        SERIALIZED(Ref<Button>, SquadRosterButton);
        SERIALIZED(Ref<Button>, RewardsButton);
        SERIALIZED(Ref<Button>, ShipmentButton);
        SERIALIZED(Ref<Label>, ClubTotalPowerScore);
        SERIALIZED(Ref<Button>, TieredRewardsInfoButton);
    };

    /// Once, after loading: finds the scene's nodes, centres the camera, draws the edges and makes the
    /// overlays.
    void SetupWorldScene(const Ref<ClubWarScene>& scene, const Message<Serverproto::Club>& playerClub);
    /// On every refresh of the war.
    void UpdateWarData(const Ref<ClubWarScene>& scene, const Message<Serverproto::Club>& playerClub);
    void SetPhase(const Gamedata::ClubWarPhase& phase);
    /// Counts the phase down.
    void TickUpdate();

    const std::vector<Ref<ClubWarNodeOverlay>>& NodeOverlays() const { return _nodeOverlays; }
    const std::vector<Ref<ClubWarSceneEdge>>& Edges() const { return _edges; }
    bool IsInfoShown() const;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ProcessBackButton() override;

    void WorldScrollRectValueChanged(Vector2 position);
    void Dispatch(DClubWarViewAction::Type type);
    void SquadRosterClicked();
    void ToggleInfo();
    void NodeClicked(const std::string& nodeId);
    void CenterCamera(const ClubWarScene& scene);
    /// The camera's distance from the ground for the window's shape now: as the scene sets it, and farther
    /// on a window narrower than 3:2, so that it shows the map's width as 3:2 does.
    float GroundDistanceForTheWindow() const;
    /// Stands the camera at the distance that the window's shape asks for, over the same ground.
    void FrameForTheWindow();
    void FocusNode(const std::string& nodeId);
    void SetupEdges(const ClubWarScene& scene);
    void SetupOverlays();
    void DestroyEdgesAndOverlays();
    std::vector<Ref<ClubWarTeamHudWidget>> TeamWidgets() const;

    Inject<PlayerDomainController> _playerDc{this};
    Inject<ClubWarDomainController> _clubWarDc{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<ABadgingController> _badgingController{this};
    Ref<Camera> _mainCamera;
    Vector3 _initialCameraPos;
    /// Where the camera's forward ray meets the ground, from the camera.
    float _cameraGroundDistance = 0.0f;
    /// That distance as the scene sets it, for a window of 3:2 or wider.
    float _sceneGroundDistance = 0.0f;
    /// The window's shape that the camera was last stood back for.
    float _framedAspect = 0.0f;
    std::map<std::string, Ref<ClubWarSceneNode>, std::less<>> _sceneNodesById;
    std::vector<Ref<ClubWarSceneEdge>> _edges;
    std::map<std::string, std::vector<Ref<ClubWarSceneEdge>>, std::less<>> _edgesByNodeId;
    std::vector<Ref<ClubWarNodeOverlay>> _nodeOverlays;
    Bounds _nodeBounds;
    bool _nodeBoundsInitialized = false;
    Ref<UI::TimerLabel> _phaseTimer;
};

}  // namespace Taviolo
