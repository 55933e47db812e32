#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/model/deep_link_actions.h"
#include "battle/model/battle_actions.h"
#include "battle/model/battle_hud_actions.h"
#include "framework/popups/popup_actions.h"
#include "framework/views/view_actions.h"
#include "home/model/alert_text_actions.h"
#include "support/screen_tour.h"

namespace Taviolo {

/// Follows each step of scripted guidance that a journey meets, a battle's hint or one of home's tips, as a
/// careless player does. First it taps the middle of each other thing on the screen that would act (another
/// unit on the stage, a card, a spell, another button, the top bar): such a tap must change nothing, send
/// nothing, leave the step as it was and the hand where it was. Then it taps where the step points twice,
/// 0.1 s apart: that must take the step, and only the one. A step that takes a tap anywhere has the
/// double tap in the middle of another control instead, which must take the step and do nothing else.
///
///     FollowEveryStepCarelessly();
///     ... the journey, which takes the hints and tips as they come ...
///     EXPECT_THAT(StepFindings(), IsEmpty());
///
/// A finding names the step, the tap and what it did.
class ScriptedSteps : public ScreenTour {
protected:
    /// Every step met from now on is followed so.
    void FollowEveryStepCarelessly();
    /// Every step met from now on is taken instead as on a slow network, where every answer comes a second
    /// late: one tap where it points, or on its button. What that tap opens, a popup or a screen, takes the
    /// player's taps before the answers land: a tap on a popup's close closes it, and a press in the middle
    /// of the first button of a popup without one, or of a screen, lands on that button. Nothing that the tap
    /// changes is sent twice. Findings go with those of the careless steps.
    void FollowEveryStepOnASlowNetwork();
    /// Every step met from now on is looked at before it is followed: every control on the screen that the
    /// step leaves unusable must look so, dimmed, disabled or locked, and its text must hide neither its
    /// target nor the screen's words (`GuidanceLooks`). Findings go with those of the careless steps.
    void FollowEveryStepLookingAtEachControl();
    /// The controls so looked at that the steps left unusable.
    int ControlsLookedAt() const { return _controlsLookedAt; }
    /// The steps so taken whose tap opened a popup or a screen before the answers were due.
    int StepsThatOpened() const { return _stepsThatOpened; }
    const std::vector<std::string>& StepFindings() const { return _findings; }
    /// The steps followed so, and the stray taps that were tried on them.
    int StepsProbed() const { return _stepsProbed; }
    int StrayTaps() const { return _strayTaps; }

    void FollowScriptedStep(const ScriptedStep& step) override;
    /// The showings that it keeps hold the views: they go before the app's end is checked.
    void TearDown() override;

private:
    /// What tells one step from the next.
    struct StepMark {
        std::string Views;
        std::string Text;
        uint64_t Group = 0;
        int Index = 0;
        size_t Shows = 0;
        bool operator==(const StepMark&) const = default;
    };
    /// Something to tap that is not the step's target.
    struct Stray {
        std::string Name;
        Vector2 Point{};
    };

    /// What a tap that acts dispatches.
    using Acts = ActionLog<DBattleSelectTargetAction, DBattleAbilityCardWidgetAction, DCastAttemptAction,
                           DAlertTextAction, DDeepLinkAction, DPopupRequestAction>;
    Ref<Acts> WatchActs() const;
    StepMark MarkStep() const;
    bool IsSomeStepShowing() const;
    bool IsSomePopupShowing() const;
    /// The views that show, but for the guidance's own.
    std::string ShownViews() const;
    /// The widget that the key of a look lies in, or the key itself outside any.
    static std::string WidgetOf(const std::string& key);
    /// Looks at a screen not seen before for a while, untouched, to learn what changes on it by itself.
    void WatchUntouched();
    std::vector<Stray> StraysFor(const ScriptedStep& step) const;
    /// Taps the stray and says what it did; gives false once the step has gone.
    bool TapStray(const std::string& step, const Stray& stray);
    /// Taps the point and gives what the tap did, which is nothing when it is empty; `stepGone` says whether
    /// the step went.
    std::vector<std::string> WhatATapDid(Vector2 point, bool& stepGone);
    void LookAtEachControl(const std::string& step, const ScriptedStep& taken);
    void DoubleTap(const std::string& step, Vector2 point, bool isAnywhere);
    void Note(const std::string& step, const std::string& tap, const std::string& what);
    /// The guide who speaks a step stands beside its words, never over them: at every step, careless or not.
    void CheckTheGuideKeepsClearOfTheWords(const std::string& step);
    /// A step shows only where the player sees what it is about, at every step, careless or not: a pointer's
    /// target is active, on the screen, inside the list it scrolls in, under the pointer, and on the top
    /// screen, with no popup over it; a tip's words show over one of the views that it is meant for, on top.
    void CheckTheStepIsByItsTarget(const std::string& step, const ScriptedStep& taken);
    /// The view whose template holds the widget, or none for one in the world.
    Ref<AView> ViewOf(const Ref<Transform>& widget) const;
    /// The popup that stands over the view, or nothing.
    std::string WhatCovers(const Ref<AView>& view) const;
    /// The views that show and that a player may use, but for the guidance's own: screens, the bar, popups.
    std::vector<Ref<AView>> UsableViews() const;
    void TakeOnASlowNetwork(const std::string& step, const ScriptedStep& taken);
    /// What a step's tap opened, before the answers land: its close, or its first button, takes a tap.
    void ExpectItTakesATap(const std::string& step, const Ref<AView>& opened);

    bool _isCareless = false;
    bool _isOnASlowNetwork = false;
    bool _looksAtEachControl = false;
    int _controlsLookedAt = 0;
    int _stepsThatOpened = 0;
    int _stepsProbed = 0;
    int _strayTaps = 0;
    std::vector<std::string> _findings;
    /// The widgets seen to change without a tap, and the screens watched for them, by their views.
    std::set<std::string> _restless;
    std::set<std::string> _watchedScreens;
    /// The showings of the guidance's views, one for each step that shows.
    Ref<ActionLog<DViewShownAction>> _shows;
};

}  // namespace Taviolo
