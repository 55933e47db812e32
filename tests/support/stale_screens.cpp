#include "support/stale_screens.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <regex>

#include "battle/squad/squad_select_game_state.h"
#include "engine/core/strings.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "engine/ui/toggle.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "home/screen/home_game_state.h"

namespace Taviolo {
namespace {

/// Below home: what a widget opens, and what a button of that opens.
constexpr int MAX_DEPTH = 2;
/// Rewards and messages that a change opens over the screen, closed one after the other.
constexpr int MAX_CLOSES = 4;
/// Time for what an answer starts (a reward flying to its counter, a row sliding away) to play out.
constexpr float PLAY_OUT_S = 1.5f;
/// Between two looks at one screen: long enough for a countdown of seconds to tick.
constexpr float LOOK_GAP_S = 1.2f;
/// A part faded further than this shows nothing.
constexpr float SEEN_ALPHA = 0.05f;
/// The first step of a way that a journey's own taps take from home.
constexpr std::string_view BY_ITS_OWN_WAY = "(its own way from home)";
/// Parts that turn by themselves from one entry to the next every few seconds, and go on where they stood at
/// the next visit: what they show depends on when they are looked at. Home's carousel of promoted entries and
/// its marquee of events.
constexpr std::string_view TURN_BY_THEMSELVES[] = {"PassportSeasonWidget", "Marquee"};
/// Differences that the game's rules make: what the screen shows stays as it was on entry until a change of
/// screen, by design. Each names the part, whether only time passing makes it, and why.
struct AsTheRulesHaveIt {
    std::string_view Part;
    bool OnlyAsTimePasses = false;
    std::string_view Why;
};
constexpr AsTheRulesHaveIt AS_THE_RULES_HAVE_IT[] = {
    {"InboxView/Panel/MessageScrollRect/Content/_backgroundButton/Row/_statusLabel", false,
     "leaving the inbox marks every message read; until then they read new"},
    {"InboxView/Panel/MessageScrollRect/Content/_backgroundButton/_badgeObject", false,
     "leaving the inbox marks every message read; until then they read new"},
    {"InboxView/Panel/MessageScrollRect/Content/_backgroundButton", true,
     "the inbox lists the messages fetched as it opened; one that expires meanwhile opens as expired"},
    {"InboxView/Row/UiLockableFeatures/Badges", true,
     "the new day's player comes with the next change of screen"},
    {"HomeView/Rect/BattleCorner/BattleButtonBonusLootContainer", true,
     "home's battle section comes with home's reply; a bonus that starts later shows at the next visit"},
    {"CampaignSelectorView/CampaignScrollGroup/Content/_button/_lockedContent", true,
     "a held campaign's next opening comes with the new day's player, at the next change of screen"},
    {"DailyActivityView/DailyActivityRootTrnsfrm/Row/Rect/ActivityScrollRect/Content/_selectedGraphic", true,
     "the tab that the day's end opens again selects the first activity; home's widget opens it on its own"},
    {"DailyActivityView/DailyActivityRootTrnsfrm/Row/Rect/PlayerActivityRewardsPanel", true,
     "the tab that the day's end opens again selects the first activity; home's widget opens it on its own"},
    {"ClubHubView/Rect/Row/RightColumn/DungeonAndWarButtonsContainer/UiLockableFeatures/ClubDungeonAttempts",
     true,
     "the club's hub asks the dungeon's status as it opens; no timer asks it again while it stays open"},
    {"RaidSelectView/Column/Rect/RaidsContent/RaidList/Content/RaidSelectListItem", true,
     "a raid's row shows the raid as it stood on entry; its countdown's end leaves it empty"},
};

/// The findings of one comparison that are told in full; the rest are counted.
constexpr size_t FINDINGS_TOLD = 12;

std::string ViewsOf(const std::set<std::string>& views) {
    return Strings::Join(std::vector<std::string>(views.begin(), views.end()), ";");
}

std::set<std::string> ViewsShowing(const ViewController& controller) {
    std::set<std::string> views;
    for (const Ref<AView>& view : controller.Views()) {
        if (view && view->HasFields() && view->IsShowing()) {
            views.insert(view->TypeName());
        }
    }
    return views;
}

/// What a player reads of one part: its texts, whether it takes a tap or is switched on, and its picture.
std::string Describe(const Ref<SceneObject>& object) {
    std::string seen;
    for (const auto& label : object->GetComponents<TextGraphic>()) {
        if (label->IsEnabled() && !label->Text().empty() && !ScreenTour::ShowsPlayersOwn(label)) {
            seen += "text \"" + label->Text() + "\"; ";
        }
    }
    for (const auto& image : object->GetComponents<Image>()) {
        if (image->IsEnabled() && image->ActiveSprite()) {
            seen += "picture " + image->ActiveSprite()->Name() + "; ";
        }
    }
    for (const auto& widget : object->GetComponents<Selectable>()) {
        if (widget->IsEnabled()) {
            seen += widget->IsInteractable() ? "tappable; " : "disabled; ";
        }
    }
    for (const auto& toggle : object->GetComponents<Toggle>()) {
        seen += toggle->IsOn() ? "on; " : "off; ";
    }
    return seen;
}

/// A figure of time in a text, as a countdown or an age shows it: "3d 10h", "12m ago", "04:59", "1:02:03".
const std::regex& ClockFigures() {
    static const std::regex figures(R"((\d+)\s?(d|h|m|s)\b|(\d+):(\d{2})(?::(\d{2}))?)");
    return figures;
}

constexpr int64_t SECONDS_OF_UNIT[] = {24 * 60 * 60, 60 * 60, 60, 1};
/// A countdown read a few seconds apart, across a reopening of its screen, may have turned by its own unit,
/// and by this much more.
constexpr int64_t CLOCK_SLACK_S = 30;

/// One figure of time: how many seconds it says, and the unit it counts in.
struct Clock {
    int64_t Seconds = 0;
    int64_t Unit = 1;
};

/// What one part shows, told as two looks compare it: what it shows with its figures of time (and, for a
/// part that moves by itself, its other figures and its pictures too, which an animation turns) left out,
/// and those figures of time.
struct Reading {
    std::string Steady;
    std::vector<Clock> Clocks;

