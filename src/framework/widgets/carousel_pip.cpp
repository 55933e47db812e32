/*
 * Shows whether one dot is selected and turns its button's clicks into dispatched actions with its
 * index and owner. A click does not change the dot here: the owner answers by calling SetSelected.
 * Initialize must come before the first tap, which needs the dispatch system.
 */
#include "framework/widgets/carousel_pip.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/views/widget_dependency_container.h"

namespace Tessark::UI {

REGISTER_TYPE(CarouselPip);

void CarouselPip::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                             const Ref<Object>& ownerIdentifier) {
    _ownerIdentifier = ownerIdentifier;
    _dispatch = dependencies->DispatchSystem();
    if (_button) {
        _button->Clicked.Add({this, &CarouselPip::ButtonClicked});
    }
    // Puts a fresh clone into a known state, whatever the archetype showed.
    SetSelected(false);
}

void CarouselPip::Shutdown() {
    if (_button) {
        _button->Clicked.Clear();
    }
    _dispatch = nullptr;
    _ownerIdentifier = nullptr;
}

/// The dot of the page on show has nothing to turn to, so it takes no tap.
void CarouselPip::SetSelected(bool selected) {
    _selectedObj->SetActive(selected);
    if (_button) {
        _button->SetInteractable(!selected);
    }
}

void CarouselPip::ButtonClicked() {
    _dispatch->Dispatch(DCarouselPipAction{_index, _ownerIdentifier});
}

}  // namespace Tessark::UI
