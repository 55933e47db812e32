/*
 * Fills one row of the difficulty list from a level's definition and turns a tap on its button
 * into a dispatched action. Initialize has to run before SetData, which localizes through the
 * manager stored there. The row sends its list index and not the level, so the receiver must count
 * the levels in the same order.
 */
#include "events/expedition/difficulty_select/difficulty_select_list_item.h"

#include "events/expedition/difficulty_select/expedition_difficulty_select_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"

namespace Taviolo {

REGISTER_TYPE(DifficultySelectListItem);

namespace {

/// A line that the level leaves empty is hidden rather than shown blank.
void ShowOptional(const Ref<Label>& label, LocalizationManager& lm, const std::string& key) {
    label->GetSceneObject()->SetActive(!key.empty());
    if (!key.empty()) {
        label->SetText(lm.Localize(key));
    }
}

}  // namespace

void DifficultySelectListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _lm = dependencies->LocManager();
    _dispatch = dependencies->DispatchSystem();
    _button->Clicked.Add({this, &DifficultySelectListItem::SelectDifficulty});
}

void DifficultySelectListItem::SetData(const Serverproto::ExpeditionDifficultyLevel& level) {
    _data = level;
    _title->SetText(_lm->Localize(level.name_key()));
    ShowOptional(_recommended, *_lm, level.recommended_key());
    ShowOptional(_description, *_lm, level.description_key());
    _select->SetText(_lm->Localize("CLUB_EXPEDITION_SELECT_DIFFICULTY"));
}

void DifficultySelectListItem::Shutdown() {
    WrappedScrollRectListItem::Shutdown();
    // Pairs with the Add in Initialize; without it a row that is initialized again would answer
    // one tap twice.
    _button->Clicked.RemoveAllOf(this);
}

void DifficultySelectListItem::SelectDifficulty() {
    if (_dispatch) {
        _dispatch->Dispatch(DExpeditionSelectDifficulty{ListItemDataIndex()});
    }
}

}  // namespace Taviolo