    auto operator<=>(const Reading& other) const { return Steady <=> other.Steady; }
    bool operator==(const Reading& other) const { return Steady == other.Steady; }
};

Reading Read(const std::string& seen, bool isMoving) {
    Reading reading;
    std::string rest;
    auto from = seen.cbegin();
    for (auto match = std::sregex_iterator(seen.begin(), seen.end(), ClockFigures());
         match != std::sregex_iterator(); ++match) {
        const std::smatch& figure = *match;
        rest.append(from, figure[0].first);
        from = figure[0].second;
        if (figure[1].matched) {
            const int64_t unit = SECONDS_OF_UNIT[std::string_view("dhms").find(figure[2].str()[0])];
            reading.Clocks.push_back({std::stoll(figure[1].str()) * unit, unit});
            rest += "#" + figure[2].str();
        } else {
            int64_t seconds = std::stoll(figure[3].str()) * 60 + std::stoll(figure[4].str());
            if (figure[5].matched) {
                seconds = seconds * 60 + std::stoll(figure[5].str());
            }
            reading.Clocks.push_back({seconds, 1});
            rest += figure[5].matched ? "#:#:#" : "#:#";
        }
    }
    rest.append(from, seen.cend());
    if (!isMoving) {
        reading.Steady = rest;
        return reading;
    }
    for (const std::string& each : Strings::Split(rest, "; ")) {
        if (each.empty() || each.starts_with("picture ")) {
            continue;
        }
        std::string masked;
        for (const char c : each) {
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                masked += c;
            } else if (masked.empty() || masked.back() != '#') {
                masked += '#';
            }
        }
        reading.Steady += masked + "; ";
    }
    return reading;
}

/// Whether two looks at a part read alike: the same but for countdowns that turned a unit or so between them.
bool ReadAlike(const std::multiset<std::string>& open, const std::multiset<std::string>& afresh,
               bool isMoving) {
    const auto readAll = [isMoving](const std::multiset<std::string>& shown) {
        std::vector<Reading> readings;
        for (const std::string& seen : shown) {
            readings.push_back(Read(seen, isMoving));
        }
        std::ranges::stable_sort(readings, [](const Reading& a, const Reading& b) {
            if (a.Steady != b.Steady) {
                return a.Steady < b.Steady;
            }
            const int64_t first = a.Clocks.empty() ? 0 : a.Clocks.front().Seconds;
            const int64_t second = b.Clocks.empty() ? 0 : b.Clocks.front().Seconds;
            return first < second;
        });
        return readings;
    };
    const std::vector<Reading> was = readAll(open);
    const std::vector<Reading> is = readAll(afresh);
    if (was != is) {
        return false;
    }
    for (size_t index = 0; index < was.size(); ++index) {
        for (size_t figure = 0; figure < was[index].Clocks.size(); ++figure) {
            const Clock& a = was[index].Clocks[figure];
            const Clock& b = is[index].Clocks[figure];
            if (std::abs(a.Seconds - b.Seconds) > std::max(a.Unit, b.Unit) + CLOCK_SLACK_S) {
                return false;
            }
        }
    }
    return true;
}

std::string Told(const std::multiset<std::string>& shown) {
    if (shown.empty()) {
        return "nothing";
    }
    std::string told;
    for (const std::string& seen : shown) {
        told += (told.empty() ? "" : " | ") + seen.substr(0, seen.size() - 2);
    }
    return told;
}

void Walk(const Ref<Transform>& at, const std::string& path, float alpha, StaleScreens::Shown& shown,
          std::map<std::string, Ref<ScrollView>>* lists) {
    const Ref<SceneObject> object = at->GetSceneObject();
    if (!object->IsActiveSelf() || std::ranges::count(TURN_BY_THEMSELVES, object->Name()) != 0) {
        return;
    }
    for (const auto& group : object->GetComponents<CanvasGroup>()) {
        alpha *= group->Alpha();
    }
    if (alpha < SEEN_ALPHA) {
        return;
    }
    // What stands wholly off the screen, as a flyup's bag once it has slid away, shows nothing.
    const Ref<RectTransform> rect = Cast<RectTransform>(at);
    const bool isOnScreen =
        !rect || rect->ScreenBounds().Overlaps(Rect{0, 0, Screen::Size().x, Screen::Size().y});
    if (std::string seen = Describe(object); !seen.empty() && isOnScreen) {
        shown.Parts[path].insert(std::move(seen));
    }
    for (const auto& list : object->GetComponents<ScrollView>()) {
        shown.Scrolls.emplace(path, list->NormalizedPosition());
        if (lists) {
            lists->emplace(path, list);
        }
    }
    for (const Ref<Transform>& child : at->Children()) {
        Walk(child, path + "/" + child->GetSceneObject()->Name(), alpha, shown, lists);
    }
}

std::string ViewOfPart(const std::string& path) {
    return path.substr(0, path.find('/'));
}

}  // namespace

