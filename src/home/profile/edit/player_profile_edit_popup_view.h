/*
 * Declares the popup's view: setters through which data comes in, the widgets it is built from and
 * the state that row binding reads. The setters use the loaded fields, so they need the asset to
 * be loaded first.
 */
#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "framework/controls/input_label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"

namespace Taviolo {

class PlayerAvatar;
class PlayerProfileAvatarListItem;
class PlayerProfileFrameListItem;

/// The edit popup: the name field, the preview of avatar and frame, and the owned avatars or frames.
class PlayerProfileEditPopupView final : public APopupView {
public:
    enum class ViewMode { Avatar = 0, Frame = 1 };
    using Items = std::vector<const Gamedata::InventoryItem*>;

    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Button>, ApplyButton);
        SERIALIZED(Ref<Button>, ScrimButton);
        SERIALIZED(Ref<InputLabel>, UsernameInput);
        SERIALIZED(Ref<SceneObject>, AvatarListRoot);
        SERIALIZED(Ref<WrappedScrollRect>, AvatarScrollRect);
        SERIALIZED(Ref<SceneObject>, FrameListRoot);
        SERIALIZED(Ref<WrappedScrollRect>, FramesScrollRect);
        SERIALIZED(Ref<Button>, AvatarButtonToggle);
        SERIALIZED(Ref<Button>, FrameButtonToggle);
        SERIALIZED(Ref<Taviolo::PlayerAvatar>, PlayerAvatar);
        SERIALIZED(Ref<SceneObject>, UsernameWarning);
    };

    void SetAvatars(Items avatars);
    /// The first entry, null, stands for no frame.
    void SetFrames(Items frames);
    void SetUsername(const std::string& username);
    // Updates the preview and also the marked row in both lists; 0 as `frameId` stands for no
    // frame.
    void SetPlayerAvatar(uint64_t avatarId, uint64_t frameId);
    void ShowUsernameWarning(bool show);
    // The state also steers a tap on the scrim, which applies when this is on and closes when it
    // is off.
    void SetApplyButtonInteractable(bool interactable);
    void SetViewMode(ViewMode mode);

    ViewMode CurrentViewMode() const { return _viewMode; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ScrimClicked();
    void BindAvatar(const Ref<PlayerProfileAvatarListItem>& row, int index);
    void BindFrame(const Ref<PlayerProfileFrameListItem>& row, int index);

    // Raw pointers to items that the view does not own; they must stay valid as long as rows can
    // be bound.
    Items _avatars;
    Items _frames;
    // Compared with item ids on binding; 0 until `SetPlayerAvatar` is called.
    uint64_t _selectedAvatarId = 0;
    uint64_t _selectedFrameId = 0;
    ViewMode _viewMode = ViewMode::Avatar;
};

}  // namespace Taviolo
