#pragma once

#include <cstdint>
#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/tessark.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
class Procrastinator;
}  // namespace Tessark

namespace Taviolo {

class PlayerDomainController;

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
///
/// A screen that shows counts of the day (refills bought, videos left, attempts left, a price that rises with
/// each purchase) has the guard follow the day too: once the server's day has ended those counts are the day
/// before's, and the record is read again only on a change of screen. So the guard reads it again itself,
/// with the screen's own state: within a second of the day's end while the screen stays open, before a call
/// would go out on the day before's counts, and before the screen is first shown:
///
///     _guard->FollowTheDay({Weak{this}, &Shop::ShowTheNewDay});    // or none: the read above serves
///     _guard->WhenCurrent({this, [this] { LoadView...; }});
class UnansweredCallGuard final : public Object {
public:
    /// Reads the screen's own state again, shows it, and then calls `finished` with whether it could. A
    /// screen whose state is all in the player's record needs none.
    using Read = Callback<void(Callback<void(bool isRead)> finished)>;

    void SetRead(Read read) { _read = std::move(read); }
    /// For the failure of a call that changes the player's state. When no answer came, the state is unsure
    /// and is read again, and this says true.
    bool Failed(int64_t code);
    /// For the failure of a call that the player tapped: as `Failed`, and where the server answered, its word
    /// on why (`AlertRefusal`), so that the tap never seems to have done nothing.
    void Refused(int64_t code);
    /// Whether a call may go out on what the screen shows. While that is unsure this reads it again, unless a
    /// read is on its way, and says false.
    bool IsSure();
    bool IsReading() const { return _isReading; }
    /// Has the guard read the record again once the server's day has ended, and then show the new day with
    /// `newDay`; without one, with the screen's read. Also starts the watch for the day's end.
    void FollowTheDay(Read newDay = nullptr);
    /// Calls `then` once what the screen would show is sure: at once, or when the read that the day's end
    /// calls for has answered (whether or not it could read: the screen shows what it has).
    void WhenCurrent(Action then);
    /// For the screen's shutdown: a read on its way may never report, so its scrim goes now.
    void Shutdown();

private:
    void StartReading();
    /// Whether the guard follows the day and the day that the screen shows has ended.
    bool IsADayBehind() const;
    void WatchTheDay();
    void ReadFailed(int64_t code);
    void PlayerRead(bool isRead);
    void Finish(bool isRead);

    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<Procrastinator> _procrastinator{this};
    Inject<LocalizationManager> _lm{this};
    Inject<PlayerDomainController> _playerDc{this};
    Read _read;
    Read _newDay;
    bool _isUnsure = false;
    bool _isReading = false;
    bool _followsTheDay = false;
    /// Whether the read on its way is only for the day's end, so that `_newDay` shows what it brought.
    bool _isReadingTheDay = false;
    /// The day's end of the record as the screen's state was last read with it.
    uint64_t _dayEndShown = 0;
    /// The day's end that a read has answered: a server that gives no later one is not asked again for it.
    uint64_t _dayEndRead = 0;
    /// The day's end for which the watch last started a read.
    uint64_t _dayEndTried = 0;
    /// The work that waits for the read on its way.
    std::vector<Action> _whenRead;
    /// Holds the player's taps while the record is read again, whatever opens meanwhile.
    ScrimHold _readScrim;
    bool _isShutdown = false;
};

}  // namespace Taviolo
