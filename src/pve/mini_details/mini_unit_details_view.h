#pragma once

#include "app/kit/pressed/pressed_popup_view.h"
#include "engine/ui/image.h"
#include "framework/fonts/sprite_sheet_name_lookup.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;
class UnitListItem;

/// An enemy of a battle node, shown while a finger rests on it: its card, role, name and categories.
class MiniUnitDetailsView final : public APressedPopupView {
public:
    VIEW_FIELDS(APressedPopupView) {
        SERIALIZED(Ref<Taviolo::UnitListItem>, UnitListItem);
        SERIALIZED(Ref<Image>, RoleIcon);
        SERIALIZED(Ref<Label>, RoleLabel);
        SERIALIZED(Ref<Label>, NameLabel);
        SERIALIZED(Ref<Label>, CategoriesLabel);
        SERIALIZED(Ref<SpriteSheetNameLookup>, UnitRoleSpriteLookup);
    };

    void SetUnit(const Serverproto::EnemyUnitPreview& preview, const Serverproto::UnitStatOverride& stats);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    Inject<GamedataDomainController> _gamedataDc{this};
    std::string _categoriesText;
};

}  // namespace Taviolo
