/*
 * Shows the borrowed list of layouts as rows and turns a click on one into a dispatched layout
 * change. The scroll list asks BindFormationData to fill a row, the row keeps its layout and a
 * callback, and a click travels through PickFormation to FormationPicked. The view registers with
 * the dispatch system in Initialize and leaves it when it shuts down.
 */
#include "tools/preview/formation_picker_view.h"

#include "engine/scene/transform.h"

namespace Tessark::Vossel {

class Vossel_FormationPickerViewComponent final : public UI::ViewComponent<FormationPickerView> {};
REGISTER_TYPE(Vossel_FormationPickerViewComponent);
REGISTER_TYPE(FormationPickerListItem);

void FormationPickerView::ViewAssetLoaded() {
    AView::ViewAssetLoaded();
    Fields().FormationScrollRect->Initialize<FormationPickerListItem>(
        {this, &FormationPickerView::BindFormationData});
}

void FormationPickerView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    Fields().FormationScrollRect->Shutdown();
    AView::ViewShuttingDown();
}

void FormationPickerView::Initialize(const std::vector<Ref<Taviolo::VosselMapLayout>>* layouts,
                                     const Ref<SceneObject>& previewContainer) {
    _dispatchSystem->Register(this);
    _layouts = layouts;
    _previewContainer = previewContainer;
    // The row count is taken once here, so layouts added to the list later get no row until the
    // count is set again.
    Fields().FormationScrollRect->SetDataCount(static_cast<int>(_layouts->size()), true);
}

void FormationPickerView::BindFormationData(const Ref<UI::WrappedScrollRectListItem>& listItem, int index) {
    Cast<FormationPickerListItem>(listItem)->SetFormation(At(*_layouts, index),
                                                          {this, &FormationPickerView::FormationPicked});
}

// Puts the preview container back at the origin before announcing the pick, for "Reset" too, where
// the formation sent is null.
void FormationPickerView::FormationPicked(const Ref<Taviolo::VosselMapLayout>& formation) {
    if (_previewContainer) {
        _previewContainer->GetTransform()->SetPosition(Vector3::Zero());
    }
    _dispatchSystem->Dispatch(Taviolo::DVosselLayoutChangedAction{.Layout = formation});
}

void FormationPickerView::HandleDispatchAction(DMenuToggleAction action) {
    if (action.ToggledMenu == DMenuToggleAction::MenuType::FormationPicker) {
        // Toggles on the object's own active flag, so each matching action reverses the last one.
        Show(!GetSceneObject()->IsActiveSelf());
    }
}

void FormationPickerListItem::SetFormation(const Ref<Taviolo::VosselMapLayout>& formation, Picked action) {
    _formation = formation;
    _callback = std::move(action);
    _nameLabel->SetText(_formation ? _formation->LayoutName : RESET_TEXT);
    // A row can be bound repeatedly. Without the clear, handlers would pile up and one click would
    // report the pick several times.
    _envButton->Clicked.Clear();
    _envButton->Clicked.Add({this, &FormationPickerListItem::PickFormation});
}

void FormationPickerListItem::PickFormation() {
    if (_callback) {
        _callback(_formation);
    }
}

}  // namespace Tessark::Vossel
