#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/widgets/carousel_pip.h"

namespace Tessark::UI {

/// The dots under a paged view. A tap on one selects it and goes out as a `DCarouselPipAction`.
class Carousel final : public Component, public Handles<DCarouselPipAction> {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();

    void SetCount(int count);
    /// An index that has no dot selects none.
    void SetSelectedIndex(int index);

private:
    void HandleDispatchAction(DCarouselPipAction action) override;
    void CreatePip();

    Ref<WidgetDependencyContainer> _dependencies;
    Ref<DispatchSystem> _dispatchSystem;
    std::vector<Ref<CarouselPip>> _carouselPipPool;
    SERIALIZED(Ref<CarouselPip>, _carouselPipArchetype);
    /// Takes the dots in place of the carousel's own object.
    SERIALIZED_OPTIONAL(Ref<Transform>, _carouselParentOverride);
};

}  // namespace Tessark::UI
