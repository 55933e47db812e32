#pragma once

#include <string_view>

#include "engine/ui/event_handlers.h"
#include "engine/ui/raw_image.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/views/widget_dependency_container.h"

namespace Taviolo {

/// An icon of an aura list, whose details show for as long as it is pressed.
class APressableIconWidget : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();

    void OnPointerUp(PointerEvent& event) final;

protected:
    void LoadIcon(std::string_view assetId);

    Ref<DispatchSystem> _dispatchSystem;

private:
    SERIALIZED(Ref<RawImage>, _icon);
    Ref<SingleAssetRegistry> _registry;
};

}  // namespace Taviolo
