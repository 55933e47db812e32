/*
 * Finds a unit's role from its definition id, draws the role's icon and name, and switches on the
 * detail panel whose icon name matches. The dispatched action reaches the controller, which fills
 * the view before showing it, so an unknown id opens nothing.
 */
#include "units/widgets/unit_role_detail_controller.h"

#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(UnitRoleDetailController);
REGISTER_VIEW(UnitRoleDetailView);

void UnitRoleDetailView::ShowRole(const Gamedata::UnitCategory* role, const SpriteSheetNameLookup& sprites,
                                  LocalizationManager& lm, Image& icon, Label& label) {
    icon.SetSprite(sprites.GetSprite(Str(OrEmpty(role).Icon())));
    label.SetText(role != nullptr ? lm.Localize(Str(role->NameKey())) : std::string{});
}

bool UnitRoleDetailView::SetUnit(uint64_t unitDefId) {
    const Gamedata::Unit* unitDef = _gamedataDC->GetUnitDefinition(unitDefId);
    if (unitDef == nullptr) {
        return false;
    }
    SerializedFields& fields = Fields();
    const Gamedata::UnitCategory* role = _gamedataDC->GetUnitRole(unitDef);
    ShowRole(role, *fields.UnitRoleSpriteLookup, *_lm, *fields.RoleIcon, *fields.RoleLabel);
    const std::string_view roleIcon = Str(OrEmpty(role).Icon());
    for (const UnitRole& entry : fields.UnitRoles) {
        if (entry.Detail) {
            // A unit without a role switches each panel off; the null test keeps an entry with a
            // blank icon name from matching.
            entry.Detail->SetActive(role != nullptr && entry.RoleIcon == roleIcon);
        }
    }
    return true;
}

void UnitRoleDetailController::HandleDispatchAction(DUnitRoleDetailAction action) {
    if (_view && _view->HasFields() && _view->SetUnit(action.UnitDefId)) {
        _view->Show(true);
    }
}

}  // namespace Taviolo