std::string StaleScreens::FindingsTold(const std::vector<std::string>& findings) {
    std::string told;
    for (size_t index = 0; index < std::min(findings.size(), FINDINGS_TOLD); ++index) {
        told += "\n  " + findings[index];
    }
    if (findings.size() > FINDINGS_TOLD) {
        told += Format("\n  and {0} more", findings.size() - FINDINGS_TOLD);
    }
    return told;
}

const std::vector<TimeSpan>& StaleScreens::TimePassed() {
    static const std::vector<TimeSpan> spans = {TimeSpan::FromMinutes(2), TimeSpan::FromHours(1),
                                                TimeSpan::FromDays(1), TimeSpan::FromDays(8)};
    return spans;
}

StaleScreens::Shown StaleScreens::WhatShows() const {
    Shown shown;
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (!view || !view->HasFields() || !view->IsShowing() ||
            !view->GetSceneObject()->IsActiveInHierarchy()) {
            continue;
        }
        shown.Views.insert(view->TypeName());
        Walk(view->GetSceneObject()->GetTransform(), view->TypeName(), 1.0f, shown, nullptr);
    }
    return shown;
}

void StaleScreens::ScrollAsBefore(const std::map<std::string, Vector2>& scrolls) {
    Shown now;
    std::map<std::string, Ref<ScrollView>> lists;
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (view && view->HasFields() && view->IsShowing()) {
            Walk(view->GetSceneObject()->GetTransform(), view->TypeName(), 1.0f, now, &lists);
        }
    }
    for (const auto& [path, list] : lists) {
        if (const auto before = scrolls.find(path); before != scrolls.end() && list) {
            list->SetNormalizedPosition(before->second);
        }
    }
    Step(2);
}

