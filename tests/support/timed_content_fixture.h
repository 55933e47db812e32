#pragma once

#include <string>

#include "engine/core/stepped_clock.h"
#include "support/player_fixture.h"

namespace Taviolo {

/// Counts the actions of one type.
template <class T>
class ActionCounter final : public Object, public Handles<T> {
public:
    /// How many came since the last call.
    int Take() { return std::exchange(_count, 0); }

    T Last{};

private:
    void HandleDispatchAction(T action) override {
        Last = action;
        ++_count;
    }

    int _count = 0;
};

/// A base for tests of the events' and the store's models, whose clock moves only when it is set.
class TimedContentFixture : public PlayerFixture {
protected:
    TimedContentFixture();

    /// The service, registered for its actions.
    template <class T>
    Ref<T> Start() {
        const Ref<T> service = _container->Resolve<T>();
        service->Initialize();
        return service;
    }

    template <class T>
    Ref<ActionCounter<T>> Count() {
        const auto counter = New<ActionCounter<T>>();
        _dispatch->Register(counter.Get());
        return counter;
    }

    /// Sends the schedule of a "get_scheduled_events" reply in text form.
    void Schedule(const std::string& replyText);

    SteppedClock _clock;
};

}  // namespace Taviolo
