/*
 * Measures a name afresh when its font size, words or box differ from the last measurement, and
 * keeps the fit in _ownFit. RowFit then takes the least fit of the row from those cached values.
 * Names update one after another, so a fit that changes late in a frame reaches the names updated
 * before it on the next frame.
 */
#include "engine/ui/row_text_size.h"

#include <algorithm>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"

namespace Engine {

REGISTER_TYPE(RowTextSize);

void RowTextSize::OnLateUpdate() {
    const Ref<TextGraphic> text = GetComponent<TextGraphic>();
    if (!text) {
        return;
    }
    // _shownSize starts at -1, so the first update takes the text's size as the name's own; later,
    // a difference means that other code has set the size.
    const bool resized = text->FontSize() != _shownSize;
    if (resized) {
        _ownSize = text->FontSize();
    }
    const Vector2 box = HostRect().Size();
    if (resized || text->Text() != _measuredText || box != _measuredBox) {
        // The size on show may already be cut down to the row's, which would hide how large the
        // words could be.
        text->SetFontSize(_ownSize);
        _ownFit = text->Text().empty() ? _ownSize : text->CurrentLayout().FittedSize();
        _measuredText = text->Text();
        _measuredBox = box;
    }
    // With own sizes of 24 and own fits of 24, 18 and 20 in the row, all three names show at 18.
    _shownSize = std::min(_ownSize, RowFit());
    text->SetFontSize(_shownSize);
}

float RowTextSize::RowFit() const {
    float smallest = _ownFit;
    const Ref<Selectable> choice = GetComponentInParent<Selectable>();
    const Ref<Transform> row = choice ? choice->GetTransform()->Parent() : nullptr;
    if (!row) {
        return smallest;
    }
    // Kept from frame to frame, so that looking over the row allocates nothing once warm; emptied after each
    // look. Names are sized on the main thread only.
    static std::vector<Found<RowTextSize>> names;
    for (const Ref<Transform>& child : row->Children()) {
        if (!child->GetSceneObject()->IsActiveInHierarchy()) {
            continue;
        }
        child->GetSceneObject()->GetComponentsInChildren<RowTextSize>(names);
        for (const Ref<RowTextSize>& name : names) {
            if (name->IsActiveAndEnabled() && name->OwnFit() > 0.0f && name->Kind() == _kind) {
                smallest = std::min(smallest, name->OwnFit());
            }
        }
    }
    names.clear();
    return smallest;
}

}  // namespace Engine