std::pair<StaleScreens::Shown, std::set<std::string>> StaleScreens::LookTwice() {
    Wait(PLAY_OUT_S);
    Shown first = WhatShows();
    Wait(LOOK_GAP_S);
    Shown second = WhatShows();
    std::set<std::string> moving = Moving(first, second);
    return {std::move(second), std::move(moving)};
}

std::set<std::string> StaleScreens::Moving(const Shown& before, const Shown& after) {
    std::set<std::string> moving;
    for (const auto& [path, shown] : before.Parts) {
        const auto now = after.Parts.find(path);
        if (now == after.Parts.end() || now->second != shown) {
            moving.insert(path);
        }
    }
    for (const auto& [path, shown] : after.Parts) {
        if (!before.Parts.contains(path)) {
            moving.insert(path);
        }
    }
    return moving;
}

std::vector<std::string> StaleScreens::WhatDiffers(const Shown& stale,
                                                   const std::set<std::string>& staleMoving,
                                                   const Shown& fresh,
                                                   const std::set<std::string>& freshMoving) {
    std::set<std::string> paths;
    for (const auto& [path, shown] : stale.Parts) {
        paths.insert(path);
    }
    for (const auto& [path, shown] : fresh.Parts) {
        paths.insert(path);
    }
    std::vector<std::string> findings;
    const std::multiset<std::string> none;
    for (const std::string& path : paths) {
        // A view that only one of them shows, such as a toast or the day's first message, is no part of the
        // screen.
        const std::string view = ViewOfPart(path);
        if (!stale.Views.contains(view) || !fresh.Views.contains(view)) {
            continue;
        }
        const auto was = stale.Parts.find(path);
        const auto is = fresh.Parts.find(path);
        const std::multiset<std::string>& open = was == stale.Parts.end() ? none : was->second;
        const std::multiset<std::string>& afresh = is == fresh.Parts.end() ? none : is->second;
        if (!ReadAlike(open, afresh, staleMoving.contains(path) || freshMoving.contains(path))) {
            findings.push_back(
                Format("{0} shows {1}, and opened afresh {2}", path, Told(open), Told(afresh)));
        }
    }
    return findings;
}

bool StaleScreens::OpenAlong(const std::vector<std::string>& way) {
    if (way.empty()) {
        ComeBackHome();
        Settle();
        return true;
    }
    if (way.front() == BY_ITS_OWN_WAY && _ownWay) {
        ComeHome(BattleButton());
        _ownWay();
        Settle();
    } else {
        Reopen(way.front());
    }
    for (size_t step = 1; step < way.size(); ++step) {
        if (HasFatalFailure()) {
            return false;
        }
        // A button that the change took away, as a message that it deleted, leads nowhere now.
        const Ref<Selectable> button = ButtonAt(way[step]);
        if (!button) {
            std::cout << Format("No {0} shows on the way to the screen again\n", way[step]);
            return false;
        }
        User().Tap(button);
        Settle();
    }
    return !HasFatalFailure();
}

std::vector<std::string> StaleScreens::CompareWithAfresh(const std::string& screen, const std::string& change,
                                                         const std::vector<std::string>& way, bool byTheClock,
                                                         const std::function<void()>& beforeAfresh) {
    return CompareWithOpenedAfresh(
        screen, change,
        [&] {
            if (beforeAfresh) {
                beforeAfresh();
            }
            return OpenAlong(way);
        },
        byTheClock, "the open screen shows what is no longer so");
}

