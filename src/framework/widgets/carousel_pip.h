#pragma once

#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Engine {
class Button;
}

namespace Tessark {
class DispatchSystem;
}

namespace Tessark::UI {

class WidgetDependencyContainer;

/// A dot was tapped. The owner is its carousel.
struct DCarouselPipAction {
    int Index = 0;
    Ref<Object> OwnerIdentifier{};
};

/// One dot of a `Carousel`.
class CarouselPip final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, const Ref<Object>& ownerIdentifier);
    void Shutdown();

    void SetIndex(int index) { _index = index; }
    void SetSelected(bool selected);

private:
    void ButtonClicked();

    Ref<DispatchSystem> _dispatch;
    int _index = 0;
    Weak<Object> _ownerIdentifier;
    SERIALIZED_OPTIONAL(Ref<Button>, _button);
    SERIALIZED(Ref<SceneObject>, _selectedObj);
};

}  // namespace Tessark::UI
