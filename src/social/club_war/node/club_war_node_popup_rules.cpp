/*
 * Answers the node popup's questions about one node without touching a widget: which nodes the
 * arrows step through, which buttons a slot gets and what the mutator texts say. The functions
 * hold no state; each works only from its arguments, and those that need the war's present phase
 * or ownership read them from the domain controller at the time of the call. ButtonsForSlot builds
 * on the two permission checks, asking CanRemoveDefenses about a filled slot and CanEditDefenses
 * about an empty one.
 */
#include "social/club_war/node/club_war_node_popup_rules.h"

#include <algorithm>

#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_extensions.h"
#include "social/club_war/model/club_war_domain_controller.h"

namespace Taviolo::ClubWarNodePopupRules {

std::vector<const Gamedata::ClubWarNode*> CycleNodes(const ClubWarDomainController& clubWarDc,
                                                     std::string_view clubId) {
    std::vector<const Gamedata::ClubWarNode*> nodes;
    const Gamedata::ClubWar* definition = clubWarDc.Definition();
    // Without a war definition the list stays empty, which CycleIndex in turn answers with -1.
    if (definition == nullptr) {
        return nodes;
    }
    for (const Gamedata::ClubWarNode* node : List(definition->Nodes())) {
        if (node->NodeType() != Gamedata::ClubWarNodeType::HomeBase &&
            clubWarDc.IsNodeOwnedByClub(Str(node->Id()), clubId)) {
            nodes.push_back(node);
        }
    }
    return nodes;
}

// Adds the offset to the current place and wraps at either end. With 4 nodes, place 3 and offset 1
// give 4, which wraps to 0; place 0 and offset -1 give -1, which wraps to 3. A caller must check
// for -1 before using the result as an index.
int CycleIndex(const std::vector<const Gamedata::ClubWarNode*>& nodes, std::string_view currentNodeId,
               int offset) {
    if (nodes.size() < 2) {
        return -1;
    }
    const auto current = std::ranges::find_if(nodes, [currentNodeId](const Gamedata::ClubWarNode* node) {
        return Str(node->Id()) == currentNodeId;
    });
    int index = offset;
    if (current != nodes.end()) {
        index += static_cast<int>(current - nodes.begin());
    }
    const int count = static_cast<int>(nodes.size());
    if (index >= count) {
        return 0;
    }
    if (index < 0) {
        return count - 1;
    }
    return index;
}

bool CanRemoveDefenses(const ClubWarDomainController& clubWarDc, bool ownNode) {
    return ownNode && clubWarDc.IsPlayerParticipating() &&
           GamedataExtensions::AllowsRemoveSquadFromNode(clubWarDc.CurrentPhaseType());
}

// A rebuilding node takes squads even in a phase that does not allow assigning them.
bool CanEditDefenses(const ClubWarDomainController& clubWarDc, bool ownNode, std::string_view nodeId) {
    return ownNode && clubWarDc.IsPlayerParticipating() &&
           (GamedataExtensions::AllowsAssignSquadToNode(clubWarDc.CurrentPhaseType()) ||
            clubWarDc.IsNodeRebuilding(nodeId));
}

SlotButtons ButtonsForSlot(const ClubWarDomainController& clubWarDc, std::string_view nodeId, bool ownNode,
                           const Serverproto::ClubWarNodeDetailResponse& nodeDetail,
                           const Serverproto::ClubWarDefense* defense) {
    if (defense != nullptr) {
        if (ownNode) {
            if (CanRemoveDefenses(clubWarDc, ownNode) && clubWarDc.CanMoveSquad(defense->squad())) {
                return {ActionType::Remove};
            }
            return {};
        }
        // Only the verdict of CanAttack counts here, and the string handed to it is dropped. A
        // refused attack keeps the Battle button in sight, but disabled.
        std::string ignoredKey;
        return {ActionType::Battle, ActionType::None,
                !clubWarDc.CanAttack(ignoredKey, nodeId, nodeDetail, defense->squad().id())};
    }
    if (!CanEditDefenses(clubWarDc, ownNode, nodeId)) {
        return {};
    }
    // A node that is rebuilding during the battle phase gets a second button beside Assign.
    if (clubWarDc.CurrentPhaseType() == Gamedata::ClubWarPhaseType::Battle &&
        clubWarDc.IsNodeRebuilding(nodeId)) {
        return {ActionType::Assign, ActionType::NewForRebuild};
    }
    return {ActionType::Assign};
}

std::string MutatorDescription(Tessark::LocalizationManager& lm,
                               const google::protobuf::RepeatedPtrField<std::string>& keys) {
    std::string description;
    for (const std::string& key : keys) {
        // Empty keys add neither text nor space, so one real key among blanks gives that text and
        // a single space.
        if (!key.empty()) {
            description += lm.Localize(key);
            description += ' ';
        }
    }
    return description;
}

bool HasMutatorIcon(const google::protobuf::RepeatedPtrField<std::string>& icons) {
    return std::ranges::any_of(icons, [](const std::string& icon) { return !icon.empty(); });
}

}  // namespace Taviolo::ClubWarNodePopupRules
