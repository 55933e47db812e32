#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace Engine {
class Component;
}

namespace Tessark::UI {
class ViewController;
}

namespace Taviolo {

namespace Sandbox {
class Server;
}

/// The checks that hold after every step of a driver that plays the game in general ways (the explorer, the
/// double taps): each is registered once, here, under its name, and every such driver runs all of them after
/// each of its steps. A check of a new kind plugs in by one line in a file of its own:
///
///     const bool registered = StepChecks::Add("a failure that says so", &EachFailureSaysSo);
///
/// A check looks at the step (`StepChecks::Step`: what was done, to which control, what it changed and sent)
/// and at the game through the driver (`StepChecks::Sight`), and gives its findings, each a sentence that the
/// driver prefixes with where the step stood and the way that repeats it.
class StepChecks {
public:
    /// One step of a driver, as it was played.
    struct Step {
        enum class Kind {
            /// A tap on a control that was on.
            Tap,
            /// A tap on a control that was on but could not act now, greyed or locked.
            TapOnOff,
            Drag,
            Text,
            Back,
            Wait,
            /// The player's world moved through the sandbox, between two walks.
            World
        };
        Kind What = Kind::Tap;
        /// Where it stood and what it did: "On HomeView, Canvas/HomeView/BattleButton: ".
        std::string Where;
        /// The control, by the key that names it on its screen; empty for a step that takes none.
        std::string Key;
        /// The control itself, where the driver has it.
        Engine::Ref<Engine::Component> Control;
        /// Whether a tap on the control is heard at all, and whether it answers more than a hold or a drag;
        /// a step of another kind leaves both false.
        bool Listens = false;
        bool AnswersOnlyAHoldOrADrag = false;
        /// Whether it waited for a second press of its own, as a price that confirms on itself does.
        bool AsksToConfirm = false;
        /// What the player saw change from before the step until its answers landed, without what went on
        /// changing by itself (a countdown, an idle animation): by the keys of `ScreenTour::Look`.
        std::set<std::string> Changed;
        /// Whether every call that it sent only reads: none at all, or reads alone.
        bool SentOnlyReads = true;
        /// Whether the driver had an answer of the step refused, dropped or lost on purpose: what the player
        /// sees then is the failure's to tell, not the control's.
        bool AnswersTroubled = false;
        /// The counts of what the game had done and found before the step, to tell its own from those before.
        size_t CallsBefore = 0;
        size_t ChangesBefore = 0;
        size_t FaultsBefore = 0;
        size_t ExceptionsBefore = 0;
        size_t KeptGainsBefore = 0;
        size_t ShownCountsBefore = 0;
    };

    /// The game as the driver sees it once the step has settled.
    class Sight {
    public:
        virtual ~Sight() = default;
        virtual Sandbox::Server& Server() = 0;
        /// The state and the showing views, with their texts.
        virtual std::string DescribeScreen() const = 0;
        virtual std::vector<std::string> Exceptions() = 0;
        virtual std::vector<std::string> ClientFaults() const = 0;
        /// What the watches of kept gains and of the top bar's counts have found so far.
        virtual std::vector<std::string> KeptGainsFindings() const = 0;
        virtual std::vector<std::string> ShownCountsFindings() const = 0;
        /// Whether a view of that class shows.
        virtual bool Shows(std::string_view viewName) const = 0;
        /// Whether the loading scrim still stands once a transition under way and the loads on their way have
        /// had their time.
        virtual bool LeavesTheScrimUp() = 0;
        /// Whether a player could tap anything now, once what the step began has had time to show.
        virtual bool CanTapAnythingSoon() = 0;
        /// What strands the player where they stand (`ScreenTour::WhatStrands`), once the alerts with one
        /// answer have been answered; empty when nothing does.
        virtual std::string WhatStrands() = 0;
        /// The texts that show on the whole screen.
        virtual std::vector<std::string> Texts() const = 0;
        /// Plays on for so long.
        virtual void Wait(float seconds) = 0;
        /// Opens the screen where the step stands again, as the driver reached it, so that a check can
        /// compare it; false where the driver cannot.
        virtual bool OpenAfresh() = 0;
        /// What a player can tell of the screen, as `ScreenTour::LookAtScreen` holds it: each entry of the
        /// screen's own by "screen: " and its name, and each object by its path. Empty where the driver
        /// cannot look, or cannot open the screen afresh to compare it.
        virtual std::map<std::string, std::string> Look() { return {}; }
        /// The views, to hold what each shows to act on; null where the driver gives none.
        virtual const ::Tessark::UI::ViewController* Views() const { return nullptr; }
    };

    using Check = std::function<std::vector<std::string>(Sight& sight, const Step& step)>;

    /// Registers a check under its name; gives true, for a static to hold. A name is registered once.
    static bool Add(std::string name, Check check);
    /// The names of the checks registered, in the order registered.
    static std::vector<std::string> Names();
    /// Runs every check, but those named in `skip`, and gives their findings, each begun with the step's
    /// `Where` and the check's name.
    static std::vector<std::string> Run(Sight& sight, const Step& step,
                                        const std::set<std::string>& skip = {});
};

}  // namespace Taviolo