std::vector<std::string> StaleScreens::CompareWithOpenedAfresh(const std::string& screen,
                                                               const std::string& change,
                                                               const std::function<bool()>& openAfresh,
                                                               bool byTheClock, std::string_view differs,
                                                               Shown* afresh) {
    const auto [stale, staleMoving] = LookTwice();
    if (!openAfresh()) {
        return {};
    }
    ScrollAsBefore(stale.Scrolls);
    const auto [fresh, freshMoving] = LookTwice();
    if (afresh != nullptr) {
        *afresh = fresh;
    }
    if (stale.Views != fresh.Views) {
        std::cout << Format("{0}, after {1}: the views were {2}, and opened afresh {3}\n", screen, change,
                            ViewsOf(stale.Views), ViewsOf(fresh.Views));
    }
    std::vector<std::string> findings;
    for (std::string& finding : WhatDiffers(stale, staleMoving, fresh, freshMoving)) {
        const auto* rule = std::ranges::find_if(AS_THE_RULES_HAVE_IT, [&](const AsTheRulesHaveIt& each) {
            return finding.find(each.Part) != std::string::npos && (!each.OnlyAsTimePasses || byTheClock);
        });
        if (rule == std::end(AS_THE_RULES_HAVE_IT)) {
            findings.push_back(std::move(finding));
        } else {
            std::cout << Format("{0}, after {1}, as the rules have it ({2}): {3}\n", screen, change,
                                rule->Why, finding);
        }
    }
    if (!findings.empty()) {
        ADD_FAILURE() << "On " << screen << ", after " << change << ", " << differs << ":"
                      << FindingsTold(findings);
    }
    return findings;
}

bool StaleScreens::CloseWhatItOpened(const std::set<std::string>& views) {
    for (int close = 0; close < MAX_CLOSES && ViewsShowing(*Get<ViewController>()) != views; ++close) {
        const std::vector<Ref<AView>> popups = PopupsShowing();
        // Only what stands over the screen is closed: the back key on the screen itself would leave it.
        if (popups.empty() || views.contains(popups.back()->TypeName())) {
            break;
        }
        User().PressBack();
        Settle();
    }
    return ViewsShowing(*Get<ViewController>()) == views;
}

bool StaleScreens::TryTheButton(const std::string& screen, const std::vector<std::string>& way,
                                const std::vector<std::string>& keys, const std::string& key,
                                const std::set<std::string>& keysBefore, int depth) {
    const Ref<Selectable> button = ButtonAt(key);
    if (!Listens(button)) {
        return true;
    }
    const std::set<std::string> views = ViewsShowing(*Get<ViewController>());
    const Shown before = WhatShows();
    const size_t changesBefore = Server().ChangingCalls().size();
    const Findings faultsBefore = FindingsSoFar();
    User().Tap(button);
    Settle();
    const std::vector<std::string> changes = Server().ChangingCalls();
    if (changes.size() > changesBefore) {
        const std::vector<std::string> made(changes.begin() + static_cast<std::ptrdiff_t>(changesBefore),
                                            changes.end());
        const std::string change = Format("a tap of {0} ({1})", key, Strings::Join(made, ", "));
        ExpectNoNewFaults(Format("On {0}, after {1}: ", screen, change), faultsBefore);
        // A change that closed what the way opened, as an emote's send closes the panel of emotes, left
        // nothing of it open to compare.
        const bool isItsScreenOpen =
            keys.size() <= 1 ||
            std::ranges::any_of(keys, [&](const std::string& each) { return each != key && ButtonAt(each); });
        if (CloseWhatItOpened(views) && isItsScreenOpen) {
            CompareWithAfresh(screen, change, way, false);
            return !HasFatalFailure() && ViewsShowing(*Get<ViewController>()) == views;
        }
        // A widget of home whose screen notes the visit on the server: what it opened is taken as any other.
        // Below, a change that led elsewhere, as a battle's start does, left nothing of the screen open.
        if (depth > 0) {
            return false;
        }
    }
    // What it opened, a popup or a panel of the screen's own, shows buttons that were not there before.
    std::vector<std::string> opened;
    for (const auto& [each, widget] : Buttons()) {
        if (!keysBefore.contains(each)) {
            opened.push_back(each);
        }
    }
    const std::set<std::string> now = ViewsShowing(*Get<ViewController>());
    const bool stays = now == views;
    // A tap that left for where the player came from, as a back button's, opened nothing. A widget of home
    // opens a screen in home's place; below it, what a button opens may stand over the screen or in its
    // place.
    const bool hasLeft = depth > 0 && (IsALeavingButton(key) || (IsIn<HomeGameState>() && View("HomeView")));
    // A squad's choice is the way into a battle, which a new start would take up again: nothing of it stays
    // open to compare, so its buttons are not tapped.
    const bool leadsIntoABattle = IsIn<SquadSelectGameState>();
    if (depth >= MAX_DEPTH || opened.empty() || hasLeft || leadsIntoABattle) {
        // What the tap changed of the screen's own look, as a panel or a keyboard that it opened, is put back
        // by opening the screen again, so that what the next change leaves is told from it.
        return stays && WhatShows().Parts == before.Parts;
    }
    std::vector<std::string> deeper = way;
    deeper.push_back(key);
    TryTheButtons(Format("{0} > {1}", screen, key), deeper, opened, depth + 1);
    return false;
}

