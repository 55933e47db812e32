/*
 * Declares the picker's list view and its row type, which meet in a callback: the view binds a
 * layout and its own handler to a row, and the row hands that layout back when clicked.
 */
#pragma once

#include <vector>

#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/view.h"
#include "tools/preview/vossel_actions.h"
#include "tools/preview/vossel_map_layout.h"

namespace Tessark::Vossel {

/// The list of layouts to stand the previews on.
class FormationPickerView final : public UI::AView, public Handles<DMenuToggleAction> {
public:
    VIEW_FIELDS(AView) { SERIALIZED(Ref<UI::WrappedScrollRect>, FormationScrollRect); };

    /// `layouts` is the controller's own list, which outlives the view.
    void Initialize(const std::vector<Ref<Taviolo::VosselMapLayout>>* layouts,
                    const Ref<SceneObject>& previewContainer);
    // Ignores toggles meant for other menus.
    void HandleDispatchAction(DMenuToggleAction action) override;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void BindFormationData(const Ref<UI::WrappedScrollRectListItem>& listItem, int index);
    void FormationPicked(const Ref<Taviolo::VosselMapLayout>& formation);

    // Borrowed and null until Initialize; rows are bound from it by index, so it must stay alive
    // while the list is in use.
    const std::vector<Ref<Taviolo::VosselMapLayout>>* _layouts = nullptr;
    // May be null, in which case a pick moves nothing and is still dispatched.
    Ref<SceneObject> _previewContainer;
};

/// One layout in the picker, or the "Reset".
class FormationPickerListItem final : public UI::WrappedScrollRectListItem {
public:
    using Picked = Callback<void(const Ref<Taviolo::VosselMapLayout>&)>;

    static constexpr const char* RESET_TEXT = "Reset";

    void SetFormation(const Ref<Taviolo::VosselMapLayout>& formation, Picked action);

    SERIALIZED(Ref<UI::Label>, _nameLabel);
    SERIALIZED(Ref<Button>, _envButton);

private:
    void PickFormation();

    // Null on the "Reset" row.
    Ref<Taviolo::VosselMapLayout> _formation;
    // May be empty; a click then does nothing.
    Picked _callback;
};

}  // namespace Tessark::Vossel
