/*
 * Shows the preview of an enemy in answer to a dispatched action. The controller passes the
 * preview and its stats to the view, which fills its unit card, role, name and categories before
 * it is shown. The card widget is initialized once the view's asset has loaded, and SetUnit relies
 * on that.
 */
#include "pve/mini_details/mini_unit_details_controller.h"

#include "engine/core/strings.h"
#include "gamedata/gamedata_domain_controller.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

REGISTER_VIEW(MiniUnitDetailsView);

void MiniUnitDetailsController::HandleDispatchAction(DMiniUnitDetailsShowEnemyPreview action) {
    if (!_view || !action.EnemyUnitPreview) {
        return;
    }
    // The stat override is optional; an empty default message stands in, so that SetUnit can take
    // a reference and needs no null check.
    _view->SetUnit(*action.EnemyUnitPreview, action.UnitStatOverride
                                                 ? *action.UnitStatOverride
                                                 : Serverproto::UnitStatOverride::default_instance());
    _view->Show(true);
}

void MiniUnitDetailsView::ViewAssetLoaded() {
    APressedPopupView::ViewAssetLoaded();
    Fields().UnitListItem->Initialize(WidgetDependencies(), Ref<Object>(this));
}

void MiniUnitDetailsView::ViewShuttingDown() {
    // The view may shut down before its asset has loaded, and then there is no card to shut down.
    if (HasFields()) {
        Fields().UnitListItem->Shutdown();
    }
    APressedPopupView::ViewShuttingDown();
}

void MiniUnitDetailsView::SetUnit(const Serverproto::EnemyUnitPreview& preview,
                                  const Serverproto::UnitStatOverride& stats) {
    SerializedFields& fields = Fields();
    fields.UnitListItem->SetUnit(preview, stats);

    const GamedataDomainController::Ids categories(preview.categories());
    const Gamedata::UnitCategory* role = _gamedataDc->GetUnitRole(categories);
    // Without a role the icon and label turn transparent, which also hides the sprite and text
    // left from the previous enemy.
    const float alpha = role != nullptr ? 1.0f : 0.0f;
    fields.RoleIcon->SetAlpha(alpha);
    fields.RoleLabel->SetAlpha(alpha);
    if (role != nullptr) {
        fields.RoleIcon->SetSprite(fields.UnitRoleSpriteLookup->GetSprite(Str(role->Icon())));
        fields.RoleLabel->SetText(_lm->Localize(Str(role->NameKey())));
    }
    fields.NameLabel->SetText(_lm->Localize(preview.name_key()));

    // The string is a member that outlives the call, so the last enemy's categories have to go
    // first. Two categories A and B then give A, separator, B, with none at either end.
    _categoriesText.clear();
    const std::string separator = _lm->Localize("LIST_SEPARATOR");
    for (const Gamedata::UnitCategory* category : _gamedataDc->GetUnitPrimaryCategories(categories)) {
        if (!_categoriesText.empty()) {
            _categoriesText += separator;
        }
        _categoriesText += _lm->Localize(Str(category->NameKey()));
    }
    fields.CategoriesLabel->SetText(_categoriesText);
}

}  // namespace Taviolo
