#pragma once

#include <string>
#include <vector>

#include "app/kit/pressed/pressed_popup_controller.h"
#include "app/kit/pressed/pressed_popup_view.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/fonts/sprite_sheet_name_lookup.h"
#include "gamedata/tables.h"
#include "units/model/unit_stats_actions.h"

namespace Taviolo {

class GamedataDomainController;

/// What a unit's role does in battle: its icon and name over the panel that the template keeps for that
/// role, found by the role's icon name.
class UnitRoleDetailView final : public APressedPopupView {
public:
    struct UnitRole {
        SERIALIZED(std::string, RoleIcon);
        SERIALIZED(Ref<SceneObject>, Detail);
    };

    VIEW_FIELDS(APressedPopupView) {
        SERIALIZED(Ref<Image>, RoleIcon);
        SERIALIZED(Ref<Label>, RoleLabel);
        SERIALIZED(std::vector<UnitRole>, UnitRoles);
        SERIALIZED(Ref<SpriteSheetNameLookup>, UnitRoleSpriteLookup);
    };

    /// False when there is no such unit, and then it changes nothing.
    bool SetUnit(uint64_t unitDefId);

    /// The icon and the name of a unit's role, wherever a role is shown.
    static void ShowRole(const Gamedata::UnitCategory* role, const SpriteSheetNameLookup& sprites,
                         LocalizationManager& lm, Image& icon, Label& label);

private:
    Inject<GamedataDomainController> _gamedataDC{this};
};

/// Shows the role panel while a finger holds a unit's role. Each owner has its own.
class UnitRoleDetailController final : public APressedPopupController<UnitRoleDetailView>,
                                       public Handles<DUnitRoleDetailAction> {
private:
    void HandleDispatchAction(DUnitRoleDetailAction action) override;

    Inject<GamedataDomainController> _gamedataDC{this};
};

}  // namespace Taviolo
