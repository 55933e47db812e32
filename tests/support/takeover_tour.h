#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/account_takeover.h"

namespace Tessark::UI {
class TabGroup;
}

namespace Taviolo {

/// Plays a first account as a player who does everything does, lets another account take the device over,
/// and holds every screen that the second account then sees against the same screen of the same account
/// entered on a fresh device: whatever differs is something of the first account that a holder kept, wherever
/// it lives. The first account joins a club that the second is not in, types into every text field of every
/// screen that home's widgets open and of the tabs that those show, changes every setting of the settings
/// screen, leaves a battle to recover and a purchase paid for whose grant waits to be sent again.
///
/// Each screen is visited twice on each device, and the second visits are compared, so that what a first
/// visit marks as seen, on the device or on the server, is seen on both; what changed between the two visits
/// on either device, as a carousel's page or an energy growing back, is left out.
class TakeoverTour : public AccountTakeover {
public:
    /// The ways in which another account takes the device over.
    enum class Way {
        /// The settings' account link, by the code that the other device hands over, in the same run.
        InTheSameRun,
        /// The same, and the app then ended and started again: what the first account left on the disk.
        AfterARestart,
    };
    static constexpr int WAYS = 2;
    static std::string NameOf(Way way);

protected:
    /// Plays the tour in that way over the widgets of home at `stops`, all of them where empty, and gives
    /// each finding: "Social: ClubListView/SearchInput shows text=a search... , and on a fresh device text=".
    std::vector<std::string> PlayTheTour(Way way, const std::vector<std::string>& stops = {});

    /// What the first account types into every text field.
    static constexpr const char* TYPED = "Left by the first account";

private:
    using Looks = std::map<std::string, Standing>;

    void LeaveTheFirstAccountsState(const std::vector<std::string>& stops);
    void TypeIntoEveryField();
    /// Opens each other tab of the row of tabs that the screen shows, and acts on it.
    void OnEveryOtherTab(const std::function<void(int index)>& act);
    Ref<Tessark::UI::TabGroup> ShownTabs() const;
    /// Every setting of the settings screen, or only those that are the device's.
    void ChangeEverySetting(bool onlyTheDevices);
    void LeaveABattleToRecover();
    void LeaveAPurchasePending();
    void TakeOver(Way way);
    /// Visits each stop twice and gives the looks of the second visits, with what changed since the first as
    /// moving.
    Looks LookAtEveryStop(const std::vector<std::string>& stops);
    void LookAt(Looks& looks, const std::string& where, int visit);
    /// Ends the app and forgets all that the device held, as a phone that the player has never used.
    void BecomeAFreshDevice();
    static Standing WithoutSpans(Standing standing);
    static std::vector<std::string> WhatDiffersBetween(const Looks& kept, const Looks& fresh);
};

}  // namespace Taviolo
