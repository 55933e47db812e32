#pragma once

#include <cstdint>
#include <vector>

#include "framework/popups/popup_view.h"
#include "units/model/card_list_actions.h"

namespace Taviolo {

class GamedataDomainController;
class SpellListItem;
class UnitListItem;

/// The cards that the player can now unlock: a large one for the chosen card, and a row of all of them when
/// there are several. Its button leads to the chosen card.
class CardUnlockTrackerView final : public APopupView,
                                    public Handles<DUnitListItemAction, DSpellListItemAction> {
public:
    VIEW_FIELDS(APopupView) {
        /// The large display, and the template of the rows.
        SERIALIZED(Ref<Taviolo::UnitListItem>, UnitListItem);
        SERIALIZED(Ref<Taviolo::SpellListItem>, SpellListItem);
        SERIALIZED(Ref<Transform>, ScrollListItemParent);
        SERIALIZED(Ref<Button>, GoButton);
        SERIALIZED(Ref<Button>, CloseButton);
        SERIALIZED(Ref<Label>, CardNameLabel);
        SERIALIZED(Ref<Label>, TitleLabel);
    };

    void SetData(const std::vector<uint64_t>& unitIds, const std::vector<uint64_t>& spellIds);
    void ClosePopupView() override { CloseClicked(); }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ProcessBackButton() override { CloseClicked(); }
    void HandleDispatchAction(DUnitListItemAction action) override;
    void HandleDispatchAction(DSpellListItemAction action) override;

    void SelectUnit(uint64_t unitId);
    void SelectSpell(uint64_t spellId);
    void GoClicked();
    void CloseClicked();

    Inject<GamedataDomainController> _gamedataDC{this};
    std::vector<Ref<Taviolo::UnitListItem>> _unitListItems;
    std::vector<Ref<Taviolo::SpellListItem>> _spellListItems;
    uint64_t _selectedUnitId = 0;
    uint64_t _selectedSpellId = 0;
};

}  // namespace Taviolo
