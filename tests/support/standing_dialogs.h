#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/journey.h"

namespace Taviolo {

class StandingDialogs;

/// A dialog that the start stops at when it cannot go on, standing over no screen of the game's own (or over
/// the title, which takes no tap of its own then): its button is the player's one way on.
struct StandingDialog {
    std::string Name;
    /// The system dialog's id.
    const char* Id;
    /// Readies the server or the phone so that every start stops at the dialog until `Mend`.
    std::function<void(StandingDialogs&)> Cause;
    /// Takes the cause away, so that the next try goes on to home.
    std::function<void(StandingDialogs&)> Mend;
    /// Whether its button takes it away and tries again, rather than leaving it in place (the store page of
    /// an update, support after a ban).
    bool ClosesOnTap = true;
    /// For a dialog that comes in play rather than at the start: raises it from home, where the player has
    /// arrived with `Cause` played. A fatal error on the way to another screen leaves none beneath.
    std::function<void(StandingDialogs&)> RaiseFromHome;
    /// Whether its button goes through the start again, to home; a retry of the network only goes on with
    /// the calls that waited.
    bool StartsAgain = true;
    /// Whether the try that its button starts takes the cause away by itself, as a sign-in afresh does for a
    /// token that the server has let go: with the answers late, it goes on at once.
    bool TryCures = false;
};

/// Plays a dialog that the start, or play, stopped at as a careless player on a slow network does, and checks
/// that the game goes on as after one tap on it: once home is reached, each call of the start went once,
/// nothing was refused as a client's fault, no exception was logged, no dialog is left and home can be
/// tapped. A dialog whose button leaves it in place stays, reachable, and the taps send nothing.
class StandingDialogs : public Journey {
public:
    /// `TwiceQuickly`: its button tapped twice 0.1 s apart while each answer comes a second late.
    /// `TwiceWhileItsCallIsHeld`: tapped once, and while the first call of the try it starts waits three
    /// seconds for its answer, tapped again where it stood, twice, and the back key pressed twice.
    /// `AnsweredLate`: tapped while the cause is still there and every answer comes three seconds late: the
    /// dialog comes back, once, and a tap on it once the cause has gone goes on.
    /// `AwayAndBack`: while it stands, the app is put away for a while and brought back: the dialog still
    /// stands, nothing was asked meanwhile, and its button goes on.
    /// `AwayWhileItsCallIsHeld`: tapped once, and while the first call of the try it starts waits, the app is
    /// put away and brought back.
    /// `BackKeyTwice`: while it stands, the back key pressed twice 0.1 s apart, as a player does who wants
    /// out: the dialog, the player's one way on, stays, nothing beneath it moves and nothing is asked; then
    /// its button goes on.
    enum class Way {
        TwiceQuickly,
        TwiceWhileItsCallIsHeld,
        AnsweredLate,
        AwayAndBack,
        AwayWhileItsCallIsHeld,
        BackKeyTwice
    };
    static constexpr int WAYS = 6;
    static std::string NameOf(Way way);

    /// Every dialog that the start can stop at: a server that refuses or cannot be reached, maintenance, an
    /// outdated client, a refused or timed-out sign-in, a rejected token, a ban, game data that cannot be
    /// had, a player's record that never comes; and those that play stops at: a content check refused on the
    /// way to another screen, maintenance pushed, a connection lost at home, a call refused for the client's
    /// version.
    static std::vector<StandingDialog> All();
    static StandingDialog Named(const std::string& name);

protected:
    /// Starts a returning player, stops at the dialog and plays it in that way.
    void Play(const StandingDialog& dialog, Way way);

private:
    static constexpr const char* BUTTON = "SystemDialogView.ButtonOne";
    static constexpr float TAP_GAP_S = 0.1f;
    static constexpr TimeSpan SLOW = TimeSpan::FromSeconds(1);
    static constexpr TimeSpan HELD = TimeSpan::FromSeconds(3);
    static constexpr float AWAY_S = 5.0f;

    void WaitForTheDialog(const StandingDialog& dialog, const std::string& where);
    /// Where its button stands, once a player can tap it.
    Vector2 ButtonPoint();
    /// Plays on until a call that the start makes waits for its answer; false when none came.
    bool WaitForAHeldCall();
    void PutAwayAndBringBack();
    /// After the try: home reached, each of the start's calls once since `callsBefore` and each change made
    /// once since `changesBefore`.
    void ExpectHomeOnce(const std::string& where, size_t callsBefore, size_t changesBefore);
    /// After a retry of the network: no call sent twice since `callsBefore`, no dialog left, and the screen
    /// usable.
    void ExpectGoneOnOnce(const std::string& where, size_t callsBefore, size_t changesBefore);
    /// Each change made once since `changesBefore`.
    void ExpectEachChangeOnce(const std::string& where, size_t changesBefore);
    /// A dialog that stays: still on top and reachable, and nothing asked of the server since `callsBefore`.
    void ExpectItStays(const StandingDialog& dialog, const std::string& where, size_t callsBefore);
};

}  // namespace Taviolo
