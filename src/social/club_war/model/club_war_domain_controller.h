#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "gamedata/tables.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club_war/model/club_war_actions.h"

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;
class TelemetryTranslator;

/// What every analytics event of a war carries. `ClubWarId` is the event's name.
struct DClubWarTelemetryInfo {
    DClubWarTelemetryInfo() = default;
    DClubWarTelemetryInfo(std::string playerClubId, std::string clubWarId, std::string matchId,
                          uint64_t points, int32_t numNodesOwned);

    std::string PlayerClubId{};
    std::string ClubWarId{};
    std::string MatchId{};
    uint64_t Points = 0;
    int32_t NumNodesOwned = 0;
    AnalyticsData Data{};
};

/// The war that the player's club is in, while the war screen is open, and the rules that the screens apply
/// before they ask the server. Three clubs fight, as teams, over the nodes of a map from the game data.
class ClubWarDomainController final : public Object,
                                      public Loggable<LogCategory::Club>,
                                      public Handles<DClubWarNodeTargetChangedAction> {
public:
    using Team = Gamedata::ClubWarTeam;
    using NodeSummary = Serverproto::ClubWar::NodeSummary;
    using NodeDetail = Serverproto::ClubWarNodeDetailResponse;

    static constexpr float MIN_REFRESH_WAR_RATE_S = 60.0f;

    void Initialize();
    void Shutdown();

    // The war
    void SetWar(const Message<Serverproto::ClubWar>& war, const TelemetryTranslator& telemetryTranslator);
    void ReleaseWarData();
    /// Null without a war, and for one that the game data lacks.
    const Gamedata::ClubWar* Definition() const { return _definition; }
    const DClubWarTelemetryInfo& TelemetryInfo() const { return _telemetryInfo; }
    uint64_t TotalClubPower() const { return _totalClubPower; }
    /// The score that wins the last war set, 0 for one that the game data lacks. Like the club's power it
    /// outlasts the release of the war, for the results of a battle fought from its screen.
    int32_t WinConditionPointThreshold() const { return _winConditionPointThreshold; }
    uint64_t WarStartTime() const { return War().war_start_time(); }
    float RefreshWarRateS() const;

    // Who takes part
    bool IsPlayerParticipating() const { return War().has_player_state(); }
    Message<Serverproto::ClubWarPlayerState> PlayerState() const { return Share(War().player_state()); }
    const google::protobuf::RepeatedPtrField<std::string>& GetRegisteredPlayers() const;
    void AddRegisteredPlayer(const std::string& playerId);
    void RemoveRegisteredPlayer(const std::string& playerId);

    // Phases
    const Gamedata::ClubWarPhase* CurrentPhase() const { return GetPhase(War().phase()); }
    const Gamedata::ClubWarPhase* NextPhase() const { return GetPhase(War().phase() + 1); }
    Gamedata::ClubWarPhaseType CurrentPhaseType() const;
    DateTime CurrentPhaseEndTime() const;

    // Teams
    Team LocalPlayerTeam() const { return _localPlayerTeam; }
    Team GetTeamFromClubId(std::string_view clubId) const;
    Message<Serverproto::ClubWarClub> GetClubForTeam(Team team) const;
    /// Empty for a team without a club.
    std::string GetClubIdForTeam(Team team) const;

    // Nodes
    /// A node that the server has not reported is in its initial state. Null for an unknown id.
    Message<NodeSummary> GetNodeSummary(std::string_view nodeId) const;
    const Gamedata::ClubWarNode* GetNodeDefinition(std::string_view nodeId) const;
    int GetNodeSortOrder(std::string_view nodeId) const;
    bool IsNodeOwnedByClub(std::string_view nodeId, std::string_view clubId) const;
    bool IsNodeOwnedByValidTeam(const NodeDetail& nodeDetail) const;
    bool IsNodeRebuilding(std::string_view nodeId) const;
    bool TeamOwnsAdjacentNode(Team team, std::string_view nodeId) const;
    /// Of those that the server has reported, and without the home base.
    int NumNodesOwnedByTeam(Team team) const;
    /// Adds the team's nodes that can be reached from that one over its own territory.
    void ConnectedNodesOwnedByTeam(std::string_view nodeId, Team team,
                                   std::set<std::string>& connectedNodes) const;
    float PointsPerSecond(Team team, bool& bonusEnabled) const;

    // Rules
    /// `squadId` names one of the node's defences, or is empty. The key is empty where nothing needs saying.
    bool CanAttack(std::string& errorLocKey, std::string_view nodeId, const NodeDetail& nodeDetail,
                   std::string_view squadId = {}) const;
    bool CanCapture(std::string_view nodeId, const NodeDetail& nodeDetail) const;
    bool CanTarget(const NodeDetail& nodeDetail) const { return IsNodeOwnedByValidTeam(nodeDetail); }
    bool CanMoveSquad(const Serverproto::ClubWarSquad& squad) const;
    int MaxDefenseCommited() const;
    /// The node that the club's leaders have marked; empty in the phases that have no target.
    std::string GetNodeTarget() const;
    /// Fog hides the defences of the other clubs.
    bool IsFogEnabled() const;
    bool AllowViewAllClubSquads() const;

    // Patches that last until the next `SetWar`
    /// Takes over the fields that are not zero or empty.
    void LocallyModifyNodeSummary(const Message<NodeSummary>& nodeSummary);
    void LocallyModifyNodeSummaryFromNodeDetail(std::string_view nodeId, const NodeDetail& nodeDetail);

    // What the player has put into defence squads
    void PopulateUsedDefenseUnits(const std::vector<Message<Serverproto::ClubWarSquad>>& allClubSquads);
    bool UsedDefenseUnitsPopulated() const { return _usedDefenseUnitsPopulated; }
    const std::vector<uint64_t>& UsedDefenseUnitIds() const { return _usedDefenseUnitIds; }
    const std::vector<uint64_t>& UsedDefenseSpellIds() const { return _usedDefenseSpellIds; }

private:
    void HandleDispatchAction(DClubWarNodeTargetChangedAction action) override;

    /// An empty record while there is no war.
    const Serverproto::ClubWar& War() const {
        return _war ? *_war : Serverproto::ClubWar::default_instance();
    }
    const Gamedata::ClubWarPhase* GetPhase(uint64_t index) const;
    std::string_view GetHomeBase(Team team) const;
    std::vector<std::string_view> GetNeighbors(std::string_view nodeId) const;
    bool IsNodeOwnedByTeam(std::string_view nodeId, Team team) const;
    DClubWarTelemetryInfo MakeTelemetryInfo(const TelemetryTranslator& translator) const;

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<DispatchSystem> _dispatchSystem{this};

    Message<Serverproto::ClubWar> _war;
    const Gamedata::ClubWar* _definition = nullptr;
    std::map<std::string, Message<NodeSummary>, std::less<>> _nodeSummaryMap;
    std::map<std::string, Team, std::less<>> _clubWarTeamMapping;
    Team _localPlayerTeam = Team::INVALID;
    uint64_t _totalClubPower = 0;
    int32_t _winConditionPointThreshold = 0;
    DClubWarTelemetryInfo _telemetryInfo;
    bool _usedDefenseUnitsPopulated = false;
    std::vector<uint64_t> _usedDefenseUnitIds;
    std::vector<uint64_t> _usedDefenseSpellIds;
};

}  // namespace Taviolo
