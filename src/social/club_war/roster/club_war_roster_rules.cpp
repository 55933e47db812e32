/*
 * Decides which squads a roster lists, in what order, which buttons each gets and whether another
 * may be created. The functions keep no state: they work from their arguments and ask the domain
 * controller about nodes and permissions.
 */
#include "social/club_war/roster/club_war_roster_rules.h"

#include <algorithm>

#include "proto/club_records.h"
#include "social/club_war/model/club_war_domain_controller.h"

namespace Taviolo::ClubWarRosterRules {

// Drops null entries and squads marked as rebuilding, then sorts a new list and leaves the input
// alone.
Squads RosterOrder(const Squads& squads, const ClubWarDomainController& clubWarDc) {
    Squads ordered;
    for (const auto& squad : squads) {
        if (squad && !squad->rebuilding_defense_squad()) {
            ordered.push_back(squad);
        }
    }
    // Living squads come before dead ones, and among the living the unassigned come first. A free
    // squad of power 10 thus precedes an assigned one of 900, and both precede a dead one of 5000.
    const auto before = [&clubWarDc](const Message<Serverproto::ClubWarSquad>& a,
                                     const Message<Serverproto::ClubWarSquad>& b) {
        if (a->dead() != b->dead()) {
            return !a->dead();
        }
        if (!a->dead()) {
            const bool aAssigned = Serverproto::AssignedToNode(*a);
            if (aAssigned != Serverproto::AssignedToNode(*b)) {
                return !aAssigned;
            }
            // Squads on the same node skip the lookup and are ranked by power; so are those whose
            // nodes share a sort order.
            if (aAssigned && a->gd_node_id() != b->gd_node_id()) {
                const int aOrder = clubWarDc.GetNodeSortOrder(a->gd_node_id());
                const int bOrder = clubWarDc.GetNodeSortOrder(b->gd_node_id());
                if (aOrder != bOrder) {
                    return aOrder < bOrder;
                }
            }
        }
        return a->power_rating() > b->power_rating();
    };
    // Stable, so squads of equal rank and power keep the order they came in.
    std::stable_sort(ordered.begin(), ordered.end(), before);
    return ordered;
}

// Keeps the input's order, so a sorted roster stays sorted.
Squads OwnSquads(const Squads& squads, std::string_view playerId) {
    Squads own;
    for (const auto& squad : squads) {
        if (squad->profile().id() == playerId) {
            own.push_back(squad);
        }
    }
    return own;
}

// The pair is the row's first and second button, with None for a button without an action. An
// assigned squad gets none in any mode.
std::pair<ActionType, ActionType> SquadButtons(Mode mode, const Serverproto::ClubWarSquad& squad,
                                               std::string_view playerId,
                                               const ClubWarDomainController& clubWarDc) {
    const bool assigned = Serverproto::AssignedToNode(squad);
    switch (mode) {
        case Mode::Edit:
            if (!assigned && squad.profile().id() == playerId) {
                return {ActionType::Edit, ActionType::Remove};
            }
            break;
        case Mode::Assign:
            if (clubWarDc.CanMoveSquad(squad) && !assigned) {
                return {ActionType::Assign, ActionType::None};
            }
            break;
        case Mode::None:
            break;
    }
    return {ActionType::None, ActionType::None};
}

bool CreateSquadAllowed(bool underCommitMax, std::string_view openedFromNodeId,
                        const ClubWarDomainController& clubWarDc, std::string& reasonKey) {
    reasonKey.clear();
    if (underCommitMax) {
        return true;
    }
    // At the cap, a squad is still allowed if the roster was opened from a node that is being
    // rebuilt.
    if (!openedFromNodeId.empty() && clubWarDc.IsNodeRebuilding(openedFromNodeId)) {
        return true;
    }
    // Set only on refusal; the clear at the top leaves it empty whenever the answer is true.
    reasonKey = "CLUB_WAR_ERROR_ALERT_AT_DEFENSE_CAP";
    return false;
}

// Removes one occurrence per listed id, so duplicates count: {5, 5, 7} without {5} gives {5, 7}.
// An id that is not found is ignored.
std::vector<uint64_t> WithoutOneOfEach(std::vector<uint64_t> used, const std::vector<uint64_t>& removed) {
    for (const uint64_t id : removed) {
        if (const auto found = std::ranges::find(used, id); found != used.end()) {
            used.erase(found);
        }
    }
    return used;
}

}  // namespace Taviolo::ClubWarRosterRules
