#pragma once

#include "framework/jobs/job.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

/// Asks the server for the hill's payout once the player's hill day has ended, and takes the next payout
/// time from the answer. Run among the exits of a screen.
class KothSendPayout final : public Object, public IJob {
public:
    void Execute(Action executed) override;

private:
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<DispatchSystem> _dispatch{this};
};

}  // namespace Taviolo
