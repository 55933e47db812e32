#pragma once

#include "engine/di/container.h"
#include "framework/tessark.h"

namespace Taviolo {

/// A sequence action that needs the services of the screen that plays it, given before it starts.
class IDiContainerSequenceAction {
public:
    virtual void SetDiContainer(const Ref<Container>& container) = 0;

protected:
    ~IDiContainerSequenceAction() = default;
};

}  // namespace Taviolo