void StaleScreens::TryTheButtons(const std::string& screen, const std::vector<std::string>& way,
                                 const std::vector<std::string>& keys, int depth) {
    std::cout << Format("{0}: {1} buttons\n", screen, keys.size()) << std::flush;
    std::set<std::string> keysBefore = ShownKeys();
    for (const std::string& key : keys) {
        // A button that shows only before another's tap, such as a claim that has been claimed, is passed.
        if (!ButtonAt(key)) {
            if (!OpenAlong(way)) {
                return;
            }
            keysBefore = ShownKeys();
        }
        if (!TryTheButton(screen, way, keys, key, keysBefore, depth)) {
            if (HasFatalFailure() || !OpenAlong(way)) {
                return;
            }
            keysBefore = ShownKeys();
        }
    }
}

bool StaleScreens::TurnsByItself(const std::string& stop) {
    return std::ranges::any_of(TURN_BY_THEMSELVES, [&](std::string_view name) {
        return stop.find("/" + std::string(name) + "/") != std::string::npos;
    });
}

void StaleScreens::ChangeWhatItShows(const std::string& stop) {
    SCOPED_TRACE(stop);
    if (TurnsByItself(stop)) {
        std::cout << stop << " opens what its entry of the moment shows: opened afresh, it may be another\n";
        return;
    }
    ComeHome(BattleButton());
    TryTheButtons("home", {}, {stop}, 0);
    ComeHome(BattleButton());
}

void StaleScreens::ChangeWhatItShowsOn(const std::string& screen, const std::function<void()>& open) {
    SCOPED_TRACE(screen);
    ComeHome(BattleButton());
    const std::set<std::string> home = ShownKeys();
    _ownWay = open;
    const std::vector<std::string> way{std::string(BY_ITS_OWN_WAY)};
    if (OpenAlong(way)) {
        TryTheButtons(screen, way, KeysOfWhatItOpened(home), 1);
    }
    _ownWay = nullptr;
    ComeHome(BattleButton());
}

void StaleScreens::PassTheTimeOn(const std::string& stop) {
    SCOPED_TRACE(stop);
    if (TurnsByItself(stop)) {
        std::cout << stop << " opens what its entry of the moment shows: opened afresh, it may be another\n";
        return;
    }
    const std::vector<std::string> way = stop.empty() ? std::vector<std::string>{} : std::vector{stop};
    const std::string screen = stop.empty() ? "home" : Format("what {0} opens", stop);
    if (!OpenAlong(way)) {
        return;
    }
    const std::set<std::string> screenViews = ViewsShowing(*Get<ViewController>());
    TimeSpan passed;
    for (const TimeSpan span : TimePassed()) {
        if (HasFatalFailure()) {
            return;
        }
        passed = passed + span;
        // What opened over the screen by itself, as the day's first message does, is closed first: the
        // screen beneath is what stays open.
        CloseWhatItOpened(screenViews);
        Skip(span);
        // What the screen says of the change, such as the news that its day has ended, is answered as a
        // player answers it.
        AnswerTheAlerts();
        CompareWithAfresh(screen, Format("{0} passed with it open", passed.ToString()), way, true);
    }
    ComeHome(BattleButton());
}

}  // namespace Taviolo
