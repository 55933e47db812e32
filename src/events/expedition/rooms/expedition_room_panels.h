#pragma once

#include <functional>
#include <vector>

#include "battle/services/battle_restriction_utility.h"
#include "framework/controls/label.h"
#include "framework/views/widget_dependency_container.h"
#include "proto/serverproto.h"

namespace Taviolo {

class ExpBattleMutatorListItem;
class GamedataDomainController;

/// The left panels that the battle and boss rooms share: the room's restriction, and a row for each mutator.
namespace ExpeditionRoomPanels {

struct RestrictionFields {
    const BattleRestrictionUtility::Labels& Labels;
    const Ref<Label>& NoRestrictionsLabel;
    const std::vector<Ref<SceneObject>>& AllRestrictionLabels;
};

struct MutatorFields {
    const Ref<ExpBattleMutatorListItem>& Archetype;
    const Ref<RectTransform>& Root;
    const Ref<SceneObject>& NoMutatorsLabel;
};

void SetRestrictionLabelsVisible(const std::vector<Ref<SceneObject>>& labels, bool visible);

/// 0, or a restriction that game data lacks, reads as none.
void ShowRestriction(const RestrictionFields& fields, uint64_t restrictionId,
                     const GamedataDomainController& gamedata, const BattleRestrictionUtility& utility);

using MutatorClicked = std::function<Action(const Message<Serverproto::BattleMutator>&)>;

/// Adds a row under the root for each mutator that has a description, growing the root by each row's height.
void ShowMutators(const MutatorFields& fields,
                  const google::protobuf::RepeatedPtrField<Serverproto::BattleMutator>& mutators,
                  const Ref<WidgetDependencyContainer>& dependencies, const MutatorClicked& clicked,
                  std::vector<Ref<ExpBattleMutatorListItem>>& rows);

/// Takes the rows out again, and their height off the root.
void ClearMutators(const Ref<RectTransform>& root, std::vector<Ref<ExpBattleMutatorListItem>>& rows);

}  // namespace ExpeditionRoomPanels

}  // namespace Taviolo
