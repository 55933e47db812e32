#pragma once

#include "framework/states/state.h"

namespace Tessark::Vossel {

/// A state of the preview tool's own machine, ticked once a frame while it is current.
class AVosselState : public AState {
public:
    virtual void TickUpdate() {}
};

}  // namespace Tessark::Vossel
