#pragma once

#include "engine/di/container.h"
#include "framework/tessark.h"

namespace Taviolo {

/// The base of the classes that call on the app's services in a fixed order, one line for each.
class AServiceUser : public Object {
protected:
    template <class T>
    Ref<T> Get() const {
        return Scope().Resolve<T>();
    }
};

}  // namespace Taviolo
