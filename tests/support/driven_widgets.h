#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/vector.h"
#include "framework/tessark.h"

namespace Tessark::UI {
class ViewController;
}

namespace Taviolo {

class SeekerView;

/// The shared widgets that their callers must drive, looked at after every frame while a journey plays:
/// - a guide (`SeekerView`) whose figure is up stands at the target it was placed by, as its caller's tick
///   keeps it while it shows, and goes by its disappearance: a guide let go with its figure still up was
///   released by its caller instead of asked to disappear;
/// - a player's row (`PlayerListItem`) whose caller set its rank icon for the place that the row reads shows
///   that place's medal, where the place has one, and a medal that shows is that of the place the row reads.
/// Each finding names the widget, its view and what went wrong, once.
///
///     DrivenWidgets widgets(Get<ViewController>());
///     LookAfterEachFrame([&] { widgets.Look(); });
///     EXPECT_THAT(widgets.Findings(), IsEmpty());
class DrivenWidgets {
public:
    /// Frames for which a guide may stand off its target, as while its target moves within a frame after the
    /// caller's tick.
    static constexpr int FRAMES_OFF_THE_TARGET = 3;
    /// How far off its target, in the canvas's world units, a guide still stands at it.
    static constexpr float AT_THE_TARGET = 1.0f;

    explicit DrivenWidgets(Ref<ViewController> views);

    /// Looks at every shared widget that shows now.
    void Look();
    const std::vector<std::string>& Findings() const { return _findings; }

    /// The countdowns that show now ("12m 5s", "3h 20m"), by where they show, of those that count in
    /// minutes or finer: each must read otherwise a minute later, or its owner does not tick it.
    static std::map<std::string, std::string> CountdownsShown(const Ref<ViewController>& views);
    /// Time for every countdown of `CountdownsShown` to read otherwise.
    static constexpr TimeSpan COUNTDOWNS_MOVE = TimeSpan::FromSeconds(61);
    /// How many guides with their figure up, and rows with a medal, it has looked at: a journey that saw none
    /// proved nothing.
    size_t GuidesSeen() const { return _guidesSeen.size(); }
    size_t MedalsSeen() const { return _medalsSeen; }

private:
    void LookAtTheGuides();
    void LookAtTheRows();
    void Find(const std::string& finding);

    Ref<ViewController> _views;
    /// The guides whose figure was up at the last look, and how many frames each has stood off its target.
    std::map<const SeekerView*, Weak<SeekerView>> _guidesUp;
    std::map<const SeekerView*, int> _framesOff;
    /// Where each guide's target stood at the last look.
    std::map<const SeekerView*, Vector3> _targetsBefore;
    std::set<const SeekerView*> _guidesSeen;
    size_t _medalsSeen = 0;
    std::vector<std::string> _findings;
    std::set<std::string> _found;
};

}  // namespace Taviolo
