/*
 * Takes ownership of its references by moving them in, and looks services up in the container only
 * when asked.
 */
#include "framework/views/widget_dependency_container.h"

namespace Tessark::UI {

WidgetDependencyContainer::WidgetDependencyContainer(Ref<Container> diContainer,
                                                     Ref<Tessark::DispatchSystem> dispatchSystem,
                                                     Ref<LocalizationManager> locManager)
    : _diContainer(std::move(diContainer)),
      _dispatchSystem(std::move(dispatchSystem)),
      _locManager(std::move(locManager)) {}

Ref<SingleAssetRegistry> WidgetDependencyContainer::CreateNewSingleAssetRegistry() const {
    // Whether each call gives a separate registry depends on how the container binds the type.
    return Resolve<SingleAssetRegistry>();
}

}  // namespace Tessark::UI
