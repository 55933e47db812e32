#include "support/explorer.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_field.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "home/screen/home_game_state.h"
#include "sandbox/core/handlers.h"
#include "sandbox/server.h"
#include "support/engine/ui_driver.h"
#include "support/layout_reach.h"

namespace Taviolo {
namespace {

/// A walk goes back once this many steps in a row have found nothing new, and ends at this many.
constexpr int STALE_STEPS_BEFORE_BACK = 4;
constexpr int STALE_STEPS_BEFORE_HOME = 12;
/// The longest walk, new or not.
constexpr size_t LONGEST_WALK = 40;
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
/// The steps of a walk that a finding tells, the last of them.
constexpr size_t TOLD_STEPS = 30;

uint64_t Setting(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::stoull(value) : fallback;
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

/// The requests that a client of this game never sends of its own, each with why.
const std::map<std::string, std::string>& RequestsNeverSent() {
    static const std::map<std::string, std::string> reasons = {
        {"cheat", "only the developers' console sends it"},
    };
    return reasons;
}

/// The templates that no play of the game shows, each with why.
std::string WhyTemplateUnreached(const std::string& name, const std::string& file) {
    if (file.starts_with("preview/")) {
        return "only the preview tool shows it";
    }
    if (file.starts_with("developer/")) {
        return "only the developers' tools show it";
    }
    (void)name;
    return "no walk reached it";
}

}  // namespace

/// What the checks see of the game: the explorer's own view of it.
class Explorer::Sight final : public StepChecks::Sight {
public:
    explicit Sight(Explorer& explorer) : _explorer(explorer) {}

