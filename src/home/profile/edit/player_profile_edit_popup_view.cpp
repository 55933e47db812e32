/*
 * Connects the popup's widgets to dispatched actions and fills its two lists. `ViewAssetLoaded`
 * wires the input, buttons and lists, and `ViewShuttingDown` undoes that wiring. The view does not
 * change the profile: typed text and Apply go out as actions, and the setters bring back the data,
 * the warning and the state of Apply. Rows are bound by index from the stored item vectors and
 * compared with the selected ids, so a new selection needs a rebind of both lists.
 */
#include "home/profile/edit/player_profile_edit_popup_view.h"

#include "app/kit/input/refused_input.h"
#include "home/model/alert_text_actions.h"
#include "home/model/profile_actions.h"
#include "home/profile/edit/player_profile_avatar_list_item.h"
#include "home/profile/edit/player_profile_frame_list_item.h"
#include "home/widgets/player_avatar.h"
#include "player/model/player_extensions.h"

namespace Taviolo {

REGISTER_VIEW(PlayerProfileEditPopupView);

void PlayerProfileEditPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    auto& fields = Fields();
    fields.PlayerAvatar->Initialize(WidgetDependencies());
    // A row has to be initialized before it is bound, since its `SetData` loads through a registry
    // that `Initialize` creates.
    fields.AvatarScrollRect->Initialize<PlayerProfileAvatarListItem>(
        {this, &PlayerProfileEditPopupView::BindAvatar},
        {this,
         [this](const Ref<PlayerProfileAvatarListItem>& row) { row->Initialize(WidgetDependencies()); }});
    fields.FramesScrollRect->Initialize<PlayerProfileFrameListItem>(
        {this, &PlayerProfileEditPopupView::BindFrame},
        {this,
         [this](const Ref<PlayerProfileFrameListItem>& row) { row->Initialize(WidgetDependencies()); }});
    InputLabel& input = *fields.UsernameInput;
    input.ValueChanged.Add({this, [this](const std::string& text) {
                                _dispatchSystem->Dispatch(DPlayerProfileEditUsernameAction{text});
                            }});
    input.SetCharacterLimit(PlayerExtensions::MAX_USERNAME_LENGTH);
    // Judges just the character being added, together with the field's font; the text so far and
    // the position are ignored.
    input.ValidateInput = {this, [this](const std::string&, int, char32_t added) {
                               return PlayerExtensions::UsernameInputValidator(
                                   Fields().UsernameInput->GetFont(), added);
                           }};
    RefusedInput::Tell(input, this, _dispatchSystem, _lm, &PlayerExtensions::UsernameRefusalKey);
    // Apply stands greyed while the name cannot be kept, and a tap on it says why.
    fields.ApplyButton->Clicked.Add(
        {this, [this] {
             if (Fields().ApplyButton->Interactable()) {
                 _dispatchSystem->Dispatch(DPlayerProfileApplyChangesAction{});
             } else {
                 _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("PLAYER_PROFILE_EDIT_NAME_WARNING"),
                                                            DAlertTextViewConfig::Negative});
             }
         }});
    fields.ScrimButton->Clicked.Add({this, &PlayerProfileEditPopupView::ScrimClicked});
    fields.AvatarButtonToggle->Clicked.Add({this, [this] {
                                                // `Clicked` also comes from a button that is not
                                                // interactable, as the Apply handler relies on, so
                                                // the mode is tested here too.
                                                if (_viewMode != ViewMode::Avatar) {
                                                    SetViewMode(ViewMode::Avatar);
                                                }
                                            }});
    fields.FrameButtonToggle->Clicked.Add({this, [this] {
                                               if (_viewMode != ViewMode::Frame) {
                                                   SetViewMode(ViewMode::Frame);
                                               }
                                           }});
    SetViewMode(ViewMode::Avatar);
}

