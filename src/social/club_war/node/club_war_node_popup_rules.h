#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gamedata/tables.h"
#include "proto/serverproto.h"
#include "social/club_war/roster/club_war_roster_actions.h"

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class ClubWarDomainController;

/// What the node popup shows and offers on one node.
namespace ClubWarNodePopupRules {

using ActionType = DClubWarSquadListItemAction::ActionType;

/// The buttons of one defence slot.
struct SlotButtons {
    ActionType One = ActionType::None;
    ActionType Two = ActionType::None;
    /// The Battle button shows but cannot be tapped.
    bool BattleDisabled = false;

    bool operator==(const SlotButtons&) const = default;
};

/// The club's own nodes other than its home base, in the map's order.
std::vector<const Gamedata::ClubWarNode*> CycleNodes(const ClubWarDomainController& clubWarDc,
                                                     std::string_view clubId);
/// The place in `nodes` that `offset` steps from the current node lead to, round the ends. Without at least
/// two nodes there is nowhere to go: -1.
int CycleIndex(const std::vector<const Gamedata::ClubWarNode*>& nodes, std::string_view currentNodeId,
               int offset);

/// On an own node, during the phase that allows it, for a player who takes part.
bool CanRemoveDefenses(const ClubWarDomainController& clubWarDc, bool ownNode);
/// On an own node, for a player who takes part, while squads may be placed or the node is rebuilding.
bool CanEditDefenses(const ClubWarDomainController& clubWarDc, bool ownNode, std::string_view nodeId);

/// The buttons of the slot that shows `defense`, or of an empty slot when it is null.
SlotButtons ButtonsForSlot(const ClubWarDomainController& clubWarDc, std::string_view nodeId, bool ownNode,
                           const Serverproto::ClubWarNodeDetailResponse& nodeDetail,
                           const Serverproto::ClubWarDefense* defense);

/// The texts of the mutator keys that are given, each followed by a space.
std::string MutatorDescription(Tessark::LocalizationManager& lm,
                               const google::protobuf::RepeatedPtrField<std::string>& keys);
/// Whether the node's own icon shows in place of the default one.
bool HasMutatorIcon(const google::protobuf::RepeatedPtrField<std::string>& icons);

}  // namespace ClubWarNodePopupRules
}  // namespace Taviolo
