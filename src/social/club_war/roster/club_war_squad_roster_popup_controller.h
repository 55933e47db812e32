#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "proto/serverproto.h"
#include "social/club_war/a_club_war_popup_controller.h"
#include "social/club_war/roster/club_war_roster_actions.h"

namespace Serverproto {
class ClubService;
}

namespace Tessark {
class LocalizationManager;
class Procrastinator;
}  // namespace Tessark

namespace Taviolo {

class ClubWarDomainController;
class ClubWarSquadRosterPopupView;
class GamedataDomainController;
class PlayerDomainController;

/// The club war's defence squads: the player's own or the whole club's. Opened from the war screen it makes,
/// edits and deletes the player's squads; opened from an empty slot of a node it puts a squad on that node.
/// Making and editing happen in the squad screen; the roster itself only deletes and assigns.
class ClubWarSquadRosterPopupController final
    : public AClubWarPopupController,
      public Handles<DClubWarSquadRosterPopupViewAction, DClubWarSquadListItemAction> {
public:
    enum class Filter { LocalPlayerOnly, AllClubSquads };
    enum class ActionMode { None, Assign, Edit };

    struct Context : ITransitionContext {
        Context() = default;
        Context(Filter filter, ActionMode actionMode, std::string openedFromNodeId = {},
                int numDefensesOnNode = 0)
            : Filter(filter),
              ActionMode(actionMode),
              OpenedFromNodeId(std::move(openedFromNodeId)),
              NumDefensesOnNode(numDefensesOnNode) {}

        ClubWarSquadRosterPopupController::Filter Filter = Filter::LocalPlayerOnly;
        ClubWarSquadRosterPopupController::ActionMode ActionMode = ActionMode::None;
        /// Empty when not opened from a node.
        std::string OpenedFromNodeId;
        int NumDefensesOnNode = 0;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

    /// Null until the roster has arrived.
    const std::optional<std::vector<Message<Serverproto::ClubWarSquad>>>& AllSquads() const {
        return _allSquads;
    }
    const std::vector<Message<Serverproto::ClubWarSquad>>& LocalPlayerSquads() const {
        return _localPlayerSquads;
    }
    bool CreateSquadAllowed(std::string& reasonKey) const;
    std::string GetHeaderText() const;

private:
    void HandleDispatchAction(DClubWarSquadRosterPopupViewAction action) override;
    void HandleDispatchAction(DClubWarSquadListItemAction action) override;

    void Fetch(Action finished) override;
    bool HasData() const override;
    void SetSquadLists(const std::vector<Message<Serverproto::ClubWarSquad>>& squads);
    void PopulateView() override;
    Ref<ClubWarSquadRosterPopupView> RosterView() const;
    void ToggleFilter();
    void AddSquad();
    void EditSquad(const std::string& squadId);
    void DeleteSquad(const std::string& squadId);
    void SendDeleteSquad(const std::string& squadId);
    void AssignSquadToNode(const std::string& squadId, const std::string& nodeId);
    Message<Serverproto::ClubWarSquad> GetSquad(const std::string& squadId) const;
    bool UnderCommitMax() const;

    Inject<PlayerDomainController> _playerDc{this};
    Inject<Serverproto::ClubService> _clubService{this};
    Inject<LocalizationManager> _lm{this};
    Inject<ClubWarDomainController> _clubWarDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<Procrastinator> _procrastinator{this};
    Ref<Context> _context;
    /// Holds the player's taps from a squad's deletion or placing to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
    /// Every squad of the last fetch, the rebuilding ones too, whose units and spells are taken all the same.
    std::vector<Message<Serverproto::ClubWarSquad>> _fetchedSquads;
    std::optional<std::vector<Message<Serverproto::ClubWarSquad>>> _allSquads;
    std::vector<Message<Serverproto::ClubWarSquad>> _localPlayerSquads;
};

}  // namespace Taviolo
