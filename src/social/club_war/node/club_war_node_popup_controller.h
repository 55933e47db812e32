#pragma once

#include <string>
#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/rpc/latest_choice.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"
#include "social/club_war/a_club_war_popup_controller.h"
#include "social/club_war/model/club_war_actions.h"
#include "social/club_war/node/club_war_node_actions.h"
#include "social/club_war/roster/club_war_roster_actions.h"

namespace Serverproto {
class ClubService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class ClubWarDomainController;
class ClubWarNodePopupView;
class GamedataDomainController;
class PlayerDomainController;
class TelemetryTranslator;

/// One node of the war map: its owner, its defence squads and who has beaten them, its rebuild and its
/// mutators. From here a member marks the node as the club's target, captures it while it stands undefended,
/// attacks one of its squads, or, on the club's own nodes, takes squads off, puts squads on, makes a squad
/// for a rebuilding node and steps through the club's other nodes. Every rule comes from the war's domain
/// controller. The details of a node that the player has cycled away from land nowhere.
class ClubWarNodePopupController final
    : public AClubWarPopupController,
      public Handles<DClubWarNodePopupViewAction, DClubWarSquadListItemAction, DClubWarNodeDirtyAction,
                     DClubWarRefreshing> {
public:
    struct Context : ITransitionContext {
        explicit Context(const Gamedata::ClubWarNode* node = nullptr) : Node(node) {}

        /// The node on show; cycling changes it.
        const Gamedata::ClubWarNode* Node;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

    const std::vector<const Gamedata::ClubWarNode*>& CycleNodes() const { return _cycleNodes; }

private:
    void HandleDispatchAction(DClubWarNodePopupViewAction action) override;
    void HandleDispatchAction(DClubWarSquadListItemAction action) override;
    void HandleDispatchAction(DClubWarNodeDirtyAction action) override;
    void HandleDispatchAction(DClubWarRefreshing action) override;

    std::string NodeId() const;
    void UpdateCycleNodeList();
    void CycleNodeDetail(int offset);
    /// Asks for the details of the node on show, for the choice of `ticket`: they are kept and `finished`
    /// told of success only while the player is still on that choice.
    void FetchNodeDetail(const LatestChoice::Ticket& ticket, Callback<void(bool)> finished);
    void RefreshNodeDetails(bool showScrim);
    void Fetch(Action finished) override;
    bool HasData() const override;
    void PopulateView() override;
    /// With the base, the club's target is read again: a target set or cleared whose answer never came may
    /// have been taken.
    void FetchAgain(const Callback<void(bool)>& finished) override;
    Ref<ClubWarNodePopupView> NodeView() const;
    void SetTarget();
    void Capture();
    void UnassignSquadFromNode(const std::string& squadId);
    void EnterBattle(const std::string& defenseId);
    void AssignSquadToNode();
    void MakeRebuildDefenseSquad();
    void EnterRebuildSquadSelect();
    /// Sends one of the popup's own events and gives its reference id.
    int64_t SendTelemetry(const char* event, const std::string& item, std::optional<int64_t> value);
    /// The node's requests hold the player's taps until their answer, whatever opens meanwhile.
    void ShowScrim();
    void HideScrims();

    Inject<Serverproto::ClubService> _clubService{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<ClubWarDomainController> _clubWarDc{this};
    Inject<LocalizationManager> _lm{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Ref<Context> _context;
    Message<Serverproto::ClubWarNodeDetailResponse> _nodeDetail;
    std::vector<const Gamedata::ClubWarNode*> _cycleNodes;
    bool _isRefreshing = false;
    /// The node on show, which cycling chooses.
    LatestChoice _nodeChoice;
    ScrimHold _requestScrim;
};

}  // namespace Taviolo
