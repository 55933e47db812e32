#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/rect.h"
#include "framework/tessark.h"

namespace Engine {
class Selectable;
}

namespace Tessark {
class CustomStandaloneInputModule;
namespace UI {
class AView;
class ViewController;
}  // namespace UI
}  // namespace Tessark

namespace Taviolo {

class TutorialPointAtView;

/// Judges a step of guidance, a battle's hint or one of home's tips, as it shows, against the screen it
/// stands over, as a player sees it: the pointer and its text stand whole on the screen; the text stands next
/// to the pointer and hides neither what the pointer points at, nor the pointer through its bounce, nor a
/// part of a word of the screen; and every control that the step leaves unusable looks so, dimmed, disabled
/// or locked, while what the step takes stands out of the dim. The guide who stands beside a step hides no
/// word at all.
///
///     for (const GuidanceLooks::Finding& each : GuidanceLooks(*views, *input).Judge()) ...
class GuidanceLooks {
public:
    struct Finding {
        /// "Pointer off the screen", "Pointer over a text", "Hint off the screen", "Hint over its target",
        /// "Hint cuts a text", "Hint cuts an icon", "Bubble cuts a text", "Bubble cuts an icon", "Hint over
        /// its pointer", "Hint far from its pointer", "Guide over a text", "Blocked but looks usable", "Its
        /// target dimmed".
        std::string Kind;
        std::string Element;
        std::string Other;
    };

    /// `unitsOnStage`: where each unit of a battle shows on the screen, for a pointer at one.
    GuidanceLooks(const ViewController& views, const CustomStandaloneInputModule& input,
                  std::vector<Rect> unitsOnStage = {});

    /// What is wrong with the step that shows; nothing when none shows.
    std::vector<Finding> Judge() const;

    /// How a control looks: "usable", or what says that it is not, as "disabled", "locked" or "dimmed by
    /// <view>".
    std::string HowItLooks(const Ref<Selectable>& control) const;
    /// Whether a tap in its middle reaches it now, neither taken by what lies over it nor held off by the
    /// step's hold on the input.
    bool TakesATap(const Ref<Selectable>& control) const;
    /// What the pointer points at, on the screen: the control the step takes, or else the smallest thing
    /// drawn under its tip, or a unit's breadth about the tip on the stage. Empty when no pointer shows.
    Rect PointedAt() const;

private:
    Ref<TutorialPointAtView> Pointer() const;
    /// Where points of the pointer's rectangle stand on the screen, at each share of its bounce: a grid of
    /// `steps` across and down, each a share of its width or height.
    static std::vector<Vector2> PointsOf(const TutorialPointAtView& pointer, std::span<const float> bounces,
                                         std::span<const float> steps);
    /// Where the pointer's corners and the middles of its sides stand on the screen, at rest on its tip and
    /// laid back by the whole of its bounce.
    static std::vector<Vector2> Outline(const TutorialPointAtView& pointer);
    /// Points of what the pointer draws on the screen, its picture's clear edges left out, through its
    /// bounce.
    static std::vector<Vector2> Body(const TutorialPointAtView& pointer);
    /// The pointer and its text stand whole on the screen through every beat of the bounce, and the pointer
    /// lies over no word but the one its tip is on.
    void JudgeThePointer(std::vector<Finding>& findings) const;
    void JudgeTheText(std::vector<Finding>& findings) const;
    /// What a box of the guidance may hide whole but not cut: the words of the screens drawn under
    /// `guidance`, and their icons no larger than `largest`.
    struct Beneath {
        std::string Name;
        Rect Bounds;
        bool IsIcon = false;
    };
    std::vector<Beneath> WhatIsBeneath(const AView& guidance, Vector2 largest) const;
    /// A bubble, modal and dimmed, cuts through no word or icon of the screen beside it.
    void JudgeTheBubble(std::vector<Finding>& findings) const;
    /// The guide beside a step hides no text, neither the screen's nor the step's own.
    void JudgeTheGuide(std::vector<Finding>& findings) const;
    void JudgeTheControls(std::vector<Finding>& findings) const;

    const ViewController& _views;
    const CustomStandaloneInputModule& _input;
    std::vector<Rect> _unitsOnStage;
};

}  // namespace Taviolo
