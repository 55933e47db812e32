#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "support/event_ways.h"

namespace Taviolo {

/// The states that a screen shows only in some play, each reached as a player meets it: by taps from home,
/// with the sandbox answering as a live server would. An answer still on its way, one that the server
/// refused, a list that came back empty, a player without friends or in a club, a tab that a tap opens.
///
///     const ScreenStates::State& state = ScreenStates::StateNamed("Friends/SearchHeld");
///     ReachTheState(state);    // seeds the player, starts at home and taps the way there
///     ... the screen shows the state's parts ...
///     LeaveTheState(state);    // lets a held answer land, and checks what then shows
///
/// The same states serve the journeys that check that the client shows them and the layout cases that lay
/// them out; they stand under the tour, so that every driver that walks it has them.
class ScreenStates : public EventWays {
public:
    /// How the server answers the one call that puts the screen in its state.
    enum class Answer {
        /// As always.
        Plainly,
        /// Late, well after the screen has been looked at.
        Late,
        /// With a refusal, as a server that fails.
        Refused,
        /// With success and nothing in it: an empty list.
        Empty,
    };

    /// One state of one screen.
    struct State {
        /// "Screen/State".
        std::string Name;
        /// The call whose answer makes the state, and how it is answered; no call for a state of the play.
        std::string Call;
        Answer How = Answer::Plainly;
        /// Readies the player on the server, before the start at home.
        std::function<void(ScreenStates&)> Seed;
        /// From home to the screen; none where the call is asked from home.
        std::function<void(ScreenStates&)> Way;
        /// The tap that asks the call, or that puts a screen of the play in its state.
        std::function<void(ScreenStates&)> Ask;
        /// What shows in the state, as "View.Field" paths.
        std::vector<std::string> Parts;
        /// What shows once a late answer has landed, or once the lock that the state counts down to has
        /// ended; none where the state has no end of its own.
        std::vector<std::string> After;
        /// For a state that counts down to the end of a lock, as a raid's tiers before it opens: when the
        /// lock ends. Once the clock passes it the state's parts go and `After` shows: a countdown that
        /// outlives its lock is a fault.
        std::function<DateTime(ScreenStates&)> Unlocks;
    };

    static const std::vector<State>& States();
    static const State& StateNamed(std::string_view name);
    /// The names of the states, for a case each.
    static std::vector<std::string> Names();

    /// How long a late answer is held: longer than a look at every shape takes, and within the client's
    /// patience for an answer.
    static constexpr float STATE_HELD_S = 6.0f;
    /// The war's phases by their places in its schedule.
    static constexpr int64_t WAR_PLANNING = 2;
    static constexpr int64_t WAR_BATTLE = 3;

protected:
    /// Seeds the player, starts at home, plays the state's way, and asks with its call answered so, until
    /// every part of the state shows. Fails fatally when one does not.
    void ReachTheState(const State& state);
    /// Lets the held answer of a late state land, or the clock pass the end of the lock that the state counts
    /// down to, and waits for what then shows.
    void LeaveTheState(const State& state);
    /// While a late state's answer is held, or once a refused state's answer has failed, no words of an empty
    /// list show: the list is not known.
    void ExpectNoEmptyListWhileHeld(const State& state) const;

    // The ways that several states take.

    /// A player of level 30 in the sample club, as a member.
    void BecomeAClubMember();
    /// Home's social button: the club search for a player in no club, their club's hub for a member.
    void OpenSocial();
    /// The friends' tab of the social screens, once their list has come.
    void OpenFriends();
    /// Types a search for players into the friends' tab and submits it.
    void SearchForPlayers(std::string_view text);
    /// The club's hub and its dungeon.
    void OpenTheDungeon();
    /// The hill's lobby from home, once its opponents show.
    void OpenTheHill();
    /// The ranked arena's lobby, over its squad screen.
    void OpenTheArenaLobby();
    /// The player's own profile from home, and its edit popup by the avatar's button.
    void OpenTheProfileEdit();
    /// A club member of that role signed up for the war, which stands in the phase of that index.
    void SignUpForTheWar(Serverproto::ClubRole role, int64_t phase);
    /// The war from home's button, once its map shows.
    void OpenTheWar();
    /// From the war's map, the base of that id: its popup.
    void OpenTheBase(std::string_view nodeId);
    /// Home's Battle button, the friendly mode and its friends, in the friendly challenges' own look.
    void OpenTheFriendlyChallenges();
    /// The schedule of events from home, past its resolved rewards, and the challenge of that id's screen.
    void OpenTheLeaderboardChallenge(uint64_t challengeId);
    /// The club battles' hub from home, and the summary of the raid of that row.
    void OpenTheRaid(int row = 0);
    /// The raid's details on their tab of that index: 0 the summary, 3 the units.
    void OpenTheRaidsTab(int tab);

private:
    static std::vector<State> MakeStates();
};

}  // namespace Taviolo
