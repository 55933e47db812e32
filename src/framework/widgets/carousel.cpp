/*
 * Keeps a pool of dots cloned from an archetype and shows as many as are asked for. A tapped dot
 * dispatches an action that names its carousel, and the carousel, registered with the dispatch
 * system, answers by moving the selection. Initialize has to come before SetCount, since new dots
 * are set up from the stored dependencies.
 */
#include "framework/widgets/carousel.h"

#include "engine/scene/scene_object.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/util/engine_util.h"
#include "framework/views/widget_dependency_container.h"

namespace Tessark::UI {

REGISTER_TYPE(Carousel);

void Carousel::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dependencies = dependencies;
    _dispatchSystem = dependencies->DispatchSystem();
    _dispatchSystem->Register(this);
    EngineUtil::SetActive(_carouselPipArchetype, false);
}

void Carousel::Shutdown() {
    for (const Ref<CarouselPip>& pip : _carouselPipPool) {
        pip->Shutdown();
    }
    if (_dispatchSystem) {
        _dispatchSystem->Unregister(this);
    }
    _dependencies = nullptr;
    _dispatchSystem = nullptr;
}

void Carousel::SetCount(int count) {
    // The pool only grows: going from 5 to 3 hides the last two dots, and going back shows them
    // again without cloning.
    while (std::ssize(_carouselPipPool) < count) {
        CreatePip();
    }
    for (int index = 0; index < std::ssize(_carouselPipPool); ++index) {
        EngineUtil::SetActive(_carouselPipPool[index], index < count);
    }
}

void Carousel::SetSelectedIndex(int index) {
    for (int pipIndex = 0; pipIndex < std::ssize(_carouselPipPool); ++pipIndex) {
        _carouselPipPool[pipIndex]->SetSelected(pipIndex == index);
    }
}

void Carousel::HandleDispatchAction(DCarouselPipAction action) {
    // Dots of other carousels send the same action type, so the owner tells them apart.
    if (action.OwnerIdentifier == this) {
        SetSelectedIndex(action.Index);
    }
}

void Carousel::CreatePip() {
    const Ref<CarouselPip> pip =
        Clone(_carouselPipArchetype, _carouselParentOverride ? _carouselParentOverride : GetTransform());
    EngineUtil::SetActive(pip, true);
    pip->Initialize(_dependencies, this);
    // The size before the push is the dot's place in the pool, which SetSelectedIndex compares
    // with.
    pip->SetIndex(static_cast<int>(_carouselPipPool.size()));
    _carouselPipPool.push_back(pip);
}

}  // namespace Tessark::UI
