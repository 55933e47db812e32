/*
 * Fills and empties the restriction and mutator panels through free functions that work on fields
 * lent by the caller. The caller also owns the list of mutator rows: ShowMutators fills it, and
 * ClearMutators uses it to destroy the rows and give their height back.
 */
#include "events/expedition/rooms/expedition_room_panels.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "events/expedition/rooms/exp_battle_mutator_list_item.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo::ExpeditionRoomPanels {

void SetRestrictionLabelsVisible(const std::vector<Ref<SceneObject>>& labels, bool visible) {
    for (const Ref<SceneObject>& label : labels) {
        if (label) {
            label->SetActive(visible);
        }
    }
}

void ShowRestriction(const RestrictionFields& fields, uint64_t restrictionId,
                     const GamedataDomainController& gamedata, const BattleRestrictionUtility& utility) {
    // Id 0 skips the lookup. The labels below are switched by the result, so an unknown id and no
    // id look the same.
    const Gamedata::BattleRestriction* restriction =
        restrictionId != 0 ? gamedata.GetBattleRestriction(restrictionId) : nullptr;
    fields.NoRestrictionsLabel->GetSceneObject()->SetActive(restriction == nullptr);
    SetRestrictionLabelsVisible(fields.AllRestrictionLabels, restriction != nullptr);
    if (restriction != nullptr) {
        utility.SetLabelText(fields.Labels, restriction);
    }
}

void ShowMutators(const MutatorFields& fields,
                  const google::protobuf::RepeatedPtrField<Serverproto::BattleMutator>& mutators,
                  const Ref<WidgetDependencyContainer>& dependencies, const MutatorClicked& clicked,
                  std::vector<Ref<ExpBattleMutatorListItem>>& rows) {
    if (mutators.empty()) {
        fields.Archetype->GetSceneObject()->SetActive(false);
        fields.Root->GetSceneObject()->SetActive(false);
        fields.NoMutatorsLabel->SetActive(true);
        return;
    }
    // This drops the references without destroying the rows, so rows from an earlier call must
    // have gone through ClearMutators first.
    rows.clear();
    fields.Root->GetSceneObject()->SetActive(true);
    for (const Serverproto::BattleMutator& mutator : mutators) {
        if (mutator.desc_key().empty()) {
            continue;
        }
        const Ref<ExpBattleMutatorListItem> row = Clone(fields.Archetype, fields.Root);
        // The archetype may be hidden from an earlier call, and its copy would be hidden too.
        row->GetSceneObject()->SetActive(true);
        row->Initialize(dependencies);
        row->SetData(mutator, clicked(Share(mutator)));
        const Ref<RectTransform> rect = row->GetComponent<RectTransform>();
        // A root 100 high with two rows of 40 grows to 140 and then 180; ClearMutators takes it
        // back to 100. A row without a rect counts as 0 in both places, which keeps the two in
        // balance.
        fields.Root->SetHeight(fields.Root->Size().y + (rect ? rect->Size().y : 0.0f));
        rows.push_back(row);
    }
    fields.Archetype->GetSceneObject()->SetActive(false);
    fields.NoMutatorsLabel->SetActive(false);
}

void ClearMutators(const Ref<RectTransform>& root, std::vector<Ref<ExpBattleMutatorListItem>>& rows) {
    for (const Ref<ExpBattleMutatorListItem>& row : rows) {
        if (!row) {
            continue;
        }
        // Fetched before the row is destroyed, because its height is still needed afterwards.
        const Ref<RectTransform> rect = row->GetComponent<RectTransform>();
        row->Shutdown();
        row->GetSceneObject()->Destroy();
        if (root) {
            root->SetHeight(root->Size().y - (rect ? rect->Size().y : 0.0f));
        }
    }
    rows.clear();
}

}  // namespace Taviolo::ExpeditionRoomPanels
