/*
 * Declares the controller behind one tower map's screen. Dispatched actions from the view, the
 * scene, the node details and popups arrive through one overloaded handler, while loading and
 * server requests are split into steps that report back through callbacks. The handlers, steps and
 * const queries share the tower, map and status messages and the selected node held as members, so
 * a change to that state reaches them all. Collaborators come in through injection, and outside
 * code gets only read access.
 */
#pragma once

#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "framework/popups/popup_actions.h"
#include "proto/enemy_preview.h"
#include "proto/serverproto.h"
#include "pve/campaign/model/campaign_actions.h"
#include "pve/tower/screen/tower_game_state.h"
#include "pve/tower/screen/tower_screen_actions.h"

namespace Serverproto {
class BattleService;
class TowerService;
}  // namespace Serverproto

namespace Tessark {
class AccountPrefs;
class LocalizationManager;
class Procrastinator;
}  // namespace Tessark

namespace Taviolo {

// Forward declarations are enough here because these types appear only inside Ref, Inject or
// pointers; code that calls into them needs their full headers.
class CampaignNodeDetailsView;
class ContextualMessageController;
class CostController;
class DialogManager;
class FeatureLockController;
class GamedataDomainController;
class KelvoSdkController;
class MiniUnitDetailsController;
class PersistedPlayerBattleUnits;
class TelemetryTranslator;
class TowerScene;
class TowerView;
class UnansweredCallGuard;

/// One map of a tower: its nodes climbed one at a time, restarts, automatic wins, instant battles of a tower
/// event's beaten nodes, and the loot of a map completed often enough.
class TowerController final
    : public AFeatureController,
      public Handles<DTowerViewAction, DTowerNodeSelectedAction, DTowerSceneProgressionChestAction,
                     DCampaignNodeDetailsViewAction, DCampaignNodeDetailsBattleRestrictionAction,
                     DPopupControllerAction, DTowerSceneIntroAnimationAction,
                     DClubInventoryItemDailyLimitMaxedAction> {
public:
    static constexpr float CHEST_OPEN_DELAY_S = 2.0f;

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

    // Returns a reference into the controller, so it must not be kept beyond the controller's
    // lifetime, and its contents change when the stored status does.
    const Message<Serverproto::TowerStatus>& TowerStatus() const { return _towerStatus; }
    const Ref<TowerScene>& Scene() const { return _towerScene; }
    /// None when no node is selected.
    const Serverproto::TowerNode* SelectedNode() const { return _selectedNode; }

protected:
    // Hands out the context already held in _context rather than building a new one, so repeated
    // calls share one object until that member is reassigned.
    Ref<GameStateTransitionContext> CreateContext() override { return _context; }

private:
    void HandleDispatchAction(DTowerViewAction action) override;
    void HandleDispatchAction(DTowerNodeSelectedAction action) override;
    void HandleDispatchAction(DTowerSceneProgressionChestAction action) override;
    void HandleDispatchAction(DCampaignNodeDetailsViewAction action) override;
    void HandleDispatchAction(DCampaignNodeDetailsBattleRestrictionAction action) override;
    void HandleDispatchAction(DPopupControllerAction action) override;
    void HandleDispatchAction(DTowerSceneIntroAnimationAction action) override;
    void HandleDispatchAction(DClubInventoryItemDailyLimitMaxedAction action) override;

    void FinishInitialization();
    void ParseUnitBattleStates();
    void ToggleNodeDetails(const Serverproto::TowerNode* node);
    void EnterSquadSelect();
    void RefreshTower();
    void RefreshTowerEvent();
    void SendRefreshTower(Action done);
    void ShowAutoWinRewards(const Message<Serverproto::InventoryDelta>& delta);
    void AutoWinTower();
    void AutoWinEventTower();
    void AutoWon(const Message<Serverproto::InventoryDelta>& delta, const std::string& st2,
                 const std::string& st3);
    void ClaimProgressionLoot();
    // Returns the context instead of storing it: as a const method it cannot reassign _context, so
    // the caller decides what to do with the result.
    Ref<TowerGameState::AContext> MakeContextForTowerType(
        Message<Serverproto::TowerIdentifier> towerId) const;

    // These steps return nothing; completion is signalled through finished. Work that depends on a
    // step's result belongs in that callback, not on the line after the call.
    void LoadTowerView(Action finished);
    void LoadNodeDetailsView(Action finished);
    void LoadScene(Action finished);
    void RequestTower(Action finished);
    void RequestTowerStatus(Action finished);

    // The three strings are positional and share a type, so swapping them still compiles. An empty
    // value differs from 0: pass std::nullopt for no number and 0 for a real zero.
    void SendEvent(const std::string& st1, const std::string& st2, const std::string& st3,
                   std::optional<int64_t> value, const Message<Serverproto::InventoryDelta>& delta);
    // The key is a view that owns no text, so its characters must stay alive at least for the
    // duration of the call.
    void Alert(std::string_view key, bool negative = false);
    void Confirm(const std::string& text, const std::string& button, Action confirmed);
    int NodeIndexOf(const Serverproto::TowerNode* node) const;
    int CurrentNode() const;
    // Takes the map by mutable reference and returns nothing, so any adjustment lands in the
    // caller's own object.
    void KeepToAKnownType(Serverproto::TowerMap& map) const;
    bool IsEvent() const;
    bool IsRunFinished() const;
    bool IsLootClaimable() const;
    bool IsNextMapAvailable() const;
    bool ShowsVictoryBanner() const;

    // Members are built in declaration order and destroyed in reverse, so the injected
    // collaborators outlast the contexts, views, guard and scrim hold declared after them.
    Inject<Serverproto::TowerService> _towerService{this};
    Inject<Serverproto::BattleService> _battleService{this};
    Inject<MiniUnitDetailsController> _miniUnitDetailsController{this};
    Inject<LocalizationManager> _locManager{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<KelvoSdkController> _kelvoSdk{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<Procrastinator> _procrastinator{this};
    Inject<ContextualMessageController> _contextualMessageController{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<GameStateMachineNavigationTracker> _stateNavigationTracker{this};
    Inject<CostController> _costController{this};
    Inject<FeatureLockController> _featureLockController{this};
    Ref<TowerGameState::AContext> _context;
    Ref<TowerView> _towerView;
    Ref<TowerScene> _towerScene;
    Ref<CampaignNodeDetailsView> _nodeDetailsView;
    Message<Serverproto::Tower> _tower;
    Message<Serverproto::TowerMap> _towerMap;
    Message<Serverproto::TowerStatus> _towerStatus;
    // A non-owning pointer: it does not keep the node alive. Clear or re-point it before the
    // message that contains the node is replaced or freed, and check for null before use.
    const Serverproto::TowerNode* _selectedNode = nullptr;
    // Holds its elements by value, unlike the pointer above, which is why the full EnemyPreview
    // definition is included.
    std::vector<Serverproto::EnemyPreview> _currentNodeEnemyPreviews;
    Ref<PersistedPlayerBattleUnits> _playerUnitStates;
    Ref<UnansweredCallGuard> _guard;
    bool _refreshStateOnInstantBattleRewardsClose = false;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo
