#pragma once

#include "framework/tessark.h"
#include "home/model/toast_data.h"

namespace Tessark::UI {
class WidgetDependencyContainer;
}

namespace Taviolo {

/// A notice that slides in, plays and slides out by itself.
class IToast {
public:
    using Finished = Callback<void(const Ref<IToast>& toast)>;

    virtual ~IToast() = default;
    virtual void Initialize(const Ref<WidgetDependencyContainer>& dependencies) = 0;
    /// Called once, when it has left.
    virtual void OnFinished(Finished finished) = 0;
    /// Destroys it.
    virtual void Shutdown() = 0;
    virtual int GetSiblingIndex() const = 0;
    /// Plays from the beginning.
    virtual void SetData(const IToastData& data) = 0;
    /// True holds it at its start, and false plays it.
    virtual void InterruptedByScrim(bool isInterrupted) = 0;
};

}  // namespace Taviolo
