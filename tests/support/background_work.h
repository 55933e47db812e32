#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pve/model/campaign_address.h"
#include "support/double_tap.h"

namespace Taviolo {

/// The work that a screen does by itself while it shows, on the game's clock: a restock, a refresh, a
/// countdown whose end reads the screen again. On each screen that has some, the player first sets something
/// of their own (a tab, a scroll, a popup opened, a search typed); then the clock passes the moment that the
/// work is due, and once it has landed, what the player set still stands, nothing opened over it and no
/// fault. In a second play the screen is left while the work's request is on its way: once its answer has
/// come, nothing that it brings shows where the player went, and with the clock past the moment again no
/// request of the work's goes out.
///
///     PlayKept(ScreenNamed("Store"));
///     PlayLeft(ScreenNamed("Store"));
class BackgroundWork : public DoubleTap {
public:
    /// Something that the player sets on the screen.
    struct Choice {
        /// What a player would call it: "the third tab".
        std::string What;
        std::function<void(BackgroundWork&)> Make;
        /// What shows of it, to be the same after the work.
        std::function<std::string(BackgroundWork&)> Read;
        /// Made once the clock stands just short of the moment, not before the clock passes on: for what
        /// lasts only seconds, as a Buy that waits for its Confirm while the work lands.
        bool AtTheMoment = false;
    };

    /// A screen with work of its own on the clock.
    struct Screen {
        std::string Name;
        /// Readies the player on the server, before the start at home; none for a player of the tour.
        std::function<void(BackgroundWork&)> Seed;
        /// From home to the screen, once it has settled.
        std::function<void(BackgroundWork&)> Open;
        std::vector<Choice> Choices;
        /// How long from now, on the game's clock, until the work is due.
        std::function<TimeSpan(BackgroundWork&)> Due;
        /// Whether the work counts the frames' time rather than the clock's, so that the time passes by
        /// frames and not by a skip.
        bool ByFrames = false;
        /// The requests that the work sends; the first that goes tells that the work runs. None for a work
        /// that only shows the screen anew, which is not left while it runs.
        std::vector<std::string> Sends;
        /// Whether what the work changes shows, for a work that sends nothing: the moment passed is not
        /// enough to tell that it ran.
        std::function<bool(BackgroundWork&)> HasLanded;
        /// Whether the work first says so in an alert, and sends its requests once the player has answered
        /// it, as a screen that builds itself again does.
        bool AsksFirst = false;
        /// The popups that the place the back key leads to opens of its own once the moment has passed, as
        /// home does the day's login rewards on a new day.
        std::set<std::string> ArrivalOpens;
        /// The state that the work leads to when it is not the screen's own, as the expedition's board goes
        /// to the floors of the next season once its own has ended; none for a work that keeps the screen.
        std::string LeadsTo;
    };

    static const std::vector<Screen>& Screens();
    static const Screen& ScreenNamed(std::string_view name);
    /// The names of the screens, for a case each.
    static std::vector<std::string> Names();

    // What the choices read.

    /// Whether the toggle at `path` is on.
    std::string ToggleOf(std::string_view path) const;
    /// How far the list at `path` is scrolled, as a fraction.
    std::string ScrollOf(std::string_view path) const;
    /// Whether a view of that class shows.
    std::string ShowsView(std::string_view viewName) const;
    /// Whether the button at `path` waits for its second press, to confirm.
    std::string ConfirmationOf(std::string_view path) const;

    // What the choices do.

    /// Drags the list at `path` a good way towards its end.
    void ScrollOn(std::string_view path);
    /// A seasoned player of a club that has set out on the expedition.
    void BecomeAnExpeditionsMember();
    /// A seasoned leader of a club whose second raid opens in an hour.
    void AwaitTheSecondRaid();
    /// From home, the club's raids and the second raid's details.
    void OpenTheSecondRaid();
    /// On a campaign's map, the battle brought into view and its tile tapped, until its details show.
    void TapTheBattle(const DCampaignAddress& address);

protected:
    /// Reaches the screen, makes every choice, passes the moment the work is due and waits for it to land:
    /// each choice reads as it did, no popup has opened that the work was not for, no fault, the screen
    /// usable.
    void PlayKept(const Screen& screen);
    /// Reaches the screen, makes every choice, and while the work's first request is on its way, leaves the
    /// screen by the back key: once the answers have come, the place the player went shows nothing that the
    /// work brought, and once the clock has passed the moment again, none of the work's requests goes out.
    void PlayLeft(const Screen& screen);

private:
    static std::vector<Screen> MakeScreens();
    /// Starts at home and opens the screen.
    void Reach(const Screen& screen);
    /// Makes the choices that are made at the moment, or those made before, and reads what each set.
    void MakeChoices(const Screen& screen, bool atTheMoment, std::vector<std::string>& set);
    /// Passes the moment that the work is due, less `short`, by a skip or by frames.
    void PassTheMoment(const Screen& screen, TimeSpan shortOf);
    /// Waits until the work has begun: its first request has gone, or, for one that asks first, its alert
    /// shows; then taps the alert's one answer, without waiting for what follows.
    void WaitForTheWork(const Screen& screen, size_t callsBefore);
    /// How many of the work's requests have gone so far.
    size_t WorksCalls(const Screen& screen) const;
    /// The calls since the `from`th that are the work's.
    std::vector<std::string> WorksCallsSince(const Screen& screen, size_t from);
};

}  // namespace Taviolo
