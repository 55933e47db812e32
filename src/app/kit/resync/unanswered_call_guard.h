#pragma once

#include <cstdint>

#include "framework/dialogs/scrim_hold.h"
#include "framework/tessark.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class DispatchSystem;
class Procrastinator;
}  // namespace Tessark

namespace Taviolo {

/// Keeps a screen from offering a call that changes the player's state on what may be out of date. Such a
/// call whose answer never came may still have gone through: the server may have done the work and lost only
/// the reply. After such a failure the guard reads the player's record and the screen's own state again,
/// under a scrim; until both have answered, the screen's next such call reads them again instead of going
/// out. The screen keeps the guard, so its read is `{Weak{this}, ...}`, and shuts it down with itself:
///
///     _guard = Scope().Instantiate<UnansweredCallGuard>();
///     _guard->SetRead({Weak{this}, &Shop::ReadOffers});
///     ...
///     if (!_guard->IsSure()) { return; }                    // before the call
///     .failure = {this, [this](int64_t code) { ...; _guard->Failed(code); }}
class UnansweredCallGuard final : public Object {
public:
    /// Reads the screen's own state again, shows it, and then calls `finished` with whether it could. A
    /// screen whose state is all in the player's record needs none.
    using Read = Callback<void(Callback<void(bool isRead)> finished)>;

    void SetRead(Read read) { _read = std::move(read); }
    /// For the failure of a call that changes the player's state. When no answer came, the state is unsure
    /// and is read again, and this says true.
    bool Failed(int64_t code);
    /// Whether a call may go out on what the screen shows. While that is unsure this reads it again, unless a
    /// read is on its way, and says false.
    bool IsSure();
    bool IsReading() const { return _isReading; }
    /// For the screen's shutdown: a read on its way may never report, so its scrim goes now.
    void Shutdown();

private:
    void StartReading();
    void PlayerRead(bool isRead);
    void Finish(bool isRead);

    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<Procrastinator> _procrastinator{this};
    Read _read;
    bool _isUnsure = false;
    bool _isReading = false;
    /// Holds the player's taps while the record is read again, whatever opens meanwhile.
    ScrimHold _readScrim;
    bool _isShutdown = false;
};

}  // namespace Taviolo
