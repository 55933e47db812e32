#pragma once

#include <string>
#include <utility>

#include "engine/ui/ui_component.h"
#include "framework/tessark.h"
#include "framework/views/shown_to_act_on.h"

namespace Engine {
class CanvasGroup;
}

namespace Tessark::UI {

/// The base of the rows and tiles of a `WrappedScrollRect`. An item is hidden through its alpha, and is never
/// deactivated. A subclass needs a `REGISTER_TYPE`, to be cloned.
class WrappedScrollRectListItem : public UiComponent {
public:
    static constexpr float FULL_ALPHA = 1.0f;
    static constexpr float GHOSTED_ALPHA = 0.5f;

    /// The row that it stands for, also while it is hidden.
    int ListItemDataIndex() const { return _listItemDataIndex; }
    void SetListItemDataIndex(int dataIndex) { _listItemDataIndex = dataIndex; }

    /// Before the list destroys the item.
    virtual void Shutdown() {}
    /// With each tick of the list, while the item is shown.
    virtual void TickUpdate() {}
    virtual void SetVisible(bool visible);
    bool IsVisible() const;

    /// These two take effect at once on a shown item; a hidden one keeps them for when it shows, and stays
    /// out of sight and out of reach of taps till then.
    void EnableInput(bool enabled);
    void SetGhosted(bool ghosted);

    /// The one thing that the row shows for its controls to act on, as it was last bound.
    const ShownToActOn& Shown() const { return _shown; }

protected:
    /// Called where the row binds the thing that its controls act on; with no kind, where it shows none.
    void ShowsToActOn(std::string kind, std::string id) { _shown = {std::move(kind), std::move(id)}; }

private:
    CanvasGroup& Group();
    float ShownAlpha() const { return _isGhosted ? GHOSTED_ALPHA : FULL_ALPHA; }
    void TakeInput(bool takesInput);

    int _listItemDataIndex = -1;
    ShownToActOn _shown;
    bool _inputEnabled = true;
    bool _isGhosted = false;
    bool _isShown = true;
    /// By default the one on the item's own object, which is added if need be.
    SERIALIZED_OPTIONAL(Ref<CanvasGroup>, _canvasGroup);
};

}  // namespace Tessark::UI
