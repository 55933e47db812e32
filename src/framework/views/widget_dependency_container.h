#pragma once

#include "engine/di/container.h"
#include "framework/tessark.h"

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Tessark::UI {

/// What a view hands to its widgets: the services of the container that made it.
class WidgetDependencyContainer final : public Object {
public:
    WidgetDependencyContainer(Ref<Container> diContainer, Ref<Tessark::DispatchSystem> dispatchSystem,
                              Ref<LocalizationManager> locManager);

    Ref<Container> DiContainer() const { return _diContainer; }
    Ref<Tessark::DispatchSystem> DispatchSystem() const { return _dispatchSystem; }
    Ref<LocalizationManager> LocManager() const { return _locManager; }

    template <class T>
    Ref<T> Resolve() const {
        return _diContainer->Resolve<T>();
    }

    /// Null when `T` is not bound.
    template <class T>
    Ref<T> TryResolve() const {
        return _diContainer->TryResolve<T>();
    }

    /// The widget that asks for it also unloads it.
    Ref<SingleAssetRegistry> CreateNewSingleAssetRegistry() const;

private:
    Ref<Container> _diContainer;
    Ref<Tessark::DispatchSystem> _dispatchSystem;
    Ref<LocalizationManager> _locManager;
};

}  // namespace Tessark::UI
