#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/double_tap.h"

namespace Taviolo {

/// The messages that the server pushes of its own, told as a real network tells them: twice, swapped with the
/// push of another kind, late (after the screen that was open when it was sent has closed), or early (what
/// takes a thing back before what brings it). Over a stop of the tour of home, each is told so, and the
/// player must find no exception, no thing shown twice, nothing taken back still showing, no popup that the
/// push was not for, a screen that still leads home, and each item counted as the server counts it.
///
///     Tell(Kinds()[0], Fault::Early, stop);
class ToldPushes : public DoubleTap {
public:
    enum class Fault { Twice, Swapped, Late, Early };

    /// The pushes that bring one thing, and those that take it back again, made from the game as the server
    /// holds it. Empty where the game has nothing to push of the kind.
    struct Told {
        std::vector<Sandbox::DynamicMessage> Bring;
        std::vector<Sandbox::DynamicMessage> TakeBack;
    };

    /// One kind of push, as the server sends it.
    struct Kind {
        std::string Name;
        /// Makes the pushes, by the sandbox's own rules where it has them; `withTakeBack` also makes the
        /// server hold the thing taken back.
        std::function<Told(Sandbox::Server& server, bool withTakeBack)> Make;
        /// How many of the thing show at once on one view; none where it shows nothing of its own.
        std::function<int(const ToldPushes&)> Shown;
        /// What a player does with it once it shows, so that a second copy behind it comes out; none where
        /// it goes by itself.
        std::function<void(ToldPushes&)> Answer;
        /// The views of the popups it may open wherever the player stands.
        std::set<std::string> Opens;
        /// Whether it means anything only to a member of a club, who then takes the tour.
        bool IsForAMember = false;
    };

    /// Every kind of push of the server's that the client hears and that a player may meet in play. A ban, a
    /// switch to another account and a maintenance that starts end the session by design, and are left out.
    static const std::vector<Kind>& Kinds();
    static std::string NameOf(Fault fault);
    /// A name for a test's case: "ChatLine_Early".
    static std::string CaseName(const Kind& kind, Fault fault);
    /// Whether the fault means anything for the kind: only what can be taken back can be so early.
    static bool Suits(const Kind& kind, Fault fault);

    /// For the kinds' own looks and taps.
    bool IsPartShowing(std::string_view path) const;
    void TapPart(std::string_view path);
    /// How many of the marked chat line show at once on one view.
    int ChatLinesShown(const std::string& marker) const;

protected:
    /// Opens what the widget of home at `stop` opens and tells the kind's pushes there in that way (late:
    /// once it has closed again), plays on until what they bring has had its time, answers it, and checks
    /// all that a player would meet. Then goes home by the back key. Skips the case where the game has
    /// nothing to push of the kind.
    void Tell(const Kind& kind, Fault fault, const std::string& stop);

    /// Opens what the widget of home at `stop` opens and goes home again; then every push that the server has
    /// sent since the launch comes again, late and twice over, as a network that delivers the same messages
    /// again after a reconnect does. Checks as `Tell` does, and that the client still counts each
    /// item as the server does.
    void PushAgainAfter(const std::string& stop);

private:
    /// Plays on for `seconds`, noting at every frame how many of the kind show: the most at once, and how
    /// many times it came into sight.
    struct Seen {
        int Most = 0;
        int Appearances = 0;
    };
    void WatchFor(const Kind& kind, float seconds, Seen& seen);
};

}  // namespace Taviolo
