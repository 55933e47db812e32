/*
 * Declares a list view that is given its data from outside and reports taps by dispatching
 * actions. It keeps its own copy of the eligible units but shares the selected, ineligible and
 * bonus lists with the caller, and derived views can change how the data is taken in and how rows
 * are set up and bound.
 */
#pragma once

#include <memory>
#include <vector>

#include "battle/model/squad_select_actions.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "units/model/card_list_actions.h"
#include "units/model/persisted_player_battle_units.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

/// The unit picker's list: the units on offer, then those the mode does not take, behind a filter button.
class UnitListView : public APopupView, public Handles<DUnitListItemAction> {
public:
    using Units = std::vector<Message<Serverproto::Unit>>;

    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Button>, FilterButton);
        SERIALIZED(Ref<WrappedScrollRect>, ScrollRect);
    };

    virtual void SetUnitList(const Units& units, std::shared_ptr<const Units> selectedUnits,
                             std::shared_ptr<const Units> ineligibleUnits,
                             std::shared_ptr<const Units> activeBonusUnits,
                             const Ref<PersistedPlayerBattleUnits>& unitsBattleInfo,
                             const Message<Serverproto::Unit>& unitBeingReplaced,
                             const Gamedata::BattleRestriction* battleRestriction,
                             const Gamedata::UnitRecommendation* unitRecommendation);
    /// Lists these instead; the ineligible units follow only when asked.
    void SetFilteredData(const Units& units, bool includeIneligibleUnits);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;
    void HandleDispatchAction(DUnitListItemAction action) override;
    virtual void InitializeListItem(const Ref<UnitListItem>& listItem);
    virtual void BindListItem(const Ref<UnitListItem>& listItem, int index);

    Units _units;
    // Shared and read-only here: if the caller changes the list, a row shows it only when it is
    // next bound.
    std::shared_ptr<const Units> _selectedUnits;
    std::shared_ptr<const Units> _ineligibleUnits;
    std::shared_ptr<const Units> _activeBonusUnits;
    Ref<PersistedPlayerBattleUnits> _unitsBattleInfo;
    Message<Serverproto::Unit> _unitBeingReplaced;
    // Not owned, as with the recommendation below, so both must outlive the view's use of them.
    const Gamedata::BattleRestriction* _battleRestriction = nullptr;
    const Gamedata::UnitRecommendation* _unitRecommendation = nullptr;

private:
    // A missing list counts as 0 rows. The result is an int to match the row indexes.
    int IneligibleCount() const { return _ineligibleUnits ? static_cast<int>(_ineligibleUnits->size()) : 0; }
};

}  // namespace Taviolo
