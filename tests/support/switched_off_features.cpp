/*
 * Checks, for one entry at a time, how the game presents a feature that the server has switched
 * off for a player past its level. A table pairs each feature with the screen and the object path
 * that lead to it, and a row of it drives everything else. The check raises the level, switches
 * the feature off on the sandbox server and starts at home, then plays to the row's screen and
 * judges what shows there. The level and the switch come before the start, so that home comes up
 * with the feature already off. The outcome is a sentence naming the first fault met, or an empty
 * string.
 */
#include "support/switched_off_features.h"

#include <algorithm>

#include "engine/core/enum.h"
#include "engine/core/strings.h"
#include "gamedata/gamedata_domain_controller.h"
#include "sandbox/core/world.h"
#include "social/hub/social_game_state.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {
namespace {

using Feature = Gamedata::LockableFeature;
using Screen = SwitchedOffFeatures::Screen;

/// Past the level of every feature of the content.
constexpr int PAST_EVERY_LOCK = 30;

}  // namespace

// The table is built once, on the first call, and later calls give the same vector. One feature
// may have rows on several screens, and one object may stand under two features: the VIP button is
// listed for both Store and Vip, since each of them is switched off alone in its own case.
const std::vector<SwitchedOffFeatures::Entry>& SwitchedOffFeatures::Entries() {
    static const std::vector<Entry> entries{
        {Feature::DailyEvents, Screen::Home, "HomeView.DailyEventsButton"},
        {Feature::Tower, Screen::Home, "HomeView.TowerButton"},
        {Feature::Koth, Screen::Home, "HomeView.KothButton"},
        {Feature::ClubWar, Screen::Home, "HomeView.ClubWarButton"},
        {Feature::Clubs, Screen::Home, "HomeView.ClubDungeonButton"},
        {Feature::Friends, Screen::Home, "HomeView.SocialButton"},
        {Feature::ScheduledEvents, Screen::Home, "HomeView.ScheduledEventsButton"},
        {Feature::Store, Screen::Home, "HomeView.StoreButton"},
        {Feature::Store, Screen::Home, "HomeView.VipButton"},
        {Feature::Vip, Screen::Home, "HomeView.VipButton"},
        {Feature::Inbox, Screen::Home, "HomeView.InboxButton"},
        {Feature::Shipments, Screen::Home, "HomeView.ShipmentsButton"},
        {Feature::PassportSeason, Screen::Home, "HomeView.PassportActivityButton"},
        {Feature::Pvp, Screen::BattleSelection, "HomeBattleSelectionView.PvpButton"},
        {Feature::SocialPvp, Screen::BattleSelection, "HomeBattleSelectionView.SocialPvpButton"},
        {Feature::PassportSeason, Screen::StoreSeasonPass, "StoreView.PassportWidget",
         "STORE_PASSPORT_LOCKED"},
        {Feature::Clubs, Screen::SocialHub, "SocialTabView.ClubTab"},
        {Feature::Friends, Screen::SocialHub, "SocialTabView.FriendsTab"},
        {Feature::Chat, Screen::SocialHub, "SocialTabView.ChatTab"},
        {Feature::SocialPvp, Screen::SocialHub, "SocialTabView.SocialPvpTab"},
        {Feature::ClubDungeon, Screen::ClubHub, "ClubHubView.ClubDungeonButton"},
        {Feature::ClubWar, Screen::ClubHub, "ClubHubView.ClubWarButton"},
        {Feature::Raids, Screen::ClubHub, "ClubHubView.ClubBattlesButton"},
        {Feature::Pins, Screen::Collection, "InventoryTabView.TabGroup/Tab[3]"},
        {Feature::TimeSettings, Screen::Settings, "SettingsView.TimeSettingsButton"},
        {Feature::AccountLinking, Screen::Settings, "SettingsView.AccountLinkButton"},
        {Feature::EmailConnect, Screen::Settings, "SettingsView.ConnectEmailButton"},
    };
    return entries;
}

void PrintTo(const SwitchedOffFeatures::Entry& entry, std::ostream* out) {
    *out << SwitchedOffFeatures::NameOf(entry);
}

