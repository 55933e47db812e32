/*
 * Clones toast archetypes into one container and moves a placeholder among them.
 */
#include "home/toasts/toast_view.h"

namespace Taviolo {

REGISTER_VIEW(ToastView);

void ToastView::HoldLayout(int indexToOccupy) {
    Fields().LayoutPlaceholder->SetActive(true);
    // Any index but 0 means the last place: with three children, 1 sends the placeholder to 2.
    MovePlaceholderTo(indexToOccupy != 0 ? LastIndex() : 0);
}

Ref<ATallyToast> ToastView::Spawn(const Ref<ATallyToast>& archetype) {
    const Ref<SceneObject> copy = archetype->GetSceneObject()->Clone(Fields().ToastContainer);
    copy->SetActive(true);
    const auto toast = copy->GetComponent<ATallyToast>();
    toast->Initialize(WidgetDependencies());
    // The clone has just joined the container, so the placeholder goes to the end again.
    MovePlaceholderTo(LastIndex());
    return toast;
}

void ToastView::MovePlaceholderTo(int index) {
    Fields().LayoutPlaceholder->GetTransform()->SetSiblingIndex(index);
}

int ToastView::LastIndex() const {
    return static_cast<int>(Fields().ToastContainer->Children().size()) - 1;
}

}  // namespace Taviolo
