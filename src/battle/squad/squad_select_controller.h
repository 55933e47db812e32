#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/model/squad_select_actions.h"
#include "battle/services/battle_invite_message_controller.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/core/stopwatch.h"
#include "events/daily/widgets/daily_pvp_reward_widget.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"
#include "social/pvp/model/social_pvp_actions.h"

namespace Serverproto {
class BattleService;
class ClubService;
class PlayerService;
}  // namespace Serverproto

namespace Tessark {
class AccountPrefs;
class AJobExecutor;
class LocalizationManager;
class Procrastinator;
}  // namespace Tessark

namespace Taviolo {

class CampaignUtility;
class UnansweredCallGuard;
class BattleRestrictionUtility;
class BattleStateTransitionController;
class DialogManager;
class FeatureLockController;
class GamedataDomainController;
class KelvoSdkController;
class PlayerDomainController;
class RaidDomainController;
class RemoteBattleStateTransitionController;
class SocialPvpBattleInviteMessageController;
class SpellSorter;
class SquadSelectScene;
class SquadSelectView;
class TelemetryInfo;
class TelemetryTranslator;
class TelemetryUtility;
class UnitSorter;
struct DHudConfig;
struct DInventoryDeltaProcessedAction;
struct DPlayerChangeProcessedAction;

/// The squad screen of every battle mode: it turns the context's squad into the player's records, keeps the
/// squad within the mode's rules as the player changes it, and starts the mode's battle.
///
/// The lists of units and spells hold one entry a slot, null for an empty one. They are shared with the view
/// and with the pickers, which see the changes the screen makes.
class SquadSelectController
    : public AFeatureController,
      public Handles<DSquadSelectViewAction, DSquadSelectUnitSlotAction, DSquadSelectSpellSlotAction,
                     DUnitListViewAction, DSpellListViewAction, DSavedSquadAction,
                     DUnitListControllerShuttingDownAction, DMatchmakingPopupViewAction,
                     DSocialPvpInviteStatusUpdatedDynamicMessageAction, DSocialPvPLobbyAction,
                     DSocialPvpSquadUpdateDynamicMessage, DBattleSendInviteAction, DDailyPvpRewardAction,
                     DPlayerChangeProcessedAction, DInventoryDeltaProcessedAction> {
public:
    using OwnedUnit = Message<Serverproto::Unit>;
    using OwnedSpell = Message<Serverproto::Spell>;
    using Units = std::vector<OwnedUnit>;
    using Spells = std::vector<OwnedSpell>;
    using SharedUnits = std::shared_ptr<Units>;
    using SharedSpells = std::shared_ptr<Spells>;

    /// How the automatic fill picks units.
    enum class SquadSelectionStrategy { Any, HighestPower, RestrictedUnit, RestrcitedFilter };

    enum class CanBattleResult {
        Okay,
        SquadSizeTooSmall,
        SquadSizeTooLarge,
        SquadRestrictionFail,
        SoicalPvpChallengeNotAcceptedYet,
        SocialPvpBolstring
    };

    static constexpr int MAX_UNITS = 5;
    static constexpr int MAX_SPELLS = 2;
    static constexpr const char* DEFAULT_SCENE_NAME = "env_squad_select/squad_select";

    using AFeatureController::Initialize;
    /// Calls `completed` once the dialogs, the scene and the view have loaded and the slots are set up.
    void Initialize(const Ref<GameStateTransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;

    /// Fills and shows the screen, after every start-up job of the state has finished.
    virtual void FinishFeatureInitialization();

    /// The reply of "pvp_lobby" in the modes that show the lobby's scene, or null.
    const Message<Serverproto::PvpLobbyResponse>& PvpLobbyResponse() const { return _pvpLobbyResponse; }

    // The squad's rules, which the view's buttons and the battle start follow.

    int SlottedUnitCount() const;
    bool MeetsSquadSizeRequirement(bool alertOnFail);
    CanBattleResult CanBattle() const;
    virtual bool CanAssignToSquad(const OwnedUnit& unit, const OwnedUnit& unitBeingReplaced,
                                  bool alertOnFail);
    virtual bool CanAssignToSquad(const OwnedSpell& spell, const OwnedSpell& spellBeingReplaced,
                                  bool alertOnFail);
    /// Tells whether the unit can lead in this mode, and makes it the leader if so.
    bool TrySelectLeaderUnit(uint64_t leaderUnitId, bool alert);
    void SelectDefaultLeaderUnit();
    bool IsUnitInSquad(uint64_t unitId) const;
    OwnedUnit GetUnit(uint64_t definitionId) const;

    const Units& SquadUnits() const { return *_squadUnits; }
    const Spells& SquadSpells() const { return *_squadSpells; }
    /// The leader that the squad goes into battle with, and is saved with: none (0) once the leader has left
    /// the squad, though the leader chosen stays, as no hero left could take over.
    uint64_t SquadLeaderUnitId() const { return IsUnitInSquad(_squadLeaderUnitId) ? _squadLeaderUnitId : 0; }
    int MaxUnitsInSquad() const { return _maxUnitsInSquad; }
    int MaxSpellsInSquad() const { return _maxSpellsInSquad; }
    /// The end of a friendly battle's count-down, in server seconds; 0 until it is known.
    int64_t SocialPvpBattleCountDownTimer() const { return _socialPvpBattleCountDownTimer; }

protected:
    void HandleBackButton(const Ref<UI::AView>& view) override;
    Ref<GameStateTransitionContext> CreateContext() override;

    void HandleDispatchAction(DSquadSelectViewAction action) override;
    void HandleDispatchAction(DSquadSelectUnitSlotAction action) override;
    void HandleDispatchAction(DSquadSelectSpellSlotAction action) override;
    void HandleDispatchAction(DUnitListViewAction action) override;
    void HandleDispatchAction(DSpellListViewAction action) override;
    void HandleDispatchAction(DSavedSquadAction action) override;
    void HandleDispatchAction(DUnitListControllerShuttingDownAction action) override;
    /// The player's units or spells changed with the screen open, as a record read again, or a delta,
    /// brings: the squad and what the screen offers are taken from the records as they stand now and judged
    /// again, as the screen opened afresh would judge them.
    void HandleDispatchAction(DPlayerChangeProcessedAction action) override;
    void HandleDispatchAction(DInventoryDeltaProcessedAction action) override;

    virtual void AddInitializeAsyncJobs(AJobExecutor& executor);
    virtual void OnInitializeAsyncJobsFinished(Action completed);
    /// Before the view lays out its slots: a change of the player's records since the screen took them in
    /// is judged now, and the slots follow it.
    void LayOutTheSlotsAsTheRecordsStand();
    virtual void LoadAndRegisterView(Action finished);
    virtual void LoadScene(Action finished);
    virtual void InitializeAvailableUnits();
    virtual void InitializeAvailableSpells();
    virtual void HandleUnitSlotClicked(int unitIndex);
    virtual void HandleSpellSlotClicked(int spellIndex);
    virtual void StartBattleImpl();
    virtual void GetEntryCostFromContext(uint64_t& entryCostItemId, uint64_t& entryCostCount) const;
    virtual void ShowHud(DHudConfig config, uint64_t entryCostItemId);
    virtual void ShowMiniAbilityDetailsForInfoAction(const OwnedUnit& unit);
    virtual void ShowSavedSquads();
    virtual std::string DefaultSceneName() const { return DEFAULT_SCENE_NAME; }

    // The battle start of the modes that the client runs itself.

    void StartBattle();
    // The searches for an opponent or a partner, which wait in a popup that can cancel them.
    void StartPvpBattle();
    void PvpMatchFound(const Message<Serverproto::PvpFindMatchRequest>& request,
                       const Message<Serverproto::PvpFindMatchResponse>& reply, Stopwatch matching);
    /// The server finds a partner for the co-op event.
    void StartCoopPveBattle(const SquadSelectGameState::EventContext& context);
    /// A friend, or the whole club when the id is empty, is asked to fight beside the player.
    void InviteToCoopPveBattle(const SquadSelectGameState::EventContext& context,
                               const std::string& friendId);
    /// Hides the scrim of a refused start, and shows invitations again.
    void StartRefused(const char* logFormat, int64_t code);
    /// A start that ended without a battle: the scrims go, and invitations show again.
    void StartEnded();
    /// The popup that a search waits in, saying what it waits for. Invitations wait until the search ends.
    void ShowMatchmakingPopup(const std::string& key);
    /// Closes the search's popup and says why in a dialog.
    void MatchmakingFailed(const std::string& text, Action acknowledged = nullptr);
    /// Closes the search's popup and says so in a toast.
    void MatchmakingCanceled(const std::string& text);
    void HandleDispatchAction(DMatchmakingPopupViewAction action) override;
    /// The end of the arena day, while its lobby is open.
    void HandleDispatchAction(DDailyPvpRewardAction action) override;
    static bool IsCoopBattleContext(const SquadSelectGameState::AContext* context);

    // The invitation of a friend, or of the club, to fight a co-op battle beside the player.
    void ShowFriendInvitePopup();
    void HandleDispatchAction(DBattleSendInviteAction action) override;
    /// Declines the player's own open invitations first. An empty id invites the club.
    void InviteToBattle(const std::string& friendId);
    Message<Serverproto::BattleSquadSaveInfo> GetSquadSaveInfo() const;
    void PopulateBattleRequestSquad(google::protobuf::RepeatedField<uint64_t>& unitList,
                                    google::protobuf::RepeatedField<uint64_t>& spellList) const;
    void SendSquadTelemetry(int64_t referenceId, const std::string& name, const std::string& st3,
                            const std::vector<uint64_t>& unitIds, uint64_t leaderUnitId,
                            const std::vector<uint64_t>& spellIds, OrderedMap<std::string, Any> baseData);

    // Saved squads

    void SetSquad();
    void SetSquadSelection(Gamedata::GameMode gameMode, uint64_t slot, Action onSuccess);
    /// Whether the player's record holds that squad saved in its mode's slot.
    bool IsSquadHeld(const Serverproto::PlayerSquadSelection& squad) const;
    void SquadSaved(Gamedata::GameMode gameMode, uint64_t slot, const std::vector<uint64_t>& unitIds,
                    const std::vector<uint64_t>& spellIds, uint64_t leaderUnitId);
    void LoadSavedSquad(uint64_t slot);

    // The friendly challenge's part of the screen's start and of squad changes.

    void SendSquadToSocialPvpPlayer(const std::string& challengeId, Action finished);
    void SquadChangedForTheFriend();
    void StartSocialPvpBattle(const SquadSelectGameState::SocialPvpContext& context);
    void HandleDispatchAction(DSocialPvpInviteStatusUpdatedDynamicMessageAction action) override;
    void HandleDispatchAction(DSocialPvPLobbyAction action) override;
    void HandleDispatchAction(DSocialPvpSquadUpdateDynamicMessage action) override;
    static int64_t TimeReaminingTill(int64_t serverTimestampS);
    void ShowDialog();
    void ShowRejectErrorDialog();

    void RemoveUnit(int index);
    void RemoveSpell(int index);
    void ResetSquadAndSpellSelection();
    void UpdateBattleRequirementsUi();
    void UpdateUnitCountRestrictionUi();
    void GetMaxedUnitsAndSpells(Action finished);
    /// Whether a slot or the leader changed.
    bool AutoFillSquad(SquadSelectionStrategy strategy);
    void TryAutoAutoFillSquad();

    Inject<PlayerDomainController> _playerDC{this};
    Inject<Serverproto::BattleService> _battleService{this};
    Inject<Serverproto::ClubService> _clubService{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<UnitSorter> _unitSorter{this};
    Inject<SpellSorter> _spellSorter{this};
    Inject<BattleStateTransitionController> _stateTransitionController{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<LocalizationManager> _lm{this};
    Inject<Procrastinator> _procrastinator{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    /// Absent while no invitations are kept.
    InjectOptional<BattleInviteMessageController> _inviteMessageController{this};
    Inject<RaidDomainController> _raidDC{this};
    Inject<RemoteBattleStateTransitionController> _remoteBattleStateTransitionController{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<TelemetryUtility> _telemetryUtility{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<KelvoSdkController> _kelvoSdk{this};
    Inject<BattleRestrictionUtility> _battleRestrictionUtility{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<CampaignUtility> _campaignUtility{this};
    InjectOptional<SocialPvpBattleInviteMessageController> _socialPvpBattleInviteMessageController{this};

    Ref<SquadSelectGameState::AContext> _context;
    Ref<SquadSelectView> _view;
    Ref<SquadSelectScene> _squadScene;
    Message<Serverproto::PvpLobbyResponse> _pvpLobbyResponse;
    const Gamedata::BattleRestriction* _battleRestriction = nullptr;
    const Gamedata::UnitRecommendation* _unitRecommendation = nullptr;
    SharedUnits _squadUnits = std::make_shared<Units>();
    uint64_t _squadLeaderUnitId = 0;
    SharedUnits _availableUnits = std::make_shared<Units>();
    SharedUnits _ineligibleUnits = std::make_shared<Units>();
    SharedUnits _unitsWithActiveBonus = std::make_shared<Units>();
    int _maxUnitsInSquad = 0;
    int _unitIndexBeingEdited = 0;
    std::string _noUnitAvailableLocKey = "SQUAD_SELECT_NO_AVAILABLE_UNIT";
    std::optional<uint64_t> _selectedUnitFilterUnitCategoryId;
    SharedSpells _squadSpells = std::make_shared<Spells>();
    SharedSpells _availableSpells = std::make_shared<Spells>();
    SharedSpells _ineligibleSpells = std::make_shared<Spells>();
    int _maxSpellsInSquad = 0;
    /// The slots that the view opened with, which a change of the player's records cannot add to.
    int _unitSlotsLaidOut = 0;
    int _spellSlotsLaidOut = 0;
    /// The slots are laid out and filled; a change of the player's records before that is judged then.
    bool _isFilled = false;
    bool _judgeOnceFilled = false;
    int _spellIndexBeingEdited = 0;
    /// A cancel of the search is on its way; another waits until it is answered.
    bool _pendingCancel = false;
    const Gamedata::InventoryItem* _entryCostItem = nullptr;
    uint64_t _entryCostCount = 0;
    bool _isSocialPvpChallengeAccepted = false;
    bool _isSocialPvpBolsterApplied = false;
    int64_t _socialPvpBattleCountDownTimer = 0;
    bool _socialPvpFindMatchRPCInProgress = false;
    bool _isBolstering = false;
    /// A battle start, or the invitation of a friend, waits for the player's open invitations to be
    /// declined.
    bool _isDecliningInvitesForStart = false;
    /// From the press of Battle, or of the invitation of a friend, until the start is refused or the screen
    /// is left for the battle: a friend's invitation that comes meanwhile is declined.
    BattleInviteMessageController::StartHold _invitationsHeldForStart;
    /// An arena or co-op search, or an invitation of one's own, waits in the matchmaking popup.
    bool _isSearching = false;
    /// The mode's squad was saved (a battle started, or Set Squad): the screen is left for good, not visited.
    bool _squadSavedForMode = false;
    /// A start whose answer never came may have been paid for and begun on the server: the player's record
    /// is read again before the next start goes out.
    Ref<UnansweredCallGuard> _startGuard;
    /// Holds the player's taps from a start's tap to its answer, whatever opens meanwhile.
    ScrimHold _startScrim;
    /// Takes the start's claim from the wait for its answer, to let go of once the answer has been dealt
    /// with: a battle that it enters has covered the way by then.
    [[nodiscard]] ScrimHold StartAnswered();
    /// Holds them while the maxed records of a bolstered challenge are on their way.
    ScrimHold _maxedScrim;
    /// The club dungeon's attempts left today, once they have been read again after such a start.
    std::optional<uint64_t> _dungeonAttemptsLeft;
    /// Whether, as the dungeon was read again, a floor won waits for its door.
    bool _isDungeonDoorPending = false;

private:
    void InitializeBattleRestrictions();
    void InitializeUnits();
    void InitializeSpells();
    /// The mode's excluded units and spells, as the player's records, before the restriction adds those it
    /// refuses.
    void SeedIneligibleUnits();
    void SeedIneligibleSpells();
    void JudgeTheRecordsAgain();
    /// The squad, and what the screen offers and bars, from the player's records as they stand now.
    void TakeTheRecordsAsTheyStand();
    /// The slots that a full squad must fill: as many as there are members to put in them.
    int UnitSlotsToFill();
    int SpellSlotsToFill();
    void LoadDefaultScene(Action finished);
    void ShowOpponentPreview();
    void FinishSocialPvpStart();
    void RefreshUnits();
    void RefreshSpells();
    void RefreshBattleButton();
    void Alert(const std::string& key, bool negative);
    bool PassesAllBattleRestrictions();
    /// A tap on the Battle button while it is off: the alert of what keeps the squad from battle.
    void ExplainWhyNoBattle();

    void StartStandardPveBattle(const SquadSelectGameState::CampaignContext& context);
    /// Whether the campaign's battle has attempts left today, as the player's record says; offers to buy
    /// more when not.
    bool HasCampaignAttemptsLeft(const SquadSelectGameState::CampaignContext& context);
    /// The club dungeon's own state, read again after a start whose answer was lost.
    void ReadDungeonAgain(const Callback<void(bool isRead)>& finished);
    /// Whether the event has battles left today, as the player's record says; alerts when not.
    bool HasEventBattlesLeft(const SquadSelectGameState::EventContext& context);
    void StartEventBattle(const SquadSelectGameState::EventContext& context);
    void StartTowerBattle(const SquadSelectGameState::TowerContext& context);
    void StartTowerEventBattle(const SquadSelectGameState::TowerEventContext& context);
    void StartClubDungeonBattle(const SquadSelectGameState::ClubDungeonContext& context);
    /// Where the dungeon read again leaves no battle to start (the day's attempts spent, a door to choose),
    /// says so or leads to the door, and says whether it did.
    bool LeavesNoDungeonBattle();
    void StartRaidBattle(const SquadSelectGameState::RaidContext& context);
    void StartKothBattle(const SquadSelectGameState::KothContext& context);
    /// What the player attacks, as analytics: the team, then each unit and spell.
    void SendOpponentTelemetry(int64_t referenceId, const std::string& name, const std::string& st3,
                               const std::string& targetPlayer, uint64_t leaderUnitId,
                               const google::protobuf::RepeatedPtrField<Serverproto::Unit>& units,
                               const google::protobuf::RepeatedPtrField<Serverproto::Spell>& spells);
    void StartKothChallengeBattle(const SquadSelectGameState::KothChallengeContext& context);
    void StartClubWarBattle(const SquadSelectGameState::ClubWarContext& context);
    /// Places the squad on a node at once, or keeps it among the player's defence squads.
    void MakeClubWarDefense(const SquadSelectGameState::ClubWarDefenseContext& context);
    /// How a co-op search or invitation ended: the squad is kept and the battle entered, or the popup closes.
    void CoopMatchAnswered(const Message<Serverproto::CoopFindMatchResponse>& reply,
                           const std::vector<uint64_t>& unitIds, const std::vector<uint64_t>& spellIds,
                           uint64_t leaderUnitId, const char* parseFailure, const char* declinedKey);
    /// A start's request of its mode, with the squad and the slot that it is saved in filled in.
    template <class Request>
    Message<Request> SquadStartRequest() const;
    /// Keeps the squad that a start sent as the mode's saved squad, once the server has taken the start.
    template <class Request>
    void SquadSaved(const SquadSelectGameState::AContext& mode, const Request& request);
    /// The analytics of a battle about to begin with the squad that its start sent.
    template <class Request>
    Ref<TelemetryInfo> SendBattlePrepareTelemetry(const Request& request, const std::string& battleId,
                                                  const std::string& battleMode,
                                                  const Message<Serverproto::InventoryDelta>& inventoryDelta,
                                                  std::optional<int64_t> prepareVal = {},
                                                  OrderedMap<std::string, Any> baseData = {});
    /// A start about to decline the open invitations and go out holds off those that come meanwhile.
    void HoldInvitationsForStart();
    /// The refusal of a start that has nothing more to say: logged in that format, and the scrim hidden.
    Callback<void(int64_t code)> RefusedAsLogged(const char* logFormat);
    /// The battle that a start's answer carries; null where it cannot be read, logged so and the scrims
    /// hidden.
    Message<Serverproto::BattleLib_Bootstrap> BattleOfTheStart(const std::string& bytes,
                                                               const char* parseFailure);
    /// A co-op search or invitation that the server refused.
    void CoopSearchRefused(int64_t code);
    /// Says why by the reply code's text, and goes back to the friendly battles' lobby once acknowledged.
    void LeaveForTheFriendlyBattles(int64_t code);
    std::string ReplyCodeText(int64_t code) const;
};

}  // namespace Taviolo
