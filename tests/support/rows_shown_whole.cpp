/*
 * Measures a list's texts against its visible area in screen space, to find those that an edge
 * cuts. A row is judged only if it is active and shows by more than the tolerance; each of its
 * texts must then lie inside the same clip. Nothing is scrolled or waited for, so the result
 * describes the layout at the moment of the call.
 */
#include "support/rows_shown_whole.h"

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_graphic.h"

namespace Taviolo {
namespace {

/// In screen pixels, how far a box may reach past the list's edge and still read as inside it.
constexpr float TOUCH = 2.0f;

// Both sides must exceed the tolerance: a row with 1.5 pixels of its height inside the clip counts
// as hidden, and its texts are not judged.
bool Shows(const Rect& part, const Rect& clip) {
    const Rect both = part.Intersection(clip);
    return both.width > TOUCH && both.height > TOUCH;
}

bool IsWithin(const Rect& part, const Rect& clip) {
    return part.x >= clip.x - TOUCH && part.y >= clip.y - TOUCH && part.XMax() <= clip.XMax() + TOUCH &&
           part.YMax() <= clip.YMax() + TOUCH;
}

}  // namespace

std::vector<std::string> RowsCutAcrossTheirWords(const Ref<ScrollView>& list) {
    std::vector<std::string> cut;
    // A missing list or content yields an entry, so it cannot pass for a list whose rows are
    // whole. Content without children yields none.
    if (!list || !list->Content()) {
        return {"the list has no rows"};
    }
    const Ref<RectTransform> viewport = list->Viewport() ? list->Viewport() : list->GetRectTransform();
    const Rect clip = viewport->ScreenBounds();
    const Ref<RectTransform>& content = list->Content();
    for (int index = 0; index < content->ChildCount(); ++index) {
        const auto row = Cast<RectTransform>(content->GetChild(index));
        if (!row || !row->GetSceneObject()->IsActiveInHierarchy() || !Shows(row->ScreenBounds(), clip)) {
            continue;
        }
        for (const auto& text : row->GetComponentsInChildren<TextGraphic>()) {
            if (!text->IsActiveAndEnabled() || text->Text().empty()) {
                continue;
            }
            if (!IsWithin(text->GetRectTransform()->ScreenBounds(), clip)) {
                cut.push_back(
                    Format("row {0} ({1}) cuts \"{2}\"", index, row->GetSceneObject()->Name(), text->Text()));
            }
        }
    }
    return cut;
}

}  // namespace Taviolo
