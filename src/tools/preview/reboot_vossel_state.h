#pragma once

#include "tools/preview/vossel_state.h"

namespace Tessark::Vossel {

/// Starts the tool again from its scene, so that the asset server's manifests are read anew.
class RebootVosselState final : public AVosselState {
public:
    void Entering(const Ref<ITransitionContext>& context) override;
    void Exiting() override {}
};

}  // namespace Tessark::Vossel
