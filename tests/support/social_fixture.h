#pragma once

#include "support/action_log.h"
#include "support/held_calls.h"
#include "support/timed_content_fixture.h"

namespace Taviolo {

/// A base for tests of the social models. The test answers their calls itself, and it is server second 1000.
/// The only texts are GREETING, "{0} greets {1}", and FRIEND, "a friend".
class SocialFixture : public TimedContentFixture {
protected:
    SocialFixture();

    template <class... TActions>
    Ref<ActionLog<TActions...>> Listen() {
        const auto log = New<ActionLog<TActions...>>();
        _dispatch->Register(log.Get());
        return log;
    }

    /// Answers the call that is waiting.
    template <class TResponse>
    void Reply(const std::string& text = {}) {
        _server->Reply(*FromText<TResponse>(text));
    }

    Ref<HeldCalls> _server = New<HeldCalls>();
};

}  // namespace Taviolo
