#pragma once

#include <cstdint>
#include <optional>

#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "pve/campaign/model/campaign_actions.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club/dungeon/club_dungeon_actions.h"
#include "social/club/dungeon/club_dungeon_context.h"

namespace Serverproto {
class ClubService;
}

namespace Tessark {
class AccountPrefs;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class CampaignNodeDetailsView;
class ChatPreviewController;
class ClubDungeonView;
class DialogManager;
class GamedataDomainController;
class HomeServiceUtility;
class MiniUnitDetailsController;
class PlayerDomainController;
class UnansweredCallGuard;

/// The club dungeon screen: the dungeon's maps and nodes, its timed state, the player's attempts and the
/// rewards. It reloads itself when the dungeon passes a time boundary, and hands a pending door choice over
/// to the door screen.
class ClubDungeonController final
    : public AFeatureController,
      public Handles<DClubDungeonViewAction, DClubDungeonNodeAction, DCampaignNodeDetailsViewAction,
                     DKelvoSdkPlacementShownAction> {
public:
    /// The preference that holds the id of the last dungeon the screen opened.
    static constexpr const char* LAST_SEEN_ID_PREF = "CLUB_DUNGEON_LAST_SEEN_ID";

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

    const ClubDungeonContext& DungeonContext() const { return _dungeonContext; }
    std::optional<uint64_t> SelectedNodeId() const { return _selectedNodeId; }
    bool CanBattle() const;

protected:
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DClubDungeonViewAction action) override;
    void HandleDispatchAction(DClubDungeonNodeAction action) override;
    void HandleDispatchAction(DCampaignNodeDetailsViewAction action) override;
    void HandleDispatchAction(DKelvoSdkPlacementShownAction action) override;

    void LoadDungeonView(Action finished);
    void LoadNodeDetailsView(Action finished);
    void RequestClub(Action finished);
    void RequestDungeonStatus(Action finished);
    void RequestDungeon(const std::string& dungeonId, Action finished);
    void Loaded(const Ref<GameStateTransitionContext>& context);
    void MapLoaded(const Ref<GameStateTransitionContext>& context);
    void ReloadDungeon();
    void ClaimBonusAttempt();
    void SendBonusAttempt();
    /// The attempts as the server has them, after a bonus attempt whose answer never came.
    void ReadAttemptsAgain(const Callback<void(bool)>& finished);
    void ToggleNodeDetails(const Message<Serverproto::ClubDungeonNode>& node);
    void EnterSquadSelect();
    void Alert(std::string_view key, bool negative);

    Inject<Serverproto::ClubService> _clubService{this};
    Inject<DialogManager> _dialogManager{this};
    /// Shows an enemy of the floor's details while it is held.
    Inject<MiniUnitDetailsController> _miniUnitDetailsController{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<LocalizationManager> _locManager{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<ChatPreviewController> _chatPreviewController{this};
    Inject<HomeServiceUtility> _homeServiceUtility{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Ref<ClubDungeonView> _dungeonView;
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from the bonus attempt's video to its answer, whatever opens meanwhile.
    ScrimHold _bonusScrim;
    Ref<CampaignNodeDetailsView> _nodeDetailsView;
    ClubDungeonContext _dungeonContext;
    std::optional<uint64_t> _selectedNodeId;
};

}  // namespace Taviolo
