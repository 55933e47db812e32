#pragma once

#include "framework/jobs/job.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

/// Drops the player's record and reads it again. It always reports back; a failure is also fatal.
class FetchPlayerJob final : public Object, public IJob {
public:
    void Execute(Action executed) override;

private:
    void Failed(int64_t code);

    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<DispatchSystem> _dispatch{this};
};

}  // namespace Taviolo