    Sandbox::Server& Server() override { return _explorer.Server(); }
    std::string DescribeScreen() const override { return _explorer.DescribeScreen(); }
    std::vector<std::string> Exceptions() override { return _explorer.Exceptions(); }
    std::vector<std::string> ClientFaults() const override { return _explorer.ClientFaults(); }
    std::vector<std::string> KeptGainsFindings() const override { return _explorer.KeptGainsFindings(); }
    std::vector<std::string> ShownCountsFindings() const override { return _explorer.ShownCountsFindings(); }
    bool Shows(std::string_view viewName) const override { return _explorer.View(viewName) != nullptr; }
    bool CanTapAnythingSoon() override {
        for (float waitedS = 0; !_explorer.CanTapAnything() && waitedS < ANSWER_PATIENCE_S;
             waitedS += FRAME_S) {
            _explorer.Step();
        }
        return _explorer.CanTapAnything();
    }
    std::string WhatStrands() override {
        const Ref<AGameState> before = _explorer.Get<GameStateMachine>()->Current();
        _explorer.AnswerTheAlerts();
        _explorer.WaitOutARestartFrom(before);
        // A battle is left by its own end, which the explorer plays out.
        if (_explorer.Get<GameStateMachine>()->IsInBattle()) {
            return {};
        }
        return _explorer.ScreenTour::WhatStrands();
    }
    std::vector<std::string> Texts() const override { return _explorer.Texts(); }
    void Wait(float seconds) override { _explorer.Wait(seconds); }
    bool OpenAfresh() override { return false; }

private:
    Explorer& _explorer;
};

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

StepChecks::Step Explorer::Begin(StepChecks::Step::Kind what, const std::string& key) {
    StepChecks::Step step;
    step.What = what;
    step.Key = key;
    step.Where = Format("On {0}{1}: ", ScreenName(), key.empty() ? "" : ", " + key);
    step.CallsBefore = Server().CallCount();
    step.ChangesBefore = Server().ChangingCalls().size();
    step.FaultsBefore = ClientFaults().size();
    step.ExceptionsBefore = Exceptions().size();
    step.KeptGainsBefore = KeptGainsFindings().size();
    step.ShownCountsBefore = ShownCountsFindings().size();
    return step;
}

StepChecks::Step Explorer::TapTarget(const Target& target) {
    using Kind = StepChecks::Step::Kind;
    StepChecks::Step step = Begin(target.IsOff ? Kind::TapOnOff : Kind::Tap, target.Key);
    step.Listens = Listens(target.Widget);
    step.AnswersOnlyAHoldOrADrag = AnswersOnlyAHoldOrADrag(target.Widget);
    step.AsksToConfirm = AsksToConfirm(target.Widget);
    _way.push_back(Format("{0}: tap {1}{2}", _step, target.Key, target.IsOff ? " (off)" : ""));
    _tapped.insert(target.Control);
    Look earlier;
    if (target.IsOff) {
        // What says why, as an alert, goes again by itself: it is looked for just after the tap, against what
        // moved by itself just before it.
        earlier = LookAtScreen();
        Wait(MOVING_BEFORE_S);
        if (!UiDriver::IsReachable(target.Widget)) {
            step.What = Kind::Wait;
            return step;
        }
    }
    const Look before = LookAtScreen();
    const Vector2 point = UiDriver::PointOn(target.Widget);
    User().TapAt(point);
    Wait(SAID_LOOK_S);
    const Look between = LookAtScreen();
    if (target.IsOff) {
        step.Changed = Differences(before, between);
        for (const std::string& moving : Differences(earlier, before)) {
            step.Changed.erase(moving);
        }
        Settle();
    } else {
        Settle();
        step.Changed = WhatATapChanged(before, {between, LookAtScreen()}, WATCH_S);
    }
    step.SentOnlyReads = SentOnlyReadsSince(step.CallsBefore);
    return step;
}

StepChecks::Step Explorer::PressTheBackKey() {
    StepChecks::Step step = Begin(StepChecks::Step::Kind::Back, {});
    _way.push_back(Format("{0}: the back key", _step));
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

std::optional<StepChecks::Step> Explorer::PlayOne() {
    if (Get<GameStateMachine>()->IsInBattle() && ++_inBattle > BATTLE_STEPS) {
        _inBattle = 0;
        StepChecks::Step step = Begin(StepChecks::Step::Kind::Wait, {});
        _way.push_back(Format("{0}: the battle played out", _step));
        PlayOutTheBattle();
        step.SentOnlyReads = SentOnlyReadsSince(step.CallsBefore);
        return step;
    }
    if (_stale >= STALE_STEPS_BEFORE_BACK && Dice(2) == 0) {
        _stale = 0;
        return PressTheBackKey();
    }
    const std::vector<Target> targets = Targets();
    std::vector<const Target*> fresh;
    std::vector<const Target*> deeper;
    for (const Target& target : targets) {
        const bool leaves = IsALeavingButton(target.Key);
        if (!_tapped.contains(target.Control)) {
            fresh.push_back(&target);
        }
        if (!leaves && !target.IsOff) {
            deeper.push_back(&target);
        }
    }
    // What leads deeper is tried before what leaves: a back or close comes last among what is new.
    std::ranges::stable_partition(fresh, [](const Target* each) { return !IsALeavingButton(each->Key); });
    if (!fresh.empty() && Dice(10) < 9) {
        const size_t inward = static_cast<size_t>(
            std::ranges::count_if(fresh, [](const Target* each) { return !IsALeavingButton(each->Key); }));
        return TapTarget(*fresh[Dice(inward > 0 ? inward : fresh.size())]);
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

void Explorer::Check(const StepChecks::Step& step) {
    Sight sight(*this);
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

void Explorer::NextWalk(const std::vector<WorldMove>& moves) {
    ++_walk;
    _stale = 0;
    _walkStale = 0;
    _inBattle = 0;
    _way.clear();
    ComeHome(BattleButton());
    if (!moves.empty()) {
        const WorldMove& move = moves[static_cast<size_t>(_walk - 1) % moves.size()];
        const std::string moved = move(*this);
        _way.push_back(Format("{0}: the world moved: {1}", _step, moved));
        std::cout << "Explorer walk " << _walk << ": " << moved << "\n" << std::flush;
    } else {
        _way.push_back(Format("{0}: home again", _step));
    }
}

void Explorer::Explore(uint64_t seed, int steps, const std::vector<WorldMove>& moves) {
    _seed = seed;
    _random.seed(seed);
    const uint64_t stopAt = Setting("EXPLORER_CASE", static_cast<uint64_t>(steps));
    for (_step = 0; _step < steps && static_cast<uint64_t>(_step) <= stopAt; ++_step) {
        if (HasFatalFailure()) {
            return;
        }
        const size_t noveltyBefore = _novelty + _tapped.size();
        const std::vector<std::string> callsBefore = Server().Calls();
        const std::set<std::string> requestsBefore(callsBefore.begin(), callsBefore.end());
        std::optional<StepChecks::Step> step;
        try {
            Observe();
            step = PlayOne();
            if (step) {
                Check(*step);
            }
            Observe();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what() << "\nRepeat with EXPLORER_SEED=" << _seed
                          << " EXPLORER_CASE=" << _step << ". " << DescribeScreen();
            Restart();
        }
        const std::vector<std::string> calls = Server().Calls();
        const bool newRequest = std::ranges::any_of(
            calls, [&](const std::string& call) { return !requestsBefore.contains(call); });
        const bool isNew = newRequest || _novelty + _tapped.size() > noveltyBefore;
        _stale = isNew ? 0 : _stale + 1;
        _walkStale = isNew ? 0 : _walkStale + 1;
        if (_walkStale >= STALE_STEPS_BEFORE_HOME || _way.size() >= LONGEST_WALK) {
            NextWalk(moves);
        }
    }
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
    const std::vector<std::string> calls = Server().Calls();
    const std::set<std::string> sent(calls.begin(), calls.end());
    coverage.Requests = static_cast<size_t>(
        std::ranges::count_if(every, [&](const std::string& rpc) { return sent.contains(rpc); }));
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
    const std::vector<std::string> calls = Server().Calls();
    const std::set<std::string> sent(calls.begin(), calls.end());
    for (const std::string& rpc : EveryRequest()) {
        if (sent.contains(rpc)) {
            continue;
        }
        const auto reason = RequestsNeverSent().find(rpc);
        unreached.push_back(Format("request {0}: {1}", rpc,
                                   reason != RequestsNeverSent().end() ? reason->second : "no walk sent it"));
    }
    return unreached;
}

std::vector<Explorer::WorldMove> Explorer::PlayersLife() {
    return {
        [](Explorer& explorer) {
            explorer.SetLevel(1);
            explorer.Restart();
            return std::string("the player at level 1");
        },
        [](Explorer& explorer) {
            explorer.SetLevel(30);
            explorer.Restart();
            return std::string("the player at level 30");
        },
        [](Explorer& explorer) {
            explorer.Skip(TimeSpan::FromHours(25));
            explorer.Restart();
            return std::string("a day and an hour later");
        },
    };
}

}  // namespace Taviolo
