/*
 * Runs an owner's sequencers from two lists, one for those that play and one for those that still
 * wait out a delay. Each tick first moves the due ones across, then advances the active ones from
 * the back. One that has ended is removed, shut down and announced, in that order.
 */
#include "app/kit/sequences/view_sequencer_controller.h"

#include "engine/core/lists.h"
#include "framework/time/chronos.h"

namespace Taviolo {

void ViewSequencerController::Play(const Ref<ViewSequencer>& sequencer, const Ref<AView>& view,
                                   const ViewSequencer::ActionCallback& callback, float delay) {
    if (delay > 0.0f) {
        _delayedSequencers.push_back({sequencer, delay});
    } else {
        _activeSequencers.push_back(sequencer);
    }
    // A delayed sequencer is initialized and started now as well; only its ticks wait.
    sequencer->Initialize(callback);
    sequencer->Play(view);
}

void ViewSequencerController::TickUpdate() {
    TickDelays();
    std::erase(_activeSequencers, nullptr);
    // An action may shut the controller down, and so empty the list.
    for (auto index = std::ssize(_activeSequencers) - 1; index >= 0 && index < std::ssize(_activeSequencers);
         --index) {
        const Ref<ViewSequencer> sequencer = _activeSequencers[index];
        sequencer->TickUpdate();
        // Remove fails if the tick has already emptied the list through Shutdown, which keeps the
        // sequencer from being shut down twice.
        if (!sequencer->IsPlaying() && Lists::Remove(_activeSequencers, sequencer)) {
            sequencer->Shutdown();
            _dispatchSystem->Dispatch(DViewSequencerEndAction{sequencer});
            return;
        }
    }
}

void ViewSequencerController::Shutdown() {
    // Both lists are emptied before any sequencer is stopped.
    std::vector<Ref<ViewSequencer>> sequencers = std::exchange(_activeSequencers, {});
    for (const DelayedViewSequencer& delayed : std::exchange(_delayedSequencers, {})) {
        sequencers.push_back(delayed.Sequencer);
    }
    for (const Ref<ViewSequencer>& sequencer : sequencers) {
        if (sequencer) {
            sequencer->Stop();
            sequencer->Shutdown();
        }
    }
}

void ViewSequencerController::TickDelays() {
    for (auto index = std::ssize(_delayedSequencers) - 1; index >= 0; --index) {
        DelayedViewSequencer& delayed = _delayedSequencers[index];
        // With a delay of 0.05 and frames of 0.02 seconds, 0.03 and 0.01 remain, and the third
        // tick moves it across.
        delayed.Delay -= Chronos::UnscaledDeltaTimeS();
        if (delayed.Delay <= 0.0f) {
            _activeSequencers.push_back(delayed.Sequencer);
            _delayedSequencers.erase(_delayedSequencers.begin() + index);
        }
    }
}

}  // namespace Taviolo
