/*
 * Fills in the transition contexts that tell the squad screen which battle it prepares for. The
 * constructors hand a game mode to the shared base AContext, keep what is peculiar to their battle
 * in their own members, and put what the screen handles alike for different battles into base
 * fields: restriction ids, excluded units and spells, the action mode, unit states and the text
 * for battle logs. SquadSelectController reads the base fields while it initializes and casts to
 * the concrete type where it needs the rest. Some contexts share a game mode, so the type, not the
 * mode, tells them apart.
 */
#include "battle/squad/squad_select_game_state.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"

namespace Taviolo {

using enum Gamedata::GameMode;
using State = SquadSelectGameState;

// Copies only the ids. The controller looks the records up when it initializes and takes an id of
// 0 as no restriction.
void State::AContext::TakeRestrictionsOf(const Serverproto::BattleNode& node) {
    BattleRestrictionId = node.battle_restriction();
    UnitBonusRestrictionId = node.unit_bonus_restriction();
}

// The identifier is copied rather than moved, because the base initializer and the log text below
// both read through it. It must not be null.
State::CampaignContext::CampaignContext(
    Message<Serverproto::CampaignIdentifier> identifier, const Serverproto::BattleNode& node,
    Gamedata::GameMode gameMode, std::optional<uint64_t> otherDifficultyCampaignId,
    Message<Serverproto::BattleNodeOverrideDescriptor> nodeOverrideDescriptor)
    : AContext(gameMode, identifier->campaign_id(), otherDifficultyCampaignId),
      CampaignIdentifier(identifier) {
    TakeRestrictionsOf(node);
    NodeOverrideDescriptor = std::move(nodeOverrideDescriptor);
    // Campaign 12, map 0, node 3 and battle 1 give "Campaign:12:0:3:1".
    LogMetadataBattle =
        "Campaign:" + Format("{0}:{1}:{2}:{3}", identifier->campaign_id(), identifier->map_index(),
                             identifier->node_index(), identifier->battle_index());
}

// The node is read during construction and not kept, so the caller's reference need not outlive
// the call.
State::ClubDungeonContext::ClubDungeonContext(
    std::string dungeonId, int mapIndex, int nodeIndex, const Serverproto::BattleNode& node,
    Message<Serverproto::BattleNodeOverrideDescriptor> nodeOverrideDescriptor)
    : AContext(GAME_MODE_CLUB_DUNGEON),
      DungeonId(std::move(dungeonId)),
      MapIndex(mapIndex),
      NodeIndex(nodeIndex) {
    TakeRestrictionsOf(node);
    NodeOverrideDescriptor = std::move(nodeOverrideDescriptor);
    LogMetadataBattle = "ClubDungeon";
}

// Units and spells that have been used are barred through the base's excluded lists, from which
// the controller seeds its ineligible lists. They also count against the maximum number of units.
State::ClubWarContext::ClubWarContext(std::string gdNodeId, std::string defenseId, Ids usedUnitIds,
                                      Ids usedSpellIds, int maxNumUnits,
                                      Message<Serverproto::ClubWarSquad> opponentSquad,
                                      DClubWarTelemetryInfo telemetryInfo,
                                      std::string opponentClubWarTelemetryId)
    : AContext(GAME_MODE_CLUB_WAR),
      GdNodeId(std::move(gdNodeId)),
      DefenseId(std::move(defenseId)),
      OpponentSquad(std::move(opponentSquad)),
      TelemetryInfo(std::move(telemetryInfo)),
      OpponentClubWarTelemetryId(std::move(opponentClubWarTelemetryId)) {
    ExcludedUnits = std::move(usedUnitIds);
    ExcludedUnitsAlertKey = "CLUB_WAR_UNIT_ALREADY_ATTACKED";
    ExcludedSpells = std::move(usedSpellIds);
    ExcludedSpellsAlertKey = "CLUB_WAR_SPELL_ALREADY_ATTACKED";
    MaxUnitCount = maxNumUnits;
    // Counts the member, since the parameter has been moved from; this has to stay below that
    // move. With a maximum of 15 and 12 used units, 3 are left, which UnitSlotsToFill takes as its
    // cap if it is below MAX_UNITS.
    CurrentUnitCount = static_cast<int>(ExcludedUnits.size());
    RestrictUnitCountLocKey = "CLUB_WAR_REACHED_MAX_ATTACK_UNITS";
}

// Two sets of ids come in: unitIds and spellIds are the squad that the screen starts from, while
// the used ids are barred from it.
State::ClubWarDefenseContext::ClubWarDefenseContext(DClubWarTelemetryInfo telemetryInfo, std::string gdNodeId,
                                                    std::string squadId, bool immediateSet, Ids unitIds,
                                                    Ids spellIds, uint64_t leaderUnitId, Ids usedUnitIds,
                                                    Ids usedSpellIds, int numDefensesOnNode)
    : AContext(GAME_MODE_CLUB_WAR_DEFENSE),
      GdNodeId(std::move(gdNodeId)),
      SquadId(std::move(squadId)),
      ImmediateSet(immediateSet && !GdNodeId.empty()),
      TelemetryInfo(std::move(telemetryInfo)),
      NumDefensesOnNode(numDefensesOnNode) {
    ActionMode = SquadActionMode::SetSquad;
    // The starting squad goes in through the same update methods that the controller's
    // CreateContext uses to write an edited squad back.
    UpdateUnits(std::move(unitIds));
    UpdateSpells(std::move(spellIds));
    UpdateLeader(leaderUnitId);
    ExcludedUnits = std::move(usedUnitIds);
    ExcludedUnitsAlertKey = "CLUB_WAR_UNIT_ALREADY_IN_OTHER_SQUAD";
    ExcludedSpells = std::move(usedSpellIds);
    ExcludedSpellsAlertKey = "CLUB_WAR_SPELL_ALREADY_IN_OTHER_SQUAD";
}

// The event id is copied, not moved, as the base initializer and the log text read it too. The
// entry cost is copied out because the node is not kept.
State::EventContext::EventContext(Message<Serverproto::EventIdentifier> eventId,
                                  const Serverproto::BattleNode& node,
                                  EventGameStateContext::EventType eventType, bool isLastTier,
                                  uint32_t ruleset)
    : AContext(GAME_MODE_EVENT, eventId->event_content_id()),
      EventId(eventId),
      EntryCostItemId(node.entry_cost_id()),
      EntryCostCount(node.entry_cost_count()),
      EventType(eventType),
      IsLastTier(isLastTier),
      Ruleset(ruleset) {
    TakeRestrictionsOf(node);
    // Content id 40 with tier index 2 gives "Event:40:2".
    LogMetadataBattle = "Event:" + Format("{0}:{1}", eventId->event_content_id(), eventId->tier_index());
}

// A null battle room is accepted and means no restriction; the boss room constructor relies on
// that.
State::ExpBattleContext::ExpBattleContext(Message<Serverproto::ExpeditionStatus> status,
                                          Message<Serverproto::ExpeditionDefinition> definition,
                                          int battleIndex, uint32_t floorDepth,
                                          Message<Serverproto::ExpRoomStub> room,
                                          Message<Serverproto::ExpBattleRoom> battleRoom)
    : AContext(GAME_MODE_EXPEDITION),
      ExpStatus(std::move(status)),
      ExpDefinition(std::move(definition)),
      BattleIndex(battleIndex),
      FloorDepth(floorDepth),
      RoomData(std::move(room)),
      BattleRoomData(battleRoom) {
    BattleRestrictionId = battleRoom ? battleRoom->battle_restriction() : 0;
}

// Delegates with an empty battle room, which leaves the restriction at 0, and then overwrites it
// from the boss room. Since BattleRoomData stays empty, GetEntryCostFromContext reports no cost
// for a boss battle. The boss room is read without a check, so it must not be null.
State::ExpBattleContext::ExpBattleContext(Message<Serverproto::ExpeditionStatus> status,
                                          Message<Serverproto::ExpeditionDefinition> definition,
                                          int battleIndex, uint32_t floorDepth,
                                          Message<Serverproto::ExpRoomStub> room,
                                          Message<Serverproto::ExpBossRoom> bossRoom)
    : ExpBattleContext(status, definition, battleIndex, floorDepth, room,
                       Message<Serverproto::ExpBattleRoom>()) {
    BossRoomData = bossRoom;
    BattleRestrictionId = bossRoom->battle_restriction();
    UnitBonusRestrictionId = bossRoom->recommended_units();
}

// Shares its game mode with KothContext, so code that treats the two differently has to test the
// type, as ShowOpponentPreview does.
State::KothChallengeContext::KothChallengeContext(std::string opponentId, std::string opponentUsername,
                                                  std::vector<Message<Serverproto::Unit>> opponentUnits,
                                                  std::vector<Message<Serverproto::Spell>> opponentSpells,
                                                  uint64_t opponentLeaderId)
    : AContext(GAME_MODE_KOTH),
      OpponentId(std::move(opponentId)),
      OpponentUsername(std::move(opponentUsername)),
      OpponentUnits(std::move(opponentUnits)),
      OpponentSpells(std::move(opponentSpells)),
      OpponentLeaderId(opponentLeaderId) {
    LogMetadataBattle = "KothChallenge";
}

State::KothContext::KothContext(uint64_t playerRank, Message<Serverproto::KothLobbyOpponent> opponent)
    : AContext(GAME_MODE_KOTH), Opponent(std::move(opponent)), PlayerRank(playerRank) {
    LogMetadataBattle = "Koth";
}

State::KothDefenseContext::KothDefenseContext() : AContext(GAME_MODE_KOTH_DEFENSE) {
    ActionMode = SquadActionMode::SetSquad;
}

State::LtaPvpContext::LtaPvpContext(Message<Serverproto::LimitedTimeArena> arena)
    : AContext(GAME_MODE_LIMITED_TIME_ARENA), LimitedTimeArenaData(arena) {
    // A null arena counts as no restriction.
    BattleRestrictionId = arena ? arena->battle_restriction() : 0;
}

State::PvpContext::PvpContext() : AContext(GAME_MODE_PVP) {
    LogMetadataBattle = "Pvp";
}

State::RaidContext::RaidContext(Message<Serverproto::RaidDefinition> definition,
                                Message<Serverproto::RaidStatus> status, int nonSeqRaidBattleIndex)
    : AContext(GAME_MODE_RAID),
      RaidDefinition(std::move(definition)),
      RaidStatus(status),
      NonSeqRaidBattleIndex(nonSeqRaidBattleIndex) {
    // Has to wait for the body: Tier() reads RaidDefinition, which the initializer list sets
    // first.
    BattleRestrictionId = Tier().battle_restriction();
    // Created even when the run has no unit states yet, so the view is handed an empty collection
    // rather than null.
    UnitsBattleInfo = New<PersistedPlayerBattleUnits>();
    // The run's record holds the enemies' states beside the player's; an enemy of the same kind as one of the
    // player's units must not stand in for it.
    for (const auto& state : ShareAll(status->unit_status())) {
        if (!state->is_enemy()) {
            UnitsBattleInfo->Add(state);
        }
    }
    ExcludedSpells = Lists::ToVector(status->used_spell_ids());
    ExcludedSpellsAlertKey = "RAID_SPELL_ALREADY_USED";
}

// Gives the default tier when the index is outside the definition's list. With 3 tiers, indexes 0
// to 2 give a listed tier, while -1 and 3 give the default, whose restriction and entry cost read
// as 0. The returned reference points into RaidDefinition or to the static default message, so it
// outlives the call but must not be kept longer than the definition.
const Serverproto::RaidTier& State::RaidContext::Tier() const {
    const bool isListed = TierIndex() >= 0 && TierIndex() < RaidDefinition->tiers_size();
    return isListed ? RaidDefinition->tiers(TierIndex()) : Serverproto::RaidTier::default_instance();
}

// The acceptance given here is only a starting value: CreateContext writes the screen's own state
// over it, along with the bolster flag, so that a reopened screen resumes where it was.
State::SocialPvpContext::SocialPvpContext(Message<Serverproto::PlayerProfileSimple> opponentProfile,
                                          std::string challengeId, int64_t inviteExpiry,
                                          int64_t battleStartCountDownExpiry, bool isChallengeAccepted,
                                          Message<Serverproto::ItemCount> bolsterCost)
    : AContext(GAME_MODE_SOCIAL_PVP),
      ChallengeId(std::move(challengeId)),
      InviteExpiryTimeStamp(inviteExpiry),
      BattleStartCountDownExpiryTimeStamp(battleStartCountDownExpiry),
      OpponentProfile(std::move(opponentProfile)),
      IsChallengeAccepted(isChallengeAccepted),
      BolsterCost(std::move(bolsterCost)) {
    LogMetadataBattle = "SocialPvp";
}

// Takes the restriction as a bare id, where the tower event context reads it off a node. Both use
// GAME_MODE_TOWER, so the type decides which of them has an entry cost.
State::TowerContext::TowerContext(Ref<PersistedPlayerBattleUnits> unitsBattleInfo,
                                  Message<Serverproto::TowerIdentifier> towerId, int nodeIndex,
                                  uint64_t battleRestrictionId)
    : AContext(GAME_MODE_TOWER), TowerId(std::move(towerId)), NodeIndex(nodeIndex) {
    UnitsBattleInfo = std::move(unitsBattleInfo);
    BattleRestrictionId = battleRestrictionId;
    LogMetadataBattle = Format("Tower:{0}", nodeIndex);
}

State::TowerEventContext::TowerEventContext(Ref<PersistedPlayerBattleUnits> unitsBattleInfo,
                                            Message<Serverproto::TowerIdentifier> towerId, int nodeIndex,
                                            const Serverproto::BattleNode& node)
    : AContext(GAME_MODE_TOWER),
      TowerId(std::move(towerId)),
      NodeIndex(nodeIndex),
      EntryCostItemId(node.entry_cost_id()),
      EntryCostCount(node.entry_cost_count()) {
    UnitsBattleInfo = std::move(unitsBattleInfo);
    BattleRestrictionId = node.battle_restriction();
    LogMetadataBattle = Format("TowerEvent:{0}", nodeIndex);
}

}  // namespace Taviolo
