/*
 * Finds lists without data whose box still shows a caption, as a player would see a heading over
 * nothing. It walks from the view's root to each scroll list, then looks at the siblings of the
 * empty ones for text.
 */
#include "support/results_screens.h"

#include <fmt/format.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/text_graphic.h"
#include "framework/lists/wrapped_scroll_rect.h"

namespace Taviolo {

namespace {

/// The texts that stand beside the list in its box: its caption, not what its rows say.
std::vector<std::string> Captions(const Ref<Transform>& box, const Ref<Transform>& list) {
    std::vector<std::string> captions;
    for (const Ref<Transform>& child : box->Children()) {
        // Hidden captions do not count, as the player cannot see them. Only direct children of the
        // box are looked at, not texts nested deeper.
        if (child == list || !child->GetSceneObject()->IsActiveInHierarchy()) {
            continue;
        }
        if (const auto text = child->GetComponent<TextGraphic>(); text && !text->PlainText().empty()) {
            captions.push_back(text->PlainText());
        }
    }
    return captions;
}

}  // namespace

std::vector<std::string> ResultsScreens::EmptyCaptionedBoxes(const Ref<AView>& view) {
    std::vector<std::string> found;
    const Ref<SceneObject> root = view ? view->GetSceneObject() : nullptr;
    // A missing or hidden view gives no findings.
    if (!root || !root->IsActiveInHierarchy()) {
        return found;
    }
    for (const Ref<WrappedScrollRect>& list : root->GetComponentsInChildren<WrappedScrollRect>()) {
        if (list->DataCount() > 0) {
            continue;
        }
        const Ref<Transform> box = list->GetTransform()->Parent();
        if (!box) {
            continue;
        }
        // Each caption makes its own finding, so a box with two gives two.
        for (const std::string& caption : Captions(box, list->GetTransform())) {
            found.push_back(fmt::format("{}: \"{}\" over a list with nothing in it",
                                        box->GetSceneObject()->Path(), caption));
        }
    }
    return found;
}

}  // namespace Taviolo