// Only the part of the path after the first dot is used, stripped to letters and digits:
// "InventoryTabView.TabGroup/Tab[3]" gives "TabGroupTab3". The feature in front keeps apart two
// rows that share a screen and a path.
std::string SwitchedOffFeatures::NameOf(const Entry& entry) {
    // Without a dot, find gives npos, and adding one wraps it to 0, so the whole path is kept.
    std::string path(entry.Path.substr(entry.Path.find('.') + 1));
    // The cast matters because std::isalnum is undefined for a negative char.
    std::erase_if(path, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return std::string(EnumNameLockableFeature(entry.Feature)) + "_" +
           std::string(Engine::EnumName(entry.Where)) + "_" + path;
}

// Expects the game to stand at home, where the taps on home's buttons and the top bar begin; a row
// of home itself therefore needs no step.
void SwitchedOffFeatures::Reach(const Entry& entry) {
    switch (entry.Where) {
        case Screen::Home:
            break;
        case Screen::BattleSelection:
            Tap("HomeView.BattleButton");
            WaitForView("HomeBattleSelectionView");
            break;
        case Screen::StoreSeasonPass:
            Enter<StoreGameState>(New<StoreGameState::DeepLinkToTabContext>(
                OrEmpty(Get<GamedataDomainController>()->Constants().StoreTabs()).PassportTab()));
            WaitForView("StoreView");
            break;
        case Screen::SocialHub:
            // By a tab whose feature stays on: the way in to a switched-off one is refused.
            if (entry.Feature == Feature::Friends) {
                Enter<SocialGameState>(New<SocialGameState::ClubListContext>());
            } else {
                Enter<SocialGameState>(New<SocialGameState::FriendsContext>());
            }
            WaitForView("SocialTabView");
            break;
        case Screen::ClubHub:
            JoinClubFromHome();
            break;
        case Screen::Collection:
            Tap("HomeView.InventoryButton");
            WaitForView("InventoryTabView");
            break;
        case Screen::Settings:
            Tap("HudView.SettingsButton");
            WaitForView("SettingsView");
            break;
    }
    Settle();
}

// Gives at most three texts, already localized so that they can be compared with what the screen
// shows: two from the feature's lock in the game data, where it has one and the keys are filled,
// and one from the row's own key.
std::vector<std::string> SwitchedOffFeatures::LevelTexts(const Entry& entry) const {
    std::vector<std::string> texts;
    if (const Gamedata::LockableFeatureEntry* lock =
            Get<GamedataDomainController>()->GetLockableFeatureEntry(entry.Feature)) {
        for (const auto* key : {lock->LockedDescriptionKey(), lock->LockedShortDescriptionKey()}) {
            if (!Gamedata::Str(key).empty()) {
                texts.push_back(Localize(Gamedata::Str(key)));
            }
        }
    }
    if (!entry.LevelKey.empty()) {
        texts.push_back(Localize(entry.LevelKey));
    }
    return texts;
}

// The verdicts come in order: a missing object is a fault, then a level text on the screen, and a
// hidden entry passes. An entry on show must have the screen say that the feature is not
// available, either at once or after a tap.
std::string SwitchedOffFeatures::FaultOf(const Entry& entry) {
    const auto off = static_cast<uint64_t>(entry.Feature);
    SetLevel(PAST_EVERY_LOCK);
    Server().Edit([off](Sandbox::World& world) { world.Player().add_disabled_features(off); });
    StartAtHome();
    Reach(entry);

    const std::string where =
        std::string(entry.Path) + " of " + std::string(EnumNameLockableFeature(entry.Feature));
    // An object that cannot be found is told apart from one that is merely hidden, so a path that
    // no longer matches the screen does not pass as an entry that left it.
    if (!Find(entry.Path)) {
        return where + ": no such entry on the screen\n" + DescribeScreen();
    }
    // Looked for before the entry's visibility is asked, so a level text counts even where the
    // entry itself is hidden. Texts are compared whole: a longer one that only contains the level
    // text does not match.
    const std::vector<std::string> shown = Texts();
    for (const std::string& level : LevelTexts(entry)) {
        if (std::ranges::find(shown, level) != shown.end()) {
            return where + " tells a player past it the level that opens it: \"" + level + "\"";
        }
    }
    if (!IsShowing(entry.Path)) {
        return {};
    }
    PhotographAtEveryShape("switched_off_" + NameOf(entry));
    // Only this feature is off: the words on the screen are its entry's.
    const std::string notAvailable = Localize("FEATURE_LOCKED_GENERIC");
    if (Shows(notAvailable)) {
        return {};
    }
    Tap(entry.Path);
    Settle();
    if (!Shows(notAvailable)) {
        return where + " stays on show, and a tap on it says nothing of the feature being off\n" +
               DescribeScreen();
    }
    // The answer to the tap may have come in a dialog, which is closed here so that it does not
    // stay open after the check.
    if (View("SystemDialogView")) {
        TapText("OK");
        WaitUntilGone("SystemDialogView");
    }
    return {};
}

}  // namespace Taviolo
