/*
 * Declares the squad screen's state together with the transition contexts it can be entered with.
 * A context derived from AContext holds the chosen squad, the key of the saved one and the mode's
 * restrictions, and the derived type adds what its battle needs. The state works through AContext
 * and looks at the concrete type just where a mode has a lobby or a controller of its own. Choices
 * that have to last while the player is away belong in the context, as the state's controller
 * members are reset on exit.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/model/squad_select_actions.h"
#include "events/model/event_contexts.h"
#include "framework/states/game_state.h"
#include "gamedata/tables.h"
#include "social/club_war/model/club_war_domain_controller.h"
#include "units/model/persisted_player_battle_units.h"

namespace Taviolo {

class ExpSquadSelectController;
class LtaPvpLobbyController;
class LtaSquadSelectController;
class PlayerDomainController;
class PvpLobbyController;
class SocialPvpLobbyController;
class SquadSelectController;

/// The squad screen, through which every mode reaches its battle. All that differs between the modes is in
/// the context, which also keeps the squad while the player is away.
class SquadSelectGameState final : public AGameState {
public:
    using Ids = std::vector<uint64_t>;

    // Can be built just through derived types, as the constructor is protected. The defaults
    // describe a plain battle: a full squad, no unit limit, nothing excluded. A new mode overrides
    // the two virtual methods or sets the public fields where it differs.
    class AContext : public GameStateTransitionContext {
    public:
        /// Otherwise one unit is enough.
        virtual bool RequireFullSquadSize() const { return true; }
        /// Whether the squad has to fit into `MaxUnitCount`, of which `CurrentUnitCount` is spent.
        virtual bool RestrictUnitCount() const { return false; }

        /// With the game mode, the key of the saved squad.
        /// The second key of the saved squad: the override when there is one (the hard campaign keeps the
        /// normal one's squad).
        uint64_t SquadSelectSlot() const { return _overrideSquadSelectSlot.value_or(_squadSelectSlot); }

        // Definition ids in slot order; 0 is an empty slot, or no leader.
        const Ids& SquadUnitIds() const { return _squadUnitIds; }
        const Ids& SquadSpellIds() const { return _squadSpellIds; }
        uint64_t SquadLeaderUnitId() const { return _squadLeaderUnitId; }
        // Takes the whole list by value and moves it in, so the old units are replaced, not
        // merged. No check against the exclusions or the unit limit happens here.
        void UpdateUnits(Ids unitIds) { _squadUnitIds = std::move(unitIds); }
        void UpdateSpells(Ids spellIds) { _squadSpellIds = std::move(spellIds); }
        // The leader does not follow UpdateUnits: after the unit with this id is taken out, the id
        // stays until this is called.
        void UpdateLeader(uint64_t unitId) { _squadLeaderUnitId = unitId; }

        /// Null in a mode whose units start every battle afresh.
        Ref<PersistedPlayerBattleUnits> UnitsBattleInfo;
        Gamedata::GameMode GameMode;
        SquadActionMode ActionMode = SquadActionMode::Battle;
        Ids ExcludedUnits;
        std::string ExcludedUnitsAlertKey;
        Ids ExcludedSpells;
        std::string ExcludedSpellsAlertKey;
        uint64_t BattleRestrictionId = 0;
        uint64_t UnitBonusRestrictionId = 0;
        Message<Serverproto::BattleNodeOverrideDescriptor> NodeOverrideDescriptor;
        /// Names the battle in crash reports.
        std::optional<std::string> LogMetadataBattle;
        // Both counts are 0 by default, so a context that returns true from RestrictUnitCount has
        // to set the maximum. With a maximum of 10 and 7 spent, 3 units are left.
        int MaxUnitCount = 0;
        int CurrentUnitCount = 0;
        std::string RestrictUnitCountLocKey;
        /// The squad was written back when the player left the screen without starting a battle, so it is
        /// the player's own choice, emptied slots included, and no fill at opening overrides it.
        bool SquadIsAsLeft = false;

    protected:
        // The override wins whenever it holds a value, 0 included: slot 12 with override 5 gives
        // the key 5, with override 0 it gives 0, and without an override it gives 12. A mode with
        // a single saved squad can leave both out and uses slot 0.
        explicit AContext(Gamedata::GameMode gameMode, uint64_t slot = 0,
                          std::optional<uint64_t> overrideSlot = {})
            : GameMode(gameMode), _squadSelectSlot(slot), _overrideSquadSelectSlot(overrideSlot) {}

        void TakeRestrictionsOf(const Serverproto::BattleNode& node);

    private:
        Ids _squadUnitIds;
        Ids _squadSpellIds;
        uint64_t _squadLeaderUnitId = 0;
        uint64_t _squadSelectSlot;
        std::optional<uint64_t> _overrideSquadSelectSlot;
    };

    struct CampaignContext final : AContext {
        /// A hard campaign shares the saved squad of its other difficulty.
        CampaignContext(Message<Serverproto::CampaignIdentifier> identifier,
                        const Serverproto::BattleNode& node, Gamedata::GameMode gameMode,
                        std::optional<uint64_t> otherDifficultyCampaignId,
                        Message<Serverproto::BattleNodeOverrideDescriptor> nodeOverrideDescriptor);

        Message<Serverproto::CampaignIdentifier> CampaignIdentifier;
    };

    // The node is passed in but no member keeps it, so whatever is needed of it later has to be
    // copied out in the constructor.
    struct ClubDungeonContext final : AContext {
        ClubDungeonContext(std::string dungeonId, int mapIndex, int nodeIndex,
                           const Serverproto::BattleNode& node,
                           Message<Serverproto::BattleNodeOverrideDescriptor> nodeOverrideDescriptor);

        std::string DungeonId;
        int MapIndex;
        int NodeIndex;
    };

    // The one context here that limits the unit count. It also accepts a partial squad: one unit
    // is enough, as long as the limit leaves room for it.
    struct ClubWarContext final : AContext {
        ClubWarContext(std::string gdNodeId, std::string defenseId, Ids usedUnitIds, Ids usedSpellIds,
                       int maxNumUnits, Message<Serverproto::ClubWarSquad> opponentSquad,
                       DClubWarTelemetryInfo telemetryInfo, std::string opponentClubWarTelemetryId);

        bool RequireFullSquadSize() const override { return false; }
        bool RestrictUnitCount() const override { return true; }

        std::string GdNodeId;
        std::string DefenseId;
        Message<Serverproto::ClubWarSquad> OpponentSquad;
        DClubWarTelemetryInfo TelemetryInfo;
        std::string OpponentClubWarTelemetryId;
    };

    // The constructor takes unit ids, spell ids and a leader. Entering consults the saved squad
    // only when both lists of the context are empty, so a squad that is put into them beforehand
    // is kept.
    struct ClubWarDefenseContext final : AContext {
        ClubWarDefenseContext(DClubWarTelemetryInfo telemetryInfo, std::string gdNodeId, std::string squadId,
                              bool immediateSet, Ids unitIds, Ids spellIds, uint64_t leaderUnitId,
                              Ids usedUnitIds, Ids usedSpellIds, int numDefensesOnNode);

        bool RequireFullSquadSize() const override { return false; }

        std::string GdNodeId;
        /// Empty for a new squad.
        std::string SquadId;
        /// The squad goes straight onto the node, not into the roster.
        bool ImmediateSet;
        DClubWarTelemetryInfo TelemetryInfo;
        int NumDefensesOnNode;
    };

    struct EventContext final : AContext {
        static constexpr uint32_t COOP_RULESET = 3;

        EventContext(Message<Serverproto::EventIdentifier> eventId, const Serverproto::BattleNode& node,
                     EventGameStateContext::EventType eventType, bool isLastTier, uint32_t ruleset);

        Message<Serverproto::EventIdentifier> EventId;
        // The entry cost is an item id and a count that belong together. Neither has a default
        // value, so the constructor has to set both, also for an event without a cost.
        uint64_t EntryCostItemId;
        uint64_t EntryCostCount;
        EventGameStateContext::EventType EventType;
        bool IsLastTier;
        uint32_t Ruleset;
    };

    // This type makes the state resolve ExpSquadSelectController in place of the common
    // controller; no lobby goes with it.
    struct ExpBattleContext final : AContext {
        // The type of the last argument chooses the constructor: a battle room here, a boss room
        // in the other. Code that reads the rooms has to test which one is set.
        ExpBattleContext(Message<Serverproto::ExpeditionStatus> status,
                         Message<Serverproto::ExpeditionDefinition> definition, int battleIndex,
                         uint32_t floorDepth, Message<Serverproto::ExpRoomStub> room,
                         Message<Serverproto::ExpBattleRoom> battleRoom);
        ExpBattleContext(Message<Serverproto::ExpeditionStatus> status,
                         Message<Serverproto::ExpeditionDefinition> definition, int battleIndex,
                         uint32_t floorDepth, Message<Serverproto::ExpRoomStub> room,
                         Message<Serverproto::ExpBossRoom> bossRoom);

        Message<Serverproto::ExpeditionStatus> ExpStatus;
        Message<Serverproto::ExpeditionDefinition> ExpDefinition;
        int BattleIndex;
        uint32_t FloorDepth;
        Message<Serverproto::ExpRoomStub> RoomData;
        // One of the two is null.
        Message<Serverproto::ExpBattleRoom> BattleRoomData;
        Message<Serverproto::ExpBossRoom> BossRoomData;
    };

    /// A practice fight against another player's defence on the hill.
    struct KothChallengeContext final : AContext {
        KothChallengeContext(std::string opponentId, std::string opponentUsername,
                             std::vector<Message<Serverproto::Unit>> opponentUnits,
                             std::vector<Message<Serverproto::Spell>> opponentSpells,
                             uint64_t opponentLeaderId);

        std::string OpponentId;
        std::string OpponentUsername;
        std::vector<Message<Serverproto::Unit>> OpponentUnits;
        std::vector<Message<Serverproto::Spell>> OpponentSpells;
        uint64_t OpponentLeaderId;
    };

    struct KothContext final : AContext {
        KothContext(uint64_t playerRank, Message<Serverproto::KothLobbyOpponent> opponent);

        Message<Serverproto::KothLobbyOpponent> Opponent;
        uint64_t PlayerRank;
    };

    struct KothDefenseContext final : AContext {
        KothDefenseContext();
    };

    // Selects two things in Entering: the limited-time lobby, which is initialized with the arena
    // data below, and the squad controller of that mode.
    struct LtaPvpContext final : AContext {
        explicit LtaPvpContext(Message<Serverproto::LimitedTimeArena> arena);

        Message<Serverproto::LimitedTimeArena> LimitedTimeArenaData;
    };

    struct PvpContext final : AContext {
        PvpContext();
    };

    struct RaidContext final : AContext {
        RaidContext(Message<Serverproto::RaidDefinition> definition, Message<Serverproto::RaidStatus> status,
                    int nonSeqRaidBattleIndex);

        bool RequireFullSquadSize() const override { return false; }
        // The tier index and the attempt id are read from the status on demand, not copied, so
        // they follow the message when it is replaced. RaidStatus must not be null when they are
        // called.
        int TierIndex() const { return RaidStatus->currently_active_tier_index(); }
        // The reference points into the status message; copy the string to keep it longer than
        // that.
        const std::string& AttemptId() const { return RaidStatus->attempt_id(); }
        /// The active tier; an empty one when the definition lacks it.
        const Serverproto::RaidTier& Tier() const;

        Message<Serverproto::RaidDefinition> RaidDefinition;
        Message<Serverproto::RaidStatus> RaidStatus;
        int NonSeqRaidBattleIndex;
    };

    /// A friendly challenge. Its times are server seconds.
    struct SocialPvpContext : AContext {
        SocialPvpContext(Message<Serverproto::PlayerProfileSimple> opponentProfile, std::string challengeId,
                         int64_t inviteExpiry, int64_t battleStartCountDownExpiry, bool isChallengeAccepted,
                         Message<Serverproto::ItemCount> bolsterCost);

        std::string ChallengeId;
        int64_t InviteExpiryTimeStamp;
        int64_t BattleStartCountDownExpiryTimeStamp;
        Message<Serverproto::PlayerProfileSimple> OpponentProfile;
        bool IsChallengeAccepted;
        Message<Serverproto::ItemCount> BolsterCost;
        // Not a constructor argument: a new challenge context starts without the bolster.
        bool IsBolsterApplied = false;
    };

    // This type and the next inherit the constructors and add nothing. They differ by type alone,
    // which lets code tell the two sides of a challenge apart, while a cast to SocialPvpContext
    // still matches both; hence the base is not final.
    struct SocialPvpChallengeSendContext final : SocialPvpContext {
        using SocialPvpContext::SocialPvpContext;
    };

    struct SocialPvpChallengAcceptContext final : SocialPvpContext {
        using SocialPvpContext::SocialPvpContext;
    };

    struct TowerContext final : AContext {
        TowerContext(Ref<PersistedPlayerBattleUnits> unitsBattleInfo,
                     Message<Serverproto::TowerIdentifier> towerId, int nodeIndex,
                     uint64_t battleRestrictionId);

        bool RequireFullSquadSize() const override { return false; }

        Message<Serverproto::TowerIdentifier> TowerId;
        int NodeIndex;
    };

    // Unlike TowerContext it takes a whole node, not a restriction id, and it has an entry cost.
    struct TowerEventContext final : AContext {
        TowerEventContext(Ref<PersistedPlayerBattleUnits> unitsBattleInfo,
                          Message<Serverproto::TowerIdentifier> towerId, int nodeIndex,
                          const Serverproto::BattleNode& node);

        bool RequireFullSquadSize() const override { return false; }

        Message<Serverproto::TowerIdentifier> TowerId;
        int NodeIndex;
        uint64_t EntryCostItemId;
        uint64_t EntryCostCount;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
    void Exiting() override;
    void TickUpdate() override;
    bool CanBeNavigatedBackInto() const override;
    bool ShowGlobalBackdrop() const override { return false; }

    /// The screen's controller, once the state has made it.
    const Ref<SquadSelectController>& SquadController() const { return _squadSelectController; }

private:
    // Fills the given member, or sends the player home and returns false. The body is in the
    // source file, so the template can be instantiated from there alone.
    template <class TLobby>
    bool ResolveLobby(Ref<TLobby>& lobby);
    void LeaveForHome();
    void FillFromSavedSquad(AContext& context) const;
    void FinishControllers();

    Inject<PlayerDomainController> _playerDC{this};
    Inject<DispatchSystem> _dispatch{this};
    // Null until the squad job has run and again after Exiting, so users of SquadController have
    // to test it.
    Ref<SquadSelectController> _squadSelectController;
    // At most one of the three lobbies is set, by the context's type.
    Ref<PvpLobbyController> _pvpLobbyController;
    Ref<LtaPvpLobbyController> _ltaPvpLobbyController;
    // This and the expedition one below point at the same object as _squadSelectController, and
    // are null in the other modes.
    Ref<LtaSquadSelectController> _ltaSquadSelectController;
    Ref<ExpSquadSelectController> _expSquadSelectController;
    Ref<SocialPvpLobbyController> _socialPvpLobbyController;
};

}  // namespace Taviolo
