#include "support/explorer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>

#include "app/kit/pressed/press_event_handler.h"
#include "app/kit/widgets/draggable_button.h"
#include "battle/hud/battle_ability_card_widget.h"
#include "battle/stage/battle_unit.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_field.h"
#include "framework/controls/drag_handler.h"
#include "framework/localization/game_language.h"
#include "framework/localization/game_language_manager.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "gamedata/tables.h"
#include "home/model/alert_text_actions.h"
#include "home/screen/home_game_state.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/world.h"
#include "sandbox/events/daily_login.h"
#include "sandbox/events/event_content.h"
#include "sandbox/home/carousel.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/server.h"
#include "sandbox/social/clubs.h"
#include "sandbox/social/inbox.h"
#include "sandbox/store/store_catalogue.h"
#include "support/double_tap_steps.h"
#include "support/engine/ui_driver.h"
#include "support/fitted_list.h"
#include "support/layout_reach.h"
#include "support/sample_gamedata.h"
#include "support/unknown_raid_kind.h"

namespace Taviolo {
namespace {

/// A walk goes back once this many steps in a row have found nothing new, and ends at this many.
constexpr int STALE_STEPS_BEFORE_BACK = 4;
constexpr int STALE_STEPS_BEFORE_HOME = 10;
/// The longest walk, new or not.
constexpr size_t LONGEST_WALK = 32;
/// Every so many walks, one reopens the screen that showed the most controls never tapped, by the route
/// that first reached it, at most this many times a screen.
constexpr int REOPEN_EVERY_WALKS = 4;
constexpr int REOPENINGS = 2;
/// How many steps a walk goes on away from the screen that it began on, while that screen has something new,
/// before it goes back towards it.
constexpr int STEPS_AWAY_FROM_THE_START = 6;
/// How long a card of the hand is held, past a long press.
constexpr float HOLD_S = 1.0f;
/// How many steps a battle is tapped at before it is played out.
constexpr int BATTLE_STEPS = 6;
/// How long after a tap what it said is looked for, and how long the screen is watched for what changes by
/// itself.
constexpr float SAID_LOOK_S = 0.3f;
constexpr float WATCH_S = 1.0f;
/// How long before a tap on a control that is off what changes by itself is looked for: past a countdown's
/// second.
constexpr float MOVING_BEFORE_S = 1.1f;
/// What a player types into a field.
constexpr std::string_view TYPED[] = {"iron", "Wanderer", "x", "12345", ""};
/// How often the way home is tried after a failure, and how long a battle may play itself out meanwhile.
constexpr int RECOVERIES = 3;
constexpr float LONGEST_BATTLE_S = 180.0f;
/// A long run tells its coverage every so many steps.
constexpr int PROGRESS_STEPS = 250;
/// The steps of a walk that a finding tells, the last of them.
constexpr size_t TOLD_STEPS = 30;
/// Every so many rests that a walk could enter afresh, one is, by the walk's taps from home, when they are
/// no more than so many: the screen that stood is held against it (`FreshLook::AtARest`).
constexpr int AFRESH_EVERY_RESTS = 1;
constexpr size_t MOST_TAPS_AFRESH = 6;
/// Longer than the client waits for an answer that changes the player's state.
constexpr float GIVE_UP_S = 70.0f;
/// How late every answer comes in a walk of late answers.
constexpr TimeSpan LATE_ANSWER = TimeSpan::FromSeconds(2);

uint64_t Setting(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::stoull(value) : fallback;
}

/// The views that stand over or behind most screens, which no screen is gone through for.
const std::set<std::string> EVERYWHERE = {"HudView", "BackdropView", "ChatPreviewView"};

/// "StoreView:List/Row/Buy" is "StoreView".
std::string TemplateOf(const std::string& control) {
    return control.substr(0, control.find(':'));
}

/// The places of a list after its first few stand for one another.
constexpr int PLACES_TOLD_APART = 3;

/// A control tapped on a screen, as what is new on that screen counts it: the screen and the control's key,
/// with its place in a list after the first few left out.
std::string TappedOn(const std::string& screen, const std::string& key) {
    const size_t mark = key.rfind('#');
    if (mark != std::string::npos && mark > key.rfind('/') &&
        std::atoi(key.c_str() + mark + 1) > PLACES_TOLD_APART) {
        return screen + " " + key.substr(0, mark);
    }
    return screen + " " + key;
}

/// "a/b#3" is "a/b": the places of twins are one control.
std::string WithoutPlace(std::string key) {
    const size_t mark = key.rfind('#');
    if (mark != std::string::npos && mark > key.rfind('/')) {
        key.resize(mark);
    }
    return key;
}

/// The views that show now.
std::vector<Ref<AView>> ShowingViewsOf(const ViewController& controller) {
    std::vector<Ref<AView>> views;
    for (const Ref<AView>& view : controller.Views()) {
        if (view && view->HasFields() && view->IsShowing()) {
            views.push_back(view);
        }
    }
    return views;
}

/// Of `views`, the one whose root holds the widget nearest to it, or null.
Ref<AView> ViewOf(const std::vector<Ref<AView>>& views, const Ref<Component>& widget) {
    for (Ref<Transform> at = widget->GetTransform(); at; at = at->Parent()) {
        for (const Ref<AView>& view : views) {
            if (view->GetSceneObject()->GetTransform() == at) {
                return view;
            }
        }
    }
    return nullptr;
}

/// The path of names from `root`'s down to the widget's, without the root's.
std::string PathBelow(const Ref<Transform>& root, const Ref<Component>& widget) {
    std::string path;
    for (Ref<Transform> at = widget->GetTransform(); at && at != root; at = at->Parent()) {
        path = at->GetSceneObject()->Name() + (path.empty() ? "" : "/" + path);
    }
    return path;
}

/// Whether the widget only covers what lies beneath, as a window's scrim that waits for its own close: a
/// button that shows no press, with nothing to answer a tap, a hold or a drag.
bool IsACover(const Ref<Component>& widget) {
    const Ref<Button> button = Cast<Button>(widget);
    return button && !Cast<DraggableButton>(widget) && !button->Clicked.HasListeners() &&
           button->GetTransition() == Selectable::Transition::None &&
           !button->GetComponent<PressEventHandler>() && !button->GetComponent<DragHandler>();
}

/// The requests that a client of this game never sends of its own, each with why.
const std::map<std::string, std::string>& RequestsNeverSent() {
    static const std::map<std::string, std::string> reasons = {
        {"cheat", "only the developers' console sends it"},
    };
    return reasons;
}

/// Why a template that the walks never showed stays unreached.
std::string WhyTemplateUnreached(const std::string& name, const std::string& file) {
    static const std::map<std::string, std::string> reasons = {
        {"TitleView", "only a start shows it, before the first step"},
        {"AgeGateNameView", "only a new player's first start asks for a name"},
        {"PlayerDeletionView", "only an account marked for deletion shows it"},
        {"InAppBrowserPlaceholderView", "only a phone's own browser stands in for it"},
        {"DownloadOverlayView", "only a download of content on a first start shows it"},
        {"BattleModeSelectionView",
         "no screen leads to the battle-mode hub: home's battle selection opens its "
         "two modes itself"},
        {"VipUpgradePreviewView",
         "no screen asks for the VIP upgrade preview: each VIP button leads straight "
         "to the store's VIP offer"},
    };
    if (file.starts_with("preview/")) {
        return "only the preview tool shows it";
    }
    if (file.starts_with("developer/")) {
        return "only the developers' console and overlay show it";
    }
    const auto reason = reasons.find(name);
    return reason != reasons.end() ? reason->second : "no walk reached it";
}

/// The source of the client, outside the generated stubs, read once: where a request's stub is called.
const std::string& ClientSource() {
    static const std::string source = [] {
        std::string all;
        const std::filesystem::path folder = std::filesystem::path(TAVIOLO_SOURCE_DIR) / "src";
        for (const Files::FoundFile& found : Files::Walk(folder)) {
            if (found.Path.extension() != ".cpp" ||
                found.Path.generic_string().find("/proto/") != std::string::npos) {
                continue;
            }
            std::ifstream in(found.Path);
            all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return all;
    }();
    return source;
}

/// The stub's method of a request: "claim_gift" is ClaimGift.
std::string MethodOf(const std::string& rpc) {
    std::string method;
    bool upper = true;
    for (const char c : rpc) {
        if (c == '_') {
            upper = true;
            continue;
        }
        method += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return method;
}

/// Why a request that the walks never sent stays unreached.
std::string WhyRequestUnreached(const std::string& rpc) {
    const auto never = RequestsNeverSent().find(rpc);
    if (never != RequestsNeverSent().end()) {
        return never->second;
    }
    const std::string method = MethodOf(rpc);
    const std::string& source = ClientSource();
    if (source.find("mutable_" + rpc) != std::string::npos) {
        return "asked as a section of home's one request, never on its own";
    }
    if (source.find("->" + method + "(") == std::string::npos &&
        source.find("." + method + "(") == std::string::npos) {
        return "no part of the client calls its stub";
    }
    return "no walk sent it";
}

}  // namespace

std::set<std::string> Explorer::EveryRequest() {
    static const std::regex rpc(R"(^\s*rpc\s+(\w+)\s*\()");
    std::set<std::string> requests;
    const std::filesystem::path folder = std::filesystem::path(TAVIOLO_SOURCE_DIR) / "src" / "proto";
    for (const Files::FoundFile& found : Files::Walk(folder)) {
        if (found.Path.extension() != ".proto") {
            continue;
        }
        std::ifstream in(found.Path);
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (std::regex_search(line, match, rpc)) {
                requests.insert(match[1].str());
            }
        }
    }
    return requests;
}

std::string Explorer::ControlOf(const Ref<Component>& widget) const {
    const Ref<AView> view = ViewOf(ShowingViewsOf(*Get<ViewController>()), widget);
    if (!view) {
        return "scene:" + WithoutPlace(PathOf(widget));
    }
    return view->TemplateName() + ":" +
           WithoutPlace(PathBelow(view->GetSceneObject()->GetTransform(), widget));
}

std::string Explorer::ScreenName() const {
    const Look look = LookAtScreen();
    return look.Screen.at("state") + " " + look.Screen.at("views");
}

void Explorer::Observe() {
    const std::vector<Ref<AView>> views = ShowingViewsOf(*Get<ViewController>());
    for (const Ref<AView>& view : views) {
        const std::string name = view->TemplateName();
        if (_templates.insert(name).second) {
            ++_novelty;
        }
        if (_route.Move != BROKEN_ROUTE && !_routes.contains(name)) {
            _routes.emplace(name, _route);
        }
        std::set<std::string>& controls = _controls[name];
        const Ref<Transform> root = view->GetSceneObject()->GetTransform();
        for (const Ref<Selectable>& control :
             root->GetComponentsInChildren<Selectable>(Search::IncludeInactive)) {
            // A view laid over another's root, as a tab's page, holds its own controls.
            if (ViewOf(views, control) == view) {
                controls.insert(name + ":" + WithoutPlace(PathBelow(root, control)));
            }
        }
    }
    if (_screens.insert(ScreenName()).second) {
        ++_novelty;
    }
}

std::vector<Explorer::Target> Explorer::Targets() const {
    std::vector<Target> targets;
    for (const auto& [key, widget] : TapTargets()) {
        if (IsACover(widget)) {
            continue;
        }
        targets.push_back({key, ControlOf(widget), widget, false});
    }
    for (const Ref<Selectable>& control : ReachableButOff()) {
        if (IsTabOn(control) || StandsChosen(control)) {
            continue;
        }
        targets.push_back({PathOf(control), ControlOf(control), control, true});
    }
    return targets;
}

void Explorer::BreakTheRoute() {
    _route.Move = BROKEN_ROUTE;
    _homeRouteWhole = false;
}

StepChecks::Step Explorer::Begin(StepChecks::Step::Kind what, const std::string& key) {
    // Home with nothing over it: the taps from here are a way that a player takes again from home.
    const std::vector<Ref<AView>> views = ShowingViewsOf(*Get<ViewController>());
    if (IsIn<HomeGameState>() && std::ranges::none_of(views, [](const Ref<AView>& view) {
            return view->Depth() >= ViewDepth::Popup;
        })) {
        _homeTapsFrom = _route.Taps.size();
        _homeRouteWhole = true;
        _changesAtHome = Server().ChangingCalls().size();
    }
    return StepFromHere(what, Format("On {0}{1}: ", ScreenName(), key.empty() ? "" : ", " + key), key);
}

StepChecks::Step Explorer::HoldTarget(const Target& target) {
    StepChecks::Step step = Begin(StepChecks::Step::Kind::Wait, target.Key);
    _way.push_back(Format("{0}: hold {1}", _step, target.Key));
    _tapped.insert(target.Control);
    _tappedOn.insert(TappedOn(ScreenName(), target.Key));
    BreakTheRoute();
    User().LongPress(target.Widget, HOLD_S);
    Settle();
    step.SentOnlyReads = SentOnlyReadsSince(step.CallsBefore);
    return step;
}

StepChecks::Step Explorer::TapTarget(const Target& target) {
    using Kind = StepChecks::Step::Kind;
    // What answers only a hold, as a stat that explains itself, is held as often as it is tapped.
    if (!target.IsOff && AnswersOnlyAHoldOrADrag(target.Widget) && !Cast<DraggableButton>(target.Widget) &&
        Dice(2) == 0) {
        return HoldTarget(target);
    }
    _tappedOn.insert(TappedOn(ScreenName(), target.Key));
    StepChecks::Step step = Begin(target.IsOff ? Kind::TapOnOff : Kind::Tap, target.Key);
    step.Control = target.Widget;
    step.Listens = Listens(target.Widget);
    step.AnswersOnlyAHoldOrADrag = AnswersOnlyAHoldOrADrag(target.Widget);
    step.AsksToConfirm = AsksToConfirm(target.Widget);
    _way.push_back(Format("{0}: tap {1}{2}", _step, target.Key, target.IsOff ? " (off)" : ""));
    _tapped.insert(target.Control);
    _route.Taps.push_back(target.Key);
    // What a tap says for a moment, as an alert, goes again by itself: it is looked for just after the tap,
    // against what moved by itself just before it. What it changes for good is looked for once its answers
    // have landed, against what goes on moving after.
    const Look earlier = LookAtScreen();
    Wait(MOVING_BEFORE_S);
    if (!UiDriver::IsReachable(target.Widget)) {
        step.What = Kind::Wait;
        return step;
    }
    const Look before = LookAtScreen();
    const Vector2 point = UiDriver::PointOn(target.Widget);
    // An alert that the tap plays again while the same one plays still moved before the tap as well: the
    // look alone would not tell it from what moves by itself.
    const auto alerts = Watch<DAlertTextAction>();
    User().TapAt(point);
    Wait(SAID_LOOK_S);
    const Look between = LookAtScreen();
    step.Changed = Differences(before, between);
    for (const std::string& moving : Differences(earlier, before)) {
        step.Changed.erase(moving);
    }
    for (const DAlertTextAction& alert : alerts->All<DAlertTextAction>()) {
        step.Changed.insert("an alert: " + alert.Text);
    }
    Settle();
    if (!target.IsOff) {
        step.Changed.merge(WhatATapChanged(before, {between, LookAtScreen()}, WATCH_S));
    }
    step.SentOnlyReads = SentOnlyReadsSince(step.CallsBefore);
    return step;
}

StepChecks::Step Explorer::TapAsAWalkDoes(const std::string& key) {
    const Ref<Component> widget = Find(key);
    const auto selectable = Cast<Selectable>(widget);
    return TapTarget({.Key = key,
                      .Control = ControlOf(widget),
                      .Widget = widget,
                      .IsOff = selectable && !selectable->IsInteractable()});
}

StepChecks::Step Explorer::PressTheBackKey() {
    StepChecks::Step step = Begin(StepChecks::Step::Kind::Back, {});
    _way.push_back(Format("{0}: the back key", _step));
    _route.Taps.emplace_back();
    User().PressBack();
    Settle();
    step.SentOnlyReads = SentOnlyReadsSince(step.CallsBefore);
    return step;
}

StepChecks::Step Explorer::DragAList() {
    std::vector<Ref<ScrollView>> lists;
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (!view || !view->HasFields() || !view->IsShowing()) {
            continue;
        }
        for (const Ref<ScrollView>& list : view->GetSceneObject()->GetComponentsInChildren<ScrollView>()) {
            if (list->IsActiveAndEnabled() && UiDriver::IsReachable(list)) {
                lists.push_back(list);
            }
        }
    }
    if (lists.empty()) {
        return WaitAWhile();
    }
    const Ref<ScrollView> list = lists[Dice(lists.size())];
    StepChecks::Step step = Begin(StepChecks::Step::Kind::Drag, PathOf(list));
    const Vector2 offset = Vector2{Real(-0.4f, 0.4f), Real(-0.6f, 0.6f)} * Screen::Size();
    _way.push_back(Format("{0}: drag {1} by {2:0},{3:0}", _step, step.Key, offset.x, offset.y));
    BreakTheRoute();
    User().Drag(list, offset, Real(0.1f, 0.6f));
    Settle();
    step.SentOnlyReads = SentOnlyReadsSince(step.CallsBefore);
    return step;
}

StepChecks::Step Explorer::TypeIntoAField() {
    std::vector<Ref<TextField>> fields;
    for (const Ref<Selectable>& widget : Reachable()) {
        if (const Ref<TextField> field = Cast<TextField>(widget)) {
            fields.push_back(field);
        }
    }
    if (fields.empty()) {
        return WaitAWhile();
    }
    const Ref<TextField> field = fields[Dice(fields.size())];
    const std::string_view text = TYPED[Dice(std::size(TYPED))];
    StepChecks::Step step = Begin(StepChecks::Step::Kind::Text, PathOf(field));
    _way.push_back(Format("{0}: type \"{1}\" into {2}", _step, text, step.Key));
    BreakTheRoute();
    _tapped.insert(ControlOf(field));
    User().Type(field, text);
    if (Dice(2) == 0) {
        User().PressKey(Key::Enter);
    }
    Settle();
    step.SentOnlyReads = SentOnlyReadsSince(step.CallsBefore);
    return step;
}

StepChecks::Step Explorer::WaitAWhile() {
    StepChecks::Step step = Begin(StepChecks::Step::Kind::Wait, {});
    const float seconds = Real(0.5f, 4.0f);
    _way.push_back(Format("{0}: wait {1:0.0} s", _step, seconds));
    Wait(seconds);
    Settle();
    step.SentOnlyReads = SentOnlyReadsSince(step.CallsBefore);
    return step;
}

StepChecks::Step Explorer::TouchAUnit() {
    // Now and then a card of the hand is held instead, for what it does.
    const std::vector<Ref<BattleAbilityCardWidget>> cards = Cards();
    if (!cards.empty() && Dice(3) == 0) {
        const size_t card = Dice(cards.size());
        BreakTheRoute();
        StepChecks::Step step = Begin(StepChecks::Step::Kind::Wait, {});
        _way.push_back(Format("{0}: hold the hand's card {1}", _step, card));
        if (_tapped.insert("stage:held card").second) {
            ++_novelty;
        }
        User().LongPress(cards[card], HOLD_S);
        Settle();
        step.SentOnlyReads = SentOnlyReadsSince(step.CallsBefore);
        return step;
    }
    std::vector<Ref<BattleUnit>> units = Allies();
    std::ranges::copy(Enemies(), std::back_inserter(units));
    if (units.empty()) {
        return WaitAWhile();
    }
    const size_t index = Dice(units.size());
    const bool holds = Dice(2) == 0;
    BreakTheRoute();
    StepChecks::Step step = Begin(StepChecks::Step::Kind::Wait, {});
    _way.push_back(Format("{0}: {1} the unit of the stage's place {2}", _step, holds ? "hold" : "tap",
                          units[index]->SpawnIndex()));
    // A unit's details or what it can be targeted by show on the stage's own touch.
    const std::string name = Format("stage:{0} unit", holds ? "held" : "tapped");
    if (_tapped.insert(name).second) {
        ++_novelty;
    }
    if (holds) {
        LongPressUnit(units[index]);
    } else {
        TapUnit(units[index]);
    }
    Settle();
    step.SentOnlyReads = SentOnlyReadsSince(step.CallsBefore);
    return step;
}

StepChecks::Step Explorer::PlayTheBattleToItsEnd() {
    StepChecks::Step step = Begin(StepChecks::Step::Kind::Wait, {});
    BreakTheRoute();
    // What the walk opened over the battle is closed first, as a player does before fighting on: a popup's
    // close, a dialog's answer, the menu's Resume.
    for (int closed = 0; closed < RECOVERIES; ++closed) {
        const Ref<Component> resume =
            IsShowing("BattleMenuView.ResumeButton") ? Find("BattleMenuView.ResumeButton") : nullptr;
        if (resume && UiDriver::IsReachable(resume)) {
            _way.push_back(Format("{0}: the menu's Resume tapped", _step));
            User().Tap(resume);
            Settle();
            continue;
        }
        // The menu's own way out is its Quit, which the walk takes only by choice.
        const std::vector<WayOut> ways = WaysOut();
        const auto popup = std::ranges::find_if(ways, [](const WayOut& way) {
            return way.What == WayOut::Kind::Popup &&
                   PathOf(way.Widget).find("BattleMenuView") == std::string::npos;
        });
        if (popup == ways.end()) {
            // A popup that closes by a tap beside it, as a unit's details, covers the menu's button: the
            // back key closes it.
            const Ref<Component> menu = IsShowing("BattleAutoBattleView.MenuButton")
                                            ? Find("BattleAutoBattleView.MenuButton")
                                            : nullptr;
            if (!menu || UiDriver::IsReachable(menu)) {
                break;
            }
            _way.push_back(Format("{0}: the back key", _step));
            User().PressBack();
            Settle();
            continue;
        }
        _way.push_back(Format("{0}: {1} tapped", _step, popup->Name));
        User().Tap(popup->Widget);
        Settle();
    }
    const bool retreats = std::exchange(_retreats, false) || Dice(3) == 0;
    if (retreats && IsShowing("BattleAutoBattleView.MenuButton")) {
        // A retreat is a loss: the defeat's screen follows.
        _way.push_back(Format("{0}: the battle left by its menu's Quit", _step));
        Tap("BattleAutoBattleView.MenuButton");
        Tap("BattleMenuView.QuitButton");
        if (IsShowing("DialogView.CancelButton")) {
            Tap("DialogView.CancelButton");
        }
    } else {
        _way.push_back(Format("{0}: the battle fought to its end, a card a turn", _step));
        while (Get<GameStateMachine>()->IsInBattle() && WaitForTurn()) {
            PlayCard(0);
        }
    }
    // Where no card is dealt the server plays each turn as it runs out, and a battle that ended shows its
    // results, which the walk goes on from.
    for (float playedS = 0; playedS < LONGEST_BATTLE_S && Get<GameStateMachine>()->IsInBattle();
         playedS += FRAME_S) {
        Step();
    }
    Settle();
    step.SentOnlyReads = SentOnlyReadsSince(step.CallsBefore);
    return step;
}

void Explorer::TroubleTheAnswers() {
    switch (_answers) {
        case Answers::OnTime:
            return;
        case Answers::Late:
            Server().DelayReplies(LATE_ANSWER);
            return;
        case Answers::Refused:
            if (Dice(5) == 0) {
                Server().InjectAt(static_cast<int>(Dice(3)), Sandbox::Fault::Fail(Serverproto::Error));
                _troubled = true;
            }
            return;
        case Answers::Dropped:
            if (Dice(8) == 0) {
                Server().InjectAt(static_cast<int>(Dice(3)), Sandbox::Fault::Drop());
                _troubled = true;
            }
            return;
        case Answers::Lost:
            if (Dice(8) == 0) {
                Server().LoseNextChange();
                _troubled = true;
            }
            return;
    }
}

void Explorer::CalmTheAnswers() {
    Server().ClearFaults();
    Server().DelayReplies(TimeSpan::Zero());
    Server().LoseNextChange(false);
}

std::optional<StepChecks::Step> Explorer::PlayOne() {
    TroubleTheAnswers();
    if (Get<GameStateMachine>()->IsInBattle() && ++_inBattle > BATTLE_STEPS) {
        _inBattle = 0;
        return PlayTheBattleToItsEnd();
    }
    if (IsFighting() && Dice(3) == 0) {
        return TouchAUnit();
    }
    if (_stale >= STALE_STEPS_BEFORE_BACK && Dice(2) == 0) {
        _stale = 0;
        return PressTheBackKey();
    }
    const std::vector<Target> targets = Targets();
    const std::string screen = ScreenName();
    std::vector<const Target*> fresh;
    std::vector<const Target*> deeper;
    // A control tapped on another screen may do something else on this one, as a shared popup's button or
    // a confirmation does: it is new here, after what is new everywhere.
    // Only the view on top counts so, or a row of tabs would make each tab new on every page of the others.
    std::vector<const Target*> newHere;
    const std::string top = TopTemplate();
    for (const Target& target : targets) {
        const bool leaves = IsALeavingButton(target.Key);
        if (!_tapped.contains(target.Control)) {
            fresh.push_back(&target);
        } else if (!leaves && !target.IsOff && TemplateOf(target.Control) == top &&
                   !EVERYWHERE.contains(top) && !_tappedOn.contains(TappedOn(screen, target.Key))) {
            newHere.push_back(&target);
        }
        if (!leaves && !target.IsOff) {
            deeper.push_back(&target);
        }
    }
    // What leads deeper is tried before what leaves: a back or close comes last among what is new.
    std::ranges::stable_partition(fresh, [](const Target* each) { return !IsALeavingButton(each->Key); });
    // The screen that the walk began on is gone through first, as a player who came for it does: what is new
    // of it before what is new further on, and back to it once further on has nothing new.
    std::vector<const Target*> ofTheStart;
    for (const std::vector<const Target*>* each : {&fresh, &newHere}) {
        for (const Target* target : *each) {
            if (!IsALeavingButton(target->Key) && _startTemplates.contains(TemplateOf(target->Control))) {
                ofTheStart.push_back(target);
            }
        }
    }
    const bool isAtTheStart = screen == _startScreen;
    if (isAtTheStart) {
        _startHasNew = !ofTheStart.empty();
        _awayFromTheStart = 0;
    } else {
        ++_awayFromTheStart;
    }
    if (!ofTheStart.empty() && Dice(10) < 9) {
        return TapTarget(*ofTheStart[Dice(ofTheStart.size())]);
    }
    // Home is where the back key leads no further.
    if (_awayFromTheStart > STEPS_AWAY_FROM_THE_START && _startHasNew && !IsIn<HomeGameState>() &&
        !Get<GameStateMachine>()->IsInBattle() && Dice(4) < 3) {
        return PressTheBackKey();
    }
    const size_t inward = static_cast<size_t>(
        std::ranges::count_if(fresh, [](const Target* each) { return !IsALeavingButton(each->Key); }));
    if (inward > 0 && Dice(10) < 9) {
        return TapTarget(*fresh[Dice(inward)]);
    }
    if (!newHere.empty() && Dice(10) < 7) {
        return TapTarget(*newHere[Dice(newHere.size())]);
    }
    if (!fresh.empty() && Dice(10) < 9) {
        return TapTarget(*fresh[Dice(fresh.size())]);
    }
    const size_t roll = Dice(100);
    if (roll < 40 && !deeper.empty()) {
        return TapTarget(*deeper[Dice(deeper.size())]);
    }
    if (roll < 55) {
        return DragAList();
    }
    if (roll < 65) {
        return TypeIntoAField();
    }
    if (roll < 75) {
        return WaitAWhile();
    }
    return PressTheBackKey();
}

std::string Explorer::TopTemplate() const {
    Ref<AView> top;
    for (const Ref<AView>& view : ShowingViewsOf(*Get<ViewController>())) {
        if (!top || view->Depth() >= top->Depth()) {
            top = view;
        }
    }
    return top ? top->TemplateName() : std::string();
}

void Explorer::MarkTheStart() {
    _startScreen = ScreenName();
    _startTemplates.clear();
    for (const Ref<AView>& view : ShowingViewsOf(*Get<ViewController>())) {
        if (!EVERYWHERE.contains(view->TemplateName())) {
            _startTemplates.insert(view->TemplateName());
        }
    }
    _startHasNew = true;
    _awayFromTheStart = 0;
}

bool Explorer::CanEnterAfresh(const StepChecks::Step& step) {
    // A way from home by taps alone, that has changed nothing on the server and whose answers come on time:
    // the same taps from home reach the same screen on the same state.
    const size_t taps = _route.Taps.size() - std::min(_homeTapsFrom, _route.Taps.size());
    if (step.What != StepChecks::Step::Kind::Wait || !_homeRouteWhole || taps == 0 ||
        taps > MOST_TAPS_AFRESH || _answers != Answers::OnTime ||
        Server().ChangingCalls().size() != _changesAtHome || Get<GameStateMachine>()->IsInBattle()) {
        return false;
    }
    return ++_restsAfresh % AFRESH_EVERY_RESTS == 0;
}

bool Explorer::EnterAfresh() {
    const std::vector<std::string> taps(_route.Taps.begin() + static_cast<std::ptrdiff_t>(_homeTapsFrom),
                                        _route.Taps.end());
    _way.push_back(Format("{0}: entered afresh from home by {1} steps", _step, taps.size()));
    std::cout << "Explorer walk " << _walk << ": " << ScreenName() << " entered afresh from home by "
              << taps.size() << " steps\n"
              << std::flush;
    ComeHome(BattleButton());
    for (const std::string& key : taps) {
        if (key.empty()) {
            User().PressBack();
        } else {
            const Ref<Selectable> widget = ButtonAt(key);
            if (!widget) {
                return false;
            }
            User().Tap(widget);
        }
        Settle();
    }
    return true;
}

void Explorer::Check(const StepChecks::Step& step) {
    StepSight sight(*this,
                    CanEnterAfresh(step) ? std::function<bool()>([this] { return EnterAfresh(); }) : nullptr);
    const std::vector<std::string> findings = StepChecks::Run(sight, step);
    if (findings.empty()) {
        return;
    }
    std::string way;
    const size_t from = _way.size() > TOLD_STEPS ? _way.size() - TOLD_STEPS : 0;
    for (size_t index = from; index < _way.size(); ++index) {
        way += "\n  " + _way[index];
    }
    for (const std::string& finding : findings) {
        const auto known = std::ranges::find_if(_known, [&](const Known& each) {
            return finding.find("[" + each.Check + "]") != std::string::npos &&
                   step.Key.find(each.Control) != std::string::npos;
        });
        if (known != _known.end()) {
            _knownFound.push_back(Format("{0} ({1})", finding, known->Why));
            std::cout << "Known finding: " << _knownFound.back() << "\n" << std::flush;
            continue;
        }
        ADD_FAILURE() << finding << "\nRepeat with EXPLORER_SEED=" << _seed << " EXPLORER_CASE=" << _step
                      << "; walk " << _walk << " so far:" << way << "\n"
                      << DescribeScreen();
    }
}

void Explorer::Recover() {
    CalmTheAnswers();
    for (int attempt = 0; attempt < RECOVERIES; ++attempt) {
        try {
            // A battle that a new start rejoins is played to its end first: its turns run out by themselves.
            for (float playedS = 0; Get<GameStateMachine>()->IsInBattle() && playedS < LONGEST_BATTLE_S;
                 playedS += FRAME_S) {
                Step();
            }
            ComeHome(BattleButton());
            return;
        } catch (const std::exception& error) {
            std::cout << "Explorer: the way home failed: " << error.what() << "\n" << std::flush;
        }
    }
    _isLost = true;
}

void Explorer::NextWalk(const std::vector<WorldMove>& moves) {
    ++_walk;
    _stale = 0;
    _walkStale = 0;
    _inBattle = 0;
    _way.clear();
    _answers = Answers::OnTime;
    CalmTheAnswers();
    // What a world move changed of the answers lasts its walk.
    Server().ChangeAnswers({});
    // A day's login that a walk left open would cover home at every start: it is claimed as at a start.
    Server().Edit(&Sandbox::ClaimTodaysLogins);
    ComeHome(BattleButton());
    // A walk may have tried another language: the player goes back to theirs, whose words the ways there
    // look for.
    if (Get<GameLanguageManager>()->Language() != GameLanguage::English) {
        Tap("HudView.SettingsButton");
        WaitForView("SettingsView");
        Tap("SettingsView.LanguageButton");
        WaitForView("LanguageSelectView");
        TapText(GameLanguageUtility::GetLanguageNameText(GameLanguage::English));
        WaitForHome();
    }
    _route = {};
    _homeRouteWhole = false;
    if (_walk % REOPEN_EVERY_WALKS == 0 && Reopen(moves)) {
        return;
    }
    if (!moves.empty()) {
        const size_t index = _moved++ % moves.size();
        const std::string moved = moves[index](*this);
        _route.Move = index;
        _way.push_back(Format("{0}: the world moved: {1}", _step, moved));
        std::cout << "Explorer walk " << _walk << ": " << moved << "\n" << std::flush;
    } else {
        _route.Move = NO_MOVE;
        _way.push_back(Format("{0}: home again", _step));
    }
}

void Explorer::Partly(const std::string& what, const std::function<void()>& change) {
    try {
        change();
    } catch (const std::exception& error) {
        // A world that the life so far has moved may refuse part of a change, as a raid begun already: the
        // walk goes on from what it holds.
        std::cout << "Explorer: " << what << " stopped short: " << error.what() << "\n" << std::flush;
    }
}

bool Explorer::Reopen(const std::vector<WorldMove>& moves) {
    // The screen that showed the most controls never tapped, and has not been reopened too often.
    const std::pair<const std::string, Route>* best = nullptr;
    size_t most = 0;
    for (const auto& each : _routes) {
        const auto controls = _controls.find(each.first);
        if (controls == _controls.end() || _reopened[each.first] >= REOPENINGS) {
            continue;
        }
        const size_t untapped = static_cast<size_t>(std::ranges::count_if(
            controls->second, [&](const std::string& control) { return !_tapped.contains(control); }));
        if (untapped > most) {
            most = untapped;
            best = &each;
        }
    }
    if (best == nullptr) {
        return false;
    }
    const std::string screen = best->first;
    const Route route = best->second;
    ++_reopened[screen];
    std::string moved = "home";
    if (route.Move != NO_MOVE && !moves.empty()) {
        moved = moves[route.Move % moves.size()](*this);
    }
    _route.Move = route.Move;
    _way.push_back(
        Format("{0}: {1} reopened, from {2}, by {3} steps", _step, screen, moved, route.Taps.size()));
    std::cout << "Explorer walk " << _walk << ": " << screen << " reopened, " << most
              << " of its controls never tapped\n"
              << std::flush;
    for (const std::string& key : route.Taps) {
        if (key.empty()) {
            _way.push_back(Format("{0}: the back key", _step));
            User().PressBack();
        } else {
            const Ref<Selectable> widget = ButtonAt(key);
            if (!widget) {
                // The screen differs from when the route was taken: the walk goes on from here.
                break;
            }
            _way.push_back(Format("{0}: tap {1}", _step, key));
            User().Tap(widget);
        }
        _route.Taps.push_back(key);
        Settle();
    }
    return true;
}

void Explorer::Explore(uint64_t seed, int steps, const std::vector<WorldMove>& moves) {
    _seed = seed;
    _random.seed(seed);
    // What shows only for a moment, as a start's title or a battle's transition, counts as reached too.
    LookAfterEachFrame([this] {
        const Ref<ViewController> views = IsLaunched() ? Game().TryResolve<ViewController>() : nullptr;
        if (!views) {
            return;
        }
        for (const Ref<AView>& view : views->Views()) {
            if (view && view->HasFields() && view->IsShowing() &&
                _templates.insert(view->TemplateName()).second) {
                ++_novelty;
            }
        }
    });
    const uint64_t stopAt = Setting("EXPLORER_CASE", static_cast<uint64_t>(steps));
    _progressTold = std::chrono::steady_clock::now();
    MarkTheStart();
    for (_step = 0; _step < steps && static_cast<uint64_t>(_step) <= stopAt && !_isLost; ++_step) {
        const size_t noveltyBefore = _novelty + _tapped.size();
        NoteTheCalls();
        std::optional<StepChecks::Step> step;
        try {
            Observe();
            const size_t lostBefore = Server().LostChanges();
            _troubled = false;
            step = PlayOne();
            if (step) {
                // A fault armed for the next few requests meets one only where the step asked anything.
                step->AnswersTroubled = (_troubled && Server().CallCount() > step->CallsBefore) ||
                                        Server().LostChanges() > lostBefore;
            }
            if (_answers != Answers::OnTime) {
                // What was troubled lands, or is given up on, before the checks look.
                CalmTheAnswers();
                if (Server().LostChanges() > lostBefore) {
                    Wait(GIVE_UP_S);
                }
                Settle();
            }
            if (step) {
                Check(*step);
            }
            Observe();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what() << "\nRepeat with EXPLORER_SEED=" << _seed
                          << " EXPLORER_CASE=" << _step << ". " << DescribeScreen();
            Recover();
        } catch (...) {
            ADD_FAILURE() << "an exception of no known type\nRepeat with EXPLORER_SEED=" << _seed
                          << " EXPLORER_CASE=" << _step << ". " << DescribeScreen();
            Recover();
        }
        const bool isNew = NoteTheCalls() || _novelty + _tapped.size() > noveltyBefore;
        _stale = isNew ? 0 : _stale + 1;
        _walkStale = isNew ? 0 : _walkStale + 1;
        if ((_step + 1) % PROGRESS_STEPS == 0) {
            // A long run says how far it has come, and how fast.
            const auto now = std::chrono::steady_clock::now();
            std::cout << "At step " << _step + 1 << " ("
                      << std::chrono::duration_cast<std::chrono::seconds>(now - _progressTold).count()
                      << " s since the last), " << CoverageLine() << "\n"
                      << std::flush;
            _progressTold = now;
        }
        if (_walkStale >= STALE_STEPS_BEFORE_HOME || _way.size() >= LONGEST_WALK) {
            try {
                NextWalk(moves);
            } catch (const std::exception& error) {
                // A world move that plays taps of its own, as a state's seed may, and cannot play them from
                // where this walk left the game is passed over: the next walk starts afresh.
                std::cout << "Explorer: the world move of walk " << _walk
                          << " could not be played: " << error.what() << "\n"
                          << std::flush;
                Recover();
            }
            MarkTheStart();
        }
    }
    LookAfterEachFrame({});
}

bool Explorer::NoteTheCalls() {
    // The server's list may have been cleared by a way that counts its own calls.
    if (Server().CallCount() < _callsNoted) {
        _callsNoted = 0;
    }
    const std::vector<std::string> texts = Server().CallTexts(_callsNoted);
    _callsNoted += texts.size();
    bool isNew = false;
    for (const std::string& text : texts) {
        isNew = _sent.insert(text.substr(0, text.find(' '))).second || isNew;
    }
    return isNew;
}

void Explorer::Know(std::string check, std::string control, std::string why) {
    _known.push_back({std::move(check), std::move(control), std::move(why)});
}

Explorer::Coverage Explorer::Measured() {
    Coverage coverage;
    const std::map<std::string, std::string> templates = LayoutReach::Templates(TAVIOLO_SOURCE_DIR);
    coverage.AllTemplates = templates.size();
    coverage.Templates = static_cast<size_t>(
        std::ranges::count_if(templates, [&](const auto& each) { return _templates.contains(each.first); }));
    for (const auto& [owner, controls] : _controls) {
        if (!templates.contains(owner)) {
            continue;
        }
        coverage.AllControls += controls.size();
        coverage.Controls += static_cast<size_t>(
            std::ranges::count_if(controls, [&](const std::string& each) { return _tapped.contains(each); }));
    }
    const std::set<std::string> every = EveryRequest();
    coverage.AllRequests = every.size();
    NoteTheCalls();
    coverage.Requests = static_cast<size_t>(
        std::ranges::count_if(every, [&](const std::string& rpc) { return _sent.contains(rpc); }));
    return coverage;
}

std::string Explorer::CoverageLine() {
    const Coverage coverage = Measured();
    return Format("explorer coverage: templates {0} of {1}, controls {2} of {3}, requests {4} of {5}",
                  coverage.Templates, coverage.AllTemplates, coverage.Controls, coverage.AllControls,
                  coverage.Requests, coverage.AllRequests);
}

std::vector<std::string> Explorer::Unreached() {
    std::vector<std::string> unreached;
    const std::map<std::string, std::string> templates = LayoutReach::Templates(TAVIOLO_SOURCE_DIR);
    for (const auto& [name, file] : templates) {
        if (!_templates.contains(name)) {
            unreached.push_back(Format("template {0}: {1}", name, WhyTemplateUnreached(name, file)));
        }
    }
    for (const auto& [owner, controls] : _controls) {
        if (!templates.contains(owner)) {
            continue;
        }
        for (const std::string& control : controls) {
            if (!_tapped.contains(control)) {
                unreached.push_back(Format("control {0}: never reachable when its screen showed", control));
            }
        }
    }
    NoteTheCalls();
    for (const std::string& rpc : EveryRequest()) {
        if (_sent.contains(rpc)) {
            continue;
        }
        unreached.push_back(Format("request {0}: {1}", rpc, WhyRequestUnreached(rpc)));
    }
    return unreached;
}

namespace {

/// Takes every one of the item that the player holds.
void TakeAll(Sandbox::World& world, uint64_t itemId) {
    const int64_t held = Sandbox::CountOf(world, itemId);
    if (held > 0) {
        Sandbox::Take(world, nullptr, itemId, held);
    }
}

void FillUp(Sandbox::World& world, uint64_t itemId, int64_t count) {
    const int64_t held = Sandbox::CountOf(world, itemId);
    if (held < count) {
        Sandbox::Grant(world, nullptr, itemId, count - held);
    }
}

void LeaveTheClub(Sandbox::World& world) {
    Sandbox::LeaveEveryClub(world);
}

/// When the sandbox's schedule of events was made, in server seconds: its events run from then.
constexpr const char* SCHEDULE_START = "events.schedule_start";
/// The schedule of events made anew `sinceS` seconds ago, as a later run of its events: they stand in the
/// phases that they stood in that long after the first.
void MakeTheScheduleAnew(Sandbox::World& world, int64_t sinceS) {
    world.Number(SCHEDULE_START) = static_cast<int64_t>(world.Now()) - sinceS;
}

/// The same, with the limited-time arena's new run not yet joined, as each run of it begins.
void MakeTheArenaRunAnew(Sandbox::World& world, int64_t sinceS) {
    MakeTheScheduleAnew(world, sinceS);
    world.Number(Format("lta.{0}.joined", Sandbox::CINDER_ARENA_ID)) = 0;
}

/// More rows than any list shows at once.
constexpr int MANY = 40;
/// A kind of raid that no client knows.
constexpr int UNKNOWN_RAID_KIND = 7;
/// The topics of the team's messages, whose texts the game holds.
constexpr std::string_view INBOX_TOPICS[] = {"WELCOME", "MAINTENANCE", "ARENA", "KOTH_PAYOUT",
                                             "ARENA_WEEKLY"};

/// Many messages in the inbox, and one that brings an item of every kind of the game data.
void FillTheInbox(Sandbox::World& world) {
    std::set<Gamedata::InventoryItemType> kinds;
    Sandbox::InboxMessage& gifts = Sandbox::SendToInbox(world, "explorer-every-kind", "WELCOME", 7);
    for (const Gamedata::InventoryItem* item : List(world.Data().InventoryItem())) {
        if (kinds.insert(item->Type()).second) {
            auto& attachment = *gifts.add_attachments();
            attachment.set_id(item->Id());
            attachment.set_count(1);
        }
    }
    for (int index = 0; index < MANY; ++index) {
        Sandbox::SendToInbox(world, Format("explorer-{0}", index),
                             std::string(INBOX_TOPICS[static_cast<size_t>(index) % std::size(INBOX_TOPICS)]),
                             7);
    }
}

int HighestLevel(Sandbox::World& world) {
    const auto* levels = OrEmpty(world.Constants().PlayerLevelTable()).Levels();
    return levels != nullptr && levels->size() > 0 ? static_cast<int>(levels->size()) : 1;
}

constexpr int64_t FULL = 1'000'000;
/// How many walks of the rest of a player's life come between two battles.
constexpr size_t BATTLE_EVERY_WALKS = 5;
constexpr int64_t FULL_ENERGY = 500;
/// Friends enough for a challenge.
constexpr int FRIENDS = 4;
/// A war's phase past its last: the war has ended.
constexpr int64_t WAR_ENDED = 7;
/// Enough of the club's tickets to start any tier of its raid.
constexpr int64_t RAID_TICKETS = 5;

}  // namespace

void Explorer::LeadTheClub(Explorer& explorer) {
    explorer.BecomeSeasonedPlayer();
    explorer.Server().Edit(&Sandbox::LeadFirstSampleClub);
    explorer.Restart();
    explorer.OpenSocial();
    explorer.WaitForView("ClubHubView");
    explorer.Settle();
}

void Explorer::OpenTheWarInItsPhase(Explorer& explorer, int64_t phase, bool signedUp) {
    explorer.BecomeSeasonedPlayer();
    explorer.Server().Edit([phase, signedUp](Sandbox::World& world) {
        Sandbox::LeadFirstSampleClub(world);
        world.Number("club_war.phase") = phase;
        auto& war = *world.Record<Serverproto::ClubWarResponse>("club_war.registered").mutable_war();
        war.clear_registered_player_ids();
        if (signedUp) {
            war.add_registered_player_ids(world.Player().id());
        }
    });
    explorer.Restart();
    explorer.Tap("HomeView.ClubWarButton");
    explorer.WaitForView("ClubWarView");
    explorer.Settle();
}

void Explorer::OpenTheLeadersRaid(Explorer& explorer, bool begun) {
    explorer.BecomeSeasonedPlayer();
    explorer.Server().Edit([begun](Sandbox::World& world) {
        Sandbox::LeadFirstSampleClub(world);
        world.Forget(Sandbox::THORNWOOD_RAID_STATUS);
        world.Forget(Sandbox::THORNWOOD_RAID_DEALT);
        world.Number(Sandbox::CLUB_RAID_TICKETS) = RAID_TICKETS;
        if (begun) {
            Serverproto::StartRaidRequest request;
            request.set_raid_id(Sandbox::THORNWOOD_RAID_ID);
            request.set_tier_index(0);
            Serverproto::StartRaidResponse response;
            Sandbox::Answer(world, "start_raid", request, response);
        }
    });
    explorer.Restart();
    explorer.OpenTheRaid();
}

std::vector<Explorer::WorldMove> Explorer::PlayersLife() {
    const auto edit = [](std::string what, std::function<void(Sandbox::World&)> change,
                         std::optional<Serverproto::ClubRole> role = {}) -> WorldMove {
        return [what = std::move(what), change = std::move(change), role](Explorer& explorer) {
            explorer.Server().Edit(change);
            if (role) {
                explorer.JoinLanternKeepers(*role);
            }
            explorer.Restart();
            return what;
        };
    };
    const auto later = [](std::string what, TimeSpan span) -> WorldMove {
        return [what = std::move(what), span](Explorer& explorer) {
            explorer.Skip(span);
            explorer.Restart();
            return what;
        };
    };
    const auto answers = [](std::string what, Answers how) -> WorldMove {
        return [what = std::move(what), how](Explorer& explorer) {
            explorer._answers = how;
            return what;
        };
    };
    std::vector<WorldMove> moves = {
        edit("a new player: level 1, no VIP, no club, no gold, gems or energy",
             [](Sandbox::World& world) {
                 world.Player().set_level(1);
                 world.Player().set_vip_expire_timestamp(0);
                 LeaveTheClub(world);
                 for (const uint64_t item :
                      {Sample::GOLD, Sample::GEMS, Sample::PVE_ENERGY, Sample::GRAND_ENERGY}) {
                     TakeAll(world, item);
                 }
             }),
        answers("every answer two seconds late", Answers::Late),
        edit(
            "level 10, a member of a club, gold and gems to spare",
            [](Sandbox::World& world) {
                world.Player().set_level(10);
                FillUp(world, Sample::GOLD, FULL);
                FillUp(world, Sample::GEMS, FULL);
            },
            Serverproto::MEMBER_ROLE),
        answers("now and then an answer refused", Answers::Refused),
        edit(
            "level 30, a VIP, an officer of the club, every energy full",
            [](Sandbox::World& world) {
                world.Player().set_level(30);
                MakeVip(world);
                FillUp(world, Sample::PVE_ENERGY, FULL_ENERGY);
                FillUp(world, Sample::GRAND_ENERGY, FULL_ENERGY);
            },
            Serverproto::CO_LEADER_ROLE),
        answers("now and then the connection dropped", Answers::Dropped),
        edit(
            "the highest level, the club's leader, some of the events played",
            [](Sandbox::World& world) {
                world.Player().set_level(HighestLevel(world));
                PlaySomeOfTheEvents(world);
            },
            Serverproto::LEADER_ROLE),
        answers("now and then a change's answer lost", Answers::Lost),
        later("an hour later", TimeSpan::FromHours(1)),
        answers("every answer on time", Answers::OnTime),
        [](Explorer& explorer) {
            // The day's login waits for the player at this start, as for one who plays daily; the next walk
            // claims it on the server, as the starts before it did.
            explorer.LeaveTodaysLoginsOpen();
            explorer.Skip(TimeSpan::FromHours(25));
            explorer.Restart();
            return std::string("a day later, its login reward left to claim");
        },
        edit("every energy empty, the VIP's time over",
             [](Sandbox::World& world) {
                 world.Player().set_vip_expire_timestamp(0);
                 TakeAll(world, Sample::PVE_ENERGY);
                 TakeAll(world, Sample::GRAND_ENERGY);
             }),
        later("a week later", TimeSpan::FromDays(7)),
        edit("the arena fought in and ended, the expedition's warden room open",
             [](Sandbox::World& world) {
                 EndTheArenaFoughtIn(world);
                 OpenWardensRoomOfFirstFloor(world);
             }),
        later("a month later", TimeSpan::FromDays(30)),
    };
    // A battle of each mode, begun by the taps that lead to it: the walk plays it and goes on from its
    // results.
    const auto battle = [](std::string what, std::function<std::string(Explorer&)> open,
                           bool retreats = false) -> WorldMove {
        return [what = std::move(what), open = std::move(open), retreats](Explorer& explorer) {
            explorer._retreats = retreats;
            // The ways there join the club by taps where they need one.
            explorer.Server().Edit(&LeaveTheClub);
            const std::string battleButton = open(explorer);
            // A way that has begun its battle already leaves nothing to tap.
            if (!battleButton.empty()) {
                explorer.Tap(battleButton);
            }
            explorer.Settle();
            return what;
        };
    };
    const auto challengeAFriend = [](Explorer& explorer) {
        // Friends that the walks removed are made again, online.
        explorer.Server().Edit([](Sandbox::World& world) {
            world.Forget("friends");
            BefriendRivals(world, FRIENDS);
            for (Serverproto::Friend& each :
                 *world.Record<Serverproto::FriendsListResponse>("friends").mutable_friends()) {
                each.mutable_profile()->set_availabilitystatus(Serverproto::PLAYER_AVAILABLE);
            }
            // A walk may have set the player away for challenges in the settings.
            world.Player().set_availibility_status(Serverproto::PLAYER_AVAILABLE);
        });
        explorer.Restart();
        return explorer.OpenFriendlyChallengeSquad();
    };
    const std::vector<WorldMove> battles = {
        battle("a battle of the heroes' campaign begun",
               [](Explorer& explorer) {
                   explorer.OpenCampaignSquad({HERO_CAMPAIGN, 0, 1, 0});
                   return std::string("SquadSelectView.BattleButton");
               }),
        battle("a battle of the heroes' campaign begun a point short of the next level",
               [](Explorer& explorer) {
                   explorer.BecomeSeasonedPlayer();
                   explorer.Server().Edit([](Sandbox::World& world) {
                       const Gamedata::PlayerLevelTable& table =
                           OrEmpty(world.Constants().PlayerLevelTable());
                       if (const Gamedata::PlayerLevelTableEntry* next =
                               List(table.Levels()).AtOrDefault(world.Player().level() + 1)) {
                           Sandbox::SetCount(world, table.XpInventoryItem(),
                                             static_cast<int64_t>(next->XpRequired()) - 1);
                       }
                   });
                   explorer.Restart();
                   explorer.OpenCampaignSquad({HERO_CAMPAIGN, 0, 1, 0});
                   return std::string("SquadSelectView.BattleButton");
               }),
        battle("a tower's floor fought", [](Explorer& explorer) { return explorer.OpenTowerFloorSquad(); }),
        battle("a raid's battle fought", [](Explorer& explorer) { return explorer.OpenRaidSquad(); }),
        battle("an expedition room's battle fought",
               [](Explorer& explorer) {
                   // The club may have set out already, in an earlier walk: the player is its member either
                   // way.
                   explorer.BecomeSeasonedPlayer();
                   explorer.Partly("the expedition's setting out", [&] { explorer.SetOutOnTheExpedition(); });
                   explorer.Restart();
                   explorer.OpenExpeditionBoard();
                   explorer.TapExpeditionRoom(3, 2);
                   explorer.WaitForView("ExpeditionBattleRoomView");
                   explorer.Tap(
                       "ExpeditionBattleRoomView.BattlesScrollRect/ExpBattleListItem[0]._battleButton");
                   explorer.WaitForView("ExpSquadSelectView");
                   explorer.Settle();
                   return std::string("ExpSquadSelectView.BattleButton");
               }),
        battle("a floor of the club's dungeon fought",
               [](Explorer& explorer) {
                   // A player who has moved between clubs only looks on at a dungeon begun before they came:
                   // this one comes to a new opening of it.
                   explorer.Server().Edit([](Sandbox::World& world) {
                       world.Forget("club_dungeon.status");
                       world.Forget("club_dungeon.club");
                   });
                   return explorer.OpenClubDungeonSquad();
               }),
        battle("a rival's base of the war attacked",
               [](Explorer& explorer) { return explorer.OpenClubWarSquad(); }),
        battle("an opponent of the hill attacked",
               [](Explorer& explorer) { return explorer.OpenKothSquad(); }),
        battle("an opponent of the ranked arena searched for",
               [](Explorer& explorer) { return explorer.OpenArenaSquad(); }),
        // The same battles against other players, fled from: their defeats.
        battle(
            "a rival's base of the war attacked and fled from",
            [](Explorer& explorer) { return explorer.OpenClubWarSquad(); }, true),
        battle(
            "an opponent of the hill attacked and fled from",
            [](Explorer& explorer) { return explorer.OpenKothSquad(); }, true),
        battle(
            "an opponent of the ranked arena fled from",
            [](Explorer& explorer) { return explorer.OpenArenaSquad(); }, true),
        battle("the limited-time arena fought in",
               [](Explorer& explorer) {
                   explorer.Server().Edit([](Sandbox::World& world) { MakeTheArenaRunAnew(world, 0); });
                   return explorer.OpenLimitedTimeArenaSquad();
               }),
        battle("a friend challenged", challengeAFriend),
        battle("a friend challenged and fled from", challengeAFriend, true),
        battle("a partner for the lanterns' co-op searched for",
               [](Explorer& explorer) {
                   explorer.BecomeSeasonedPlayer();
                   explorer.Restart();
                   // The rewards that ran out show on the schedule's first visit only, which an earlier walk
                   // may have made: the schedule is visited once before, and left.
                   explorer.Tap("HomeView.ScheduledEventsButton");
                   explorer.Settle();
                   explorer.ComeHome(explorer.BattleButton());
                   explorer.Tap(explorer.OpenTheLanternsTiers(false));
                   explorer.WaitForView("SquadSelectView");
                   explorer.Wait(1);
                   return std::string("SquadSelectView.BattleButton");
               }),
    };
    // The screens deep below home that no state names, each by the taps that lead there.
    const auto at = [](std::string what, std::function<void(Explorer&)> way) -> WorldMove {
        return [what = std::move(what), way = std::move(way)](Explorer& explorer) {
            way(explorer);
            explorer.Settle();
            return what;
        };
    };
    std::vector<WorldMove> deep = {
        at("on the expedition's board, the club set out on it",
           [](Explorer& explorer) {
               explorer.BecomeSeasonedPlayer();
               explorer.Server().Edit(&LeaveTheClub);
               explorer.Partly("the expedition's setting out", [&] { explorer.SetOutOnTheExpedition(); });
               explorer.Restart();
               explorer.OpenExpeditionBoard();
           }),
        at("in the limited-time arena's lobby, once it has opened",
           [](Explorer& explorer) {
               explorer.BecomeSeasonedPlayer();
               // The way there waits for the arena to open from a schedule made now.
               explorer.Server().Edit([](Sandbox::World& world) { MakeTheArenaRunAnew(world, 0); });
               explorer.Restart();
               explorer.OpenLimitedTimeArenaLobby();
           }),
        at("on the podium of an ended limited-time arena",
           [](Explorer& explorer) {
               explorer.BecomeSeasonedPlayer();
               explorer.Server().Edit(&EndTheArenaFoughtIn);
               explorer.Restart();
               explorer.OpenTheEndedArenasPodium();
           }),
        at("in the club's dungeon, a member of the club",
           [](Explorer& explorer) {
               explorer.BecomeAClubMember();
               explorer.Restart();
               explorer.OpenTheDungeon();
           }),
        at("on a raid's units, its tier begun by the club's leader",
           [](Explorer& explorer) {
               explorer.Partly("the raid's start", [&] { explorer.StartTheRaidsTier(1); });
               explorer.Restart();
               explorer.OpenTheRaid();
               explorer.OpenTheRaidsTab(static_cast<int>(1 + explorer.Dice(3)));
           }),
        at("on the war's map in its planning, the club's leader",
           [](Explorer& explorer) {
               explorer.SignUpForTheWar(Serverproto::LEADER_ROLE, WAR_PLANNING);
               explorer.Restart();
               explorer.OpenTheWar();
           }),
        at("on a hero's gear and abilities",
           [](Explorer& explorer) {
               explorer.BecomeSeasonedPlayer();
               explorer.Restart();
               explorer.OpenTheUnitFromHome(1003);
               if (explorer.Dice(2) == 0) {
                   explorer.OpenTheGearSlot(0);
               } else {
                   explorer.OpenTheAbility(0);
               }
           }),
        at("on the shipments", [](Explorer& explorer) { explorer.OpenTheShipments(); }),
        at("a collector of every sample unit and upgrade, in the collection",
           [](Explorer& explorer) {
               explorer.StartAsCollector();
               explorer.OpenTheCollection();
           }),
        at("a collector, on a hero's stones",
           [](Explorer& explorer) {
               explorer.StartAsCollector();
               explorer.OpenTheUnitFromHome(Sample::BRINDLE);
               explorer.OpenTheStones();
           }),
        at("a collector, in a hero's training",
           [](Explorer& explorer) {
               explorer.StartAsCollector();
               explorer.OpenTheUnitFromHome(Sample::BRINDLE);
               explorer.OpenTheTraining();
           }),
        at("a campaign's battle won with three stars, its details open",
           [](Explorer& explorer) {
               const DCampaignAddress address{HERO_CAMPAIGN, 0, 1, 0};
               explorer.BecomeSeasonedPlayer();
               explorer.Server().Edit([&address](Sandbox::World& world) {
                   Sandbox::ProgressAt(world, address.ToProto()).set_star_level(3);
               });
               explorer.Restart();
               explorer.OpenCampaignBattleDetails(address);
           }),
        at("with an inbox longer than the screen, one message bringing an item of every kind",
           [](Explorer& explorer) {
               explorer.Server().Edit(&FillTheInbox);
               explorer.Restart();
               explorer.Tap("HomeView.InboxButton");
               explorer.WaitForView("InboxView");
           }),
        at("with friends more than the screen lists",
           [](Explorer& explorer) {
               explorer.Server().Edit([](Sandbox::World& world) { BefriendRivals(world, MANY); });
               explorer.Restart();
               explorer.OpenFriends();
           }),
        at("with the store's special offers earned and packs on home's carousel",
           [](Explorer& explorer) {
               explorer.Server().Edit([](Sandbox::World& world) {
                   Sandbox::OfferPacksOnTheCarousel(world);
                   Sandbox::EarnSpecialOffers(world);
               });
               explorer.Restart();
           }),
        at("with the club's raid of a kind this client does not know, as a newer server schedules",
           [](Explorer& explorer) {
               explorer.Partly("the raid's start", [&] { explorer.StartTheRaidsTier(1); });
               // Until the next walk begins.
               explorer.Server().ChangeAnswers(
                   GiveRaidTheKind(Sandbox::THORNWOOD_RAID_ID, UNKNOWN_RAID_KIND));
               explorer.Restart();
           }),
        at("the leader of a club with members and players asking to join, on its hub", LeadTheClub),
        at("the club's leader, at the players asking to join",
           [](Explorer& explorer) {
               LeadTheClub(explorer);
               explorer.Tap("ClubHubView.InvitesButton");
               explorer.WaitForView("ClubInviteManagementPopupView");
           }),
        at("the club's leader, at its settings",
           [](Explorer& explorer) {
               LeadTheClub(explorer);
               explorer.Tap("ClubHubView.SettingsButton");
               explorer.WaitForView("ClubSettingsPopupView");
           }),
        at("the club's leader, at what a member's row offers",
           [](Explorer& explorer) {
               LeadTheClub(explorer);
               explorer.Tap(
                   Format("ClubHubView.RosterScrollRect/ClubHubRosterListItem[{0}]", 1 + explorer.Dice(3)));
               explorer.WaitForView("GenericActionPopupView");
           }),
        at("a player of no club with gems to spare, founding one",
           [](Explorer& explorer) {
               explorer.BecomeSeasonedPlayer();
               explorer.Server().Edit([](Sandbox::World& world) {
                   LeaveTheClub(world);
                   world.Player().set_create_club_timestamp(0);
                   FillUp(world, Sample::GOLD, FULL);
                   FillUp(world, Sample::GEMS, FULL);
               });
               explorer.Restart();
               explorer.Tap("HomeView.SocialButton");
               explorer.WaitForView("ClubListView");
               explorer.Tap("ClubListView.CreateClubButton");
               explorer.WaitForView("ClubCreateView");
           }),
        at("the club's leader as its war takes sign-ups, none signed up yet",
           [](Explorer& explorer) { OpenTheWarInItsPhase(explorer, 0, false); }),
        at("the club's leader signed up for a war that has ended, its chests to open",
           [](Explorer& explorer) { OpenTheWarInItsPhase(explorer, WAR_ENDED, true); }),
        at("a floor of the club's dungeon won, its doors to choose",
           [](Explorer& explorer) {
               explorer.BecomeAClubMember();
               explorer.Partly("the dungeon's doors", [&] {
                   explorer.Server().Edit([](Sandbox::World& world) {
                       Serverproto::ClubDungeonStatusResponse status;
                       Sandbox::Answer(world, "club_dungeon_status", Serverproto::ClubDungeonStatusRequest(),
                                       status);
                       world.Record<Serverproto::ClubDungeonStatus>("club_dungeon.status")
                           .set_has_pending_door_selection(true);
                   });
               });
               explorer.Restart();
               // The dungeon sends the player straight on to the doors that wait for a choice.
               explorer.OpenSocial();
               explorer.WaitForView("ClubHubView");
               explorer.Tap("ClubHubView.ClubDungeonButton");
           }),
        at("the club's leader before its raid has begun, on the raid",
           [](Explorer& explorer) { OpenTheLeadersRaid(explorer, false); }),
        at("the club's leader in its raid under way, on the raid",
           [](Explorer& explorer) { OpenTheLeadersRaid(explorer, true); }),
        at("a member of a club, on a leaderboard challenge",
           [](Explorer& explorer) {
               constexpr uint64_t CHALLENGES[] = {Sandbox::EMBER_SPRINT_ID,
                                                  Sandbox::CINDER_ARENA_CHALLENGE_ID, Sandbox::GALE_CUP_ID};
               explorer.Server().Edit(&LeaveTheClub);
               explorer.BecomeAClubMember();
               explorer.Restart();
               // The rewards that ran out show on the schedule's first visit only, which an earlier walk may
               // have made.
               explorer.Tap("HomeView.ScheduledEventsButton");
               explorer.WaitForView("ScheduledEventView");
               explorer.Settle();
               if (explorer.IsShowing("ResolvedEventMilestoneRewardsView")) {
                   explorer.CloseTheResolvedRewards();
               }
               explorer.TapTheScheduledRowOf(CHALLENGES[explorer.Dice(std::size(CHALLENGES))]);
               explorer.WaitForView("LeaderboardChallengeView");
           }),
        at("on the achievements",
           [](Explorer& explorer) {
               explorer.Tap("HomeView.DailyActivityButton");
               explorer.WaitForView("PlayerActivityTabView");
               explorer.Tap("PlayerActivityTabView.TabGroup/Tab[3]");
           }),
        at("a member of a club, in its chat",
           [](Explorer& explorer) {
               explorer.Server().Edit(&LeaveTheClub);
               explorer.BecomeAClubMember();
               explorer.Restart();
               explorer.Tap("ChatPreviewView.ChatButton");
               explorer.WaitForView("ChatView");
           }),
        at("a collector, in the pin book",
           [](Explorer& explorer) {
               explorer.StartAsCollector();
               explorer.OpenTheCollection();
               explorer.OpenThePinBook();
           }),
        at("on the season's activities", [](Explorer& explorer) { explorer.OpenTheSeasonsActivities(); }),
        at("on the ember group's events", [](Explorer& explorer) { explorer.OpenTheEmberGroup(); }),
    };
    // The schedule of events made anew, so that its events, the limited-time arena's above all, stand in each
    // of their phases as a later run of them would; the walk begins at the arena's row.
    const auto schedule = [](std::string phase, int64_t sinceS) -> WorldMove {
        return [phase = std::move(phase), sinceS](Explorer& explorer) {
            explorer.BecomeSeasonedPlayer();
            explorer.Server().Edit([sinceS](Sandbox::World& world) { MakeTheScheduleAnew(world, sinceS); });
            explorer.Restart();
            explorer.Partly("the limited-time arena's row", [&] {
                explorer.TapTheLimitedTimeArenaRow();
                explorer.Settle();
            });
            return "the schedule of events made anew, the limited-time arena " + phase;
        };
    };
    constexpr int64_t OPENS_S = static_cast<int64_t>(Sandbox::TIDE_DELAY_S);
    constexpr int64_t DAY = 24 * 60 * 60;
    const std::vector<WorldMove> schedules = {
        schedule("in its preview", -DAY / 2),
        schedule("just open", OPENS_S + 60),
        schedule("closed for a time", OPENS_S + static_cast<int64_t>(Sandbox::ARENA_CLOSES_AFTER_S) + 60),
        schedule("with its standings hidden", OPENS_S + 3 * DAY - DAY / 2 + 60),
        schedule("ended, its winners celebrated", OPENS_S + 3 * DAY + 60),
    };
    deep.insert(deep.end(), schedules.begin(), schedules.end());
    // The states of the screens that the tours reach each put the world where a screen shows one of them, and
    // the walk begins on that screen, reached by the state's way from home; a state of the play, as a tab
    // or a filter, is put in place too.
    for (const State& state : States()) {
        if (!state.Seed && !state.Way) {
            continue;
        }
        deep.push_back([&state](Explorer& explorer) {
            if (state.Seed) {
                explorer.Partly("the seed of " + state.Name, [&] { state.Seed(explorer); });
            }
            explorer.Restart();
            if (state.Way) {
                state.Way(explorer);
            }
            // The tap that puts the screen in its state, answered as always.
            if (state.Ask) {
                state.Ask(explorer);
            }
            explorer.Settle();
            return "on the screen of the state " + state.Name;
        });
    }
    // A battle comes between every few walks of the rest, so that even a short run plays one.
    std::vector<WorldMove> rest = std::move(moves);
    rest.insert(rest.end(), deep.begin(), deep.end());
    moves.clear();
    size_t next = 0;
    for (size_t index = 0; index < rest.size(); ++index) {
        moves.push_back(rest[index]);
        if (index % BATTLE_EVERY_WALKS == 0 && next < battles.size()) {
            moves.push_back(battles[next++]);
        }
    }
    moves.insert(moves.end(), battles.begin() + static_cast<std::ptrdiff_t>(next), battles.end());
    return moves;
}

}  // namespace Taviolo
