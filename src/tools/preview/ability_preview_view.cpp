/*
 * Shows the preview menu and turns its buttons, list entries and keys into actions, without
 * touching the previews itself. ViewAssetLoaded wires the controls and ViewShuttingDown takes the
 * handlers off again. The controller answers the actions and reports back through
 * ShowLoadedPreview, which switches between the loaded and unloaded halves. It also calls
 * TickUpdate, where the keys are read.
 */
#include "tools/preview/ability_preview_view.h"

#include "engine/core/strings.h"
#include "engine/ui/input.h"
#include "engine/ui/toggle.h"
#include "framework/assets/asset_id.h"
#include "tools/preview/ability_preview.h"

namespace Tessark::Vossel {

class Vossel_AbilityPreviewViewComponent final : public UI::ViewComponent<AbilityPreviewView> {};
REGISTER_TYPE(Vossel_AbilityPreviewViewComponent);
REGISTER_TYPE(AbilityPreviewAssetListItem);

namespace {

// Only the text that the input box starts with; it has no effect until the interrupt toggle is on.
constexpr float DEFAULT_INTERRUPT_AT_S = 1;

}  // namespace

void AbilityPreviewView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    Fields().PreviewSelectList->Initialize<AbilityPreviewAssetListItem>(
        {this, &AbilityPreviewView::BindPreviewSelectData});
    Fields().PlayButton->Clicked.Add({this, &AbilityPreviewView::PlayClicked});
    Fields().InterruptToggle->ValueChanged.Add(
        {this, [this](bool isOn) { Fields().InterruptAtInputS->SetInteractable(isOn); }});
    Fields().ReloadPreview->Clicked.Add(
        {this, [this] { Dispatch(DAbilityPreviewMenuViewAction::Type::ReloadPreview); }});
    Fields().UnloadPreview->Clicked.Add(
        {this, [this] { Dispatch(DAbilityPreviewMenuViewAction::Type::UnloadPreview); }});
    Fields().InterruptAtInputS->SetText(Format("{0}", DEFAULT_INTERRUPT_AT_S));
    // The handler above hears only changes, so the box is matched to the toggle's starting state
    // here.
    Fields().InterruptAtInputS->SetInteractable(Fields().InterruptToggle->IsOn());
    ShowLoadedPreview(false, nullptr);
    _dispatchSystem->Register(this);
}

void AbilityPreviewView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    // The fields may not be there at shutdown, but the dispatch registration is undone either way.
    if (HasFields()) {
        Fields().PreviewSelectList->Shutdown();
        Fields().PlayButton->Clicked.Clear();
        Fields().InterruptToggle->ValueChanged.Clear();
        Fields().ReloadPreview->Clicked.Clear();
        Fields().UnloadPreview->Clicked.Clear();
    }
    AStandardView::ViewShuttingDown();
}

void AbilityPreviewView::UpdatePreviewAssetIds(const std::vector<std::string>* assetIds) {
    // A null pointer empties the list. The ids are copied, so the view does not depend on the
    // caller's vector, and they are stored before the count is set because binding an item reads
    // them by index.
    _previewAssetIds = assetIds != nullptr ? *assetIds : std::vector<std::string>{};
    Fields().PreviewSelectList->SetDataCount(static_cast<int>(_previewAssetIds.size()), true);
}

void AbilityPreviewView::BindPreviewSelectData(const Ref<UI::WrappedScrollRectListItem>& listItem,
                                               int index) {
    const std::string& assetId = At(_previewAssetIds, index);
    // The item shows the short asset name, while a click sends the full id, which is what loading
    // needs.
    Cast<AbilityPreviewAssetListItem>(listItem)->SetData(
        _assetIdCache->GetAssetId(assetId).AssetName, assetId,
        {this,
         [this](const std::string& id) { Dispatch(DAbilityPreviewMenuViewAction::Type::LoadPreview, id); }});
}

void AbilityPreviewView::ShowLoadedPreview(bool showLoaded, const Ref<AbilityPreview>& preview) {
    if (!HasFields()) {
        return;
    }
    // The preview may be null even with showLoaded set, when the loaded asset has no preview
    // component.
    if (preview) {
        Fields().PreviewNameLabel->SetText(preview->Name());
        Fields().PreviewDurationLabel->SetText(Format("Duration: {0: 0.00}s", preview->CalculateDurationS()));
    }
    Fields().PreviewLoadedContainer->SetActive(showLoaded);
    Fields().PreviewUnloadedContainer->SetActive(!showLoaded);
    if (!showLoaded) {
        // Switching the interrupt off here keeps the choice from carrying over to the next
        // preview.
        Fields().InterruptToggle->SetIsOn(false);
    }
}

// An empty result lets the preview run to its end. With the toggle on and the starting text "1",
// the play is interrupted after one second. The value travels in the PlayPreview action to
// AbilityPreview::Play.
std::optional<float> AbilityPreviewView::InterruptAt() const {
    if (!Fields().InterruptToggle->IsOn()) {
        return std::nullopt;
    }
    return Strings::Parse<float>(Fields().InterruptAtInputS->Text());
}

void AbilityPreviewView::PlayClicked() {
    Dispatch(DAbilityPreviewMenuViewAction::Type::PlayPreview, {}, InterruptAt());
}

void AbilityPreviewView::TickUpdate() {
    if (!HasFields()) {
        return;
    }
    // Space takes the same path as the play button, so it honours the interrupt setting too. The
    // keys are tested separately, and one tick can send more than one action.
    if (Input::WasPressed(Key::Space)) {
        PlayClicked();
    }
    if (Input::WasPressed(Key::RightArrow)) {
        Dispatch(DAbilityPreviewMenuViewAction::Type::GotoNextPreview);
    }
    if (Input::WasPressed(Key::LeftArrow)) {
        Dispatch(DAbilityPreviewMenuViewAction::Type::GotoPreviousPreview);
    }
}

// The id matters only to LoadPreview and the interrupt time only to PlayPreview; other actions
// leave them empty.
void AbilityPreviewView::Dispatch(DAbilityPreviewMenuViewAction::Type type, std::string previewAssetId,
                                  std::optional<float> interruptAt) {
    _dispatchSystem->Dispatch(DAbilityPreviewMenuViewAction{
        .ActionType = type, .PreviewAssetId = std::move(previewAssetId), .InterruptAtS = interruptAt});
}

void AbilityPreviewView::HandleDispatchAction(DMenuToggleAction action) {
    if (action.ToggledMenu == DMenuToggleAction::MenuType::AbilityPreviewMenu) {
        // The same action opens and closes the menu, by flipping the object's own active flag.
        Show(!GetSceneObject()->IsActiveSelf());
    }
}

void AbilityPreviewAssetListItem::SetData(const std::string& previewName, const std::string& previewAssetId,
                                          Callback<void(const std::string&)> onClick) {
    _previewNameLabel->SetText(previewName);
    // An item can be given new data, so the old handler goes first; otherwise one click would also
    // ask for the preview shown before. The new handler holds copies of the id and the callback,
    // as the references end with this call.
    _previewButton->Clicked.Clear();
    _previewButton->Clicked.Add({this, [onClick, previewAssetId] { onClick(previewAssetId); }});
}

}  // namespace Tessark::Vossel
