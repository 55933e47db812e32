#pragma once

#include <vector>

#include "app/kit/sequences/view_sequencer.h"
#include "framework/dispatch/dispatch_system.h"

namespace Taviolo {

struct DViewSequencerEndAction {
    Ref<ViewSequencer> Sequencer{};
};

/// Plays view sequencers and announces their ends, one a frame. Every owner gets its own, and ticks and shuts
/// it down with itself.
class ViewSequencerController final : public Object {
public:
    /// A delayed sequencer stands at its first moment for that much unscaled time.
    void Play(const Ref<ViewSequencer>& sequencer, const Ref<AView>& view,
              const ViewSequencer::ActionCallback& callback = nullptr, float delay = 0.0f);
    void TickUpdate();
    /// Stops all sequencers, and announces none.
    void Shutdown();

private:
    struct DelayedViewSequencer {
        Ref<ViewSequencer> Sequencer;
        float Delay = 0.0f;
    };

    void TickDelays();

    Inject<DispatchSystem> _dispatchSystem{this};

    std::vector<Ref<ViewSequencer>> _activeSequencers;
    std::vector<DelayedViewSequencer> _delayedSequencers;
};

}  // namespace Taviolo
