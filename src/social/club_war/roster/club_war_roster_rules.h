#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "proto/serverproto.h"
#include "social/club_war/roster/club_war_roster_actions.h"

namespace Taviolo {

class ClubWarDomainController;

/// The order and the buttons of the club war's squad lists.
namespace ClubWarRosterRules {

using Squads = std::vector<Message<Serverproto::ClubWarSquad>>;
using ActionType = DClubWarSquadListItemAction::ActionType;

/// What a row may do: the roster's three ways of being opened.
enum class Mode { None, Assign, Edit };

/// The living before the dead; among the living the unassigned first, then by their node's place in the
/// war's map; otherwise by power, the strongest first. Squads made for a rebuilding node are left out.
Squads RosterOrder(const Squads& squads, const ClubWarDomainController& clubWarDc);
/// Those of `squads` that belong to the player, in their order.
Squads OwnSquads(const Squads& squads, std::string_view playerId);

/// The two buttons of the roster's row of a squad.
std::pair<ActionType, ActionType> SquadButtons(Mode mode, const Serverproto::ClubWarSquad& squad,
                                               std::string_view playerId,
                                               const ClubWarDomainController& clubWarDc);

/// A new squad may be made under the commit limit, and for a rebuilding node beyond it. Otherwise `reasonKey`
/// says why not.
bool CreateSquadAllowed(bool underCommitMax, std::string_view openedFromNodeId,
                        const ClubWarDomainController& clubWarDc, std::string& reasonKey);

/// The used ids less one of each of `removed`, so that a squad being edited can keep its own.
std::vector<uint64_t> WithoutOneOfEach(std::vector<uint64_t> used, const std::vector<uint64_t>& removed);

}  // namespace ClubWarRosterRules
}  // namespace Taviolo