void PlayerProfileEditPopupView::ViewShuttingDown() {
    APopupView::ViewShuttingDown();
    // Shutdown can come without loaded fields, and then there is nothing to undo.
    if (!HasFields()) {
        return;
    }
    auto& fields = Fields();
    fields.PlayerAvatar->Shutdown();
    fields.UsernameInput->ValidateInput = nullptr;
    // Removes this view's handlers alone, unlike the full clear of `ValueChanged` below.
    fields.UsernameInput->Refused.RemoveAllOf(this);
    fields.AvatarScrollRect->Shutdown();
    fields.FramesScrollRect->Shutdown();
    fields.UsernameInput->ValueChanged.Clear();
    for (const Ref<Button>& button :
         {fields.ApplyButton, fields.ScrimButton, fields.AvatarButtonToggle, fields.FrameButtonToggle}) {
        button->Clicked.Clear();
    }
}

void PlayerProfileEditPopupView::ScrimClicked() {
    // Tapping outside applies the choices when they can be applied, and otherwise leaves.
    if (Fields().ApplyButton->Interactable()) {
        _dispatchSystem->Dispatch(DPlayerProfileApplyChangesAction{});
    } else {
        ClosePopupView();
    }
}

// One list shows at a time, and its own toggle is disabled: in Frame mode the frame list is active
// and the avatar toggle can be tapped.
void PlayerProfileEditPopupView::SetViewMode(ViewMode mode) {
    _viewMode = mode;
    auto& fields = Fields();
    fields.AvatarListRoot->SetActive(mode == ViewMode::Avatar);
    fields.FrameListRoot->SetActive(mode == ViewMode::Frame);
    fields.AvatarButtonToggle->SetInteractable(mode != ViewMode::Avatar);
    fields.FrameButtonToggle->SetInteractable(mode != ViewMode::Frame);
}

void PlayerProfileEditPopupView::SetAvatars(Items avatars) {
    // Stored before the count is set, because binding reads `_avatars` by index.
    _avatars = std::move(avatars);
    Fields().AvatarScrollRect->SetDataCount(static_cast<int>(_avatars.size()), true);
}

void PlayerProfileEditPopupView::SetFrames(Items frames) {
    // The null first entry counts too: three owned frames give four rows.
    _frames = std::move(frames);
    Fields().FramesScrollRect->SetDataCount(static_cast<int>(_frames.size()), true);
}

void PlayerProfileEditPopupView::SetUsername(const std::string& username) {
    Fields().UsernameInput->SetText(username);
}

void PlayerProfileEditPopupView::SetPlayerAvatar(uint64_t avatarId, uint64_t frameId) {
    Fields().PlayerAvatar->SetData(avatarId, frameId);
    // Both ids must be set before the rebinds below, where `BindAvatar` and `BindFrame` compare
    // with them.
    _selectedAvatarId = avatarId;
    _selectedFrameId = frameId;
    Fields().AvatarScrollRect->BindAllListItemData();
    Fields().FramesScrollRect->BindAllListItemData();
}

void PlayerProfileEditPopupView::ShowUsernameWarning(bool show) {
    Fields().UsernameWarning->SetActive(show);
}

void PlayerProfileEditPopupView::SetApplyButtonInteractable(bool interactable) {
    Fields().ApplyButton->SetInteractable(interactable);
}

void PlayerProfileEditPopupView::BindAvatar(const Ref<PlayerProfileAvatarListItem>& row, int index) {
    // Tests for a negative index before the cast, which would turn -1 into a huge number. An index
    // out of range leaves the row as it was.
    if (index < 0 || static_cast<size_t>(index) >= _avatars.size()) {
        return;
    }
    const Gamedata::InventoryItem* avatar = _avatars[static_cast<size_t>(index)];
    row->SetData(avatar, avatar && avatar->Id() == _selectedAvatarId);
}

void PlayerProfileEditPopupView::BindFrame(const Ref<PlayerProfileFrameListItem>& row, int index) {
    if (index < 0 || static_cast<size_t>(index) >= _frames.size()) {
        return;
    }
    // Null at index 0 is the row without a frame; it goes to `SetData` as it is, and the null test
    // keeps its id from being read.
    const Gamedata::InventoryItem* frame = _frames[static_cast<size_t>(index)];
    row->SetData(frame, frame && frame->Id() == _selectedFrameId);
}

}  // namespace Taviolo
