#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/tessark.h"

namespace Engine {
class Component;
}

namespace Tessark::UI {
class AView;
class ViewController;
}  // namespace Tessark::UI

namespace Taviolo {

/// What the showing views say that they show to act on (`AView::Shown`), and the rules that hold a tap to it:
/// a tap acts on what the screen shows and on nothing beneath it.
///
/// - Nothing beneath the top popup changes what it acts on from a tap on the popup, while the popup stands.
/// - A popup that a tap opens acts on the thing of its kind that the view tapped showed, not on another, and
/// so
///   do the calls that the tap sends.
/// - A side path that acts on nothing (a popup opened and closed, a tab switched and back) leaves each view
///   showing what it showed.
/// - Owners and depths: no view stands over a cover that takes every tap (a scrim) at the cover's depth,
///   where it would take taps while the cover stands.
///
/// The explorer holds every step to the first, second and last of these (step checks "acts on what it shows"
/// and "owners and depths"); `journey.acts_on_shown` plays the side paths over the tours' stops.
class ActsOnShown {
public:
    /// One showing view, as the rules see it.
    struct Showing {
        std::string View;
        int Order = 0;
        bool IsPopup = false;
        bool IsCover = false;
        int Depth = 0;
        /// "kind:id", or empty.
        std::string Shown;
        /// What each row of its lists that says shows, by the row.
        std::vector<std::pair<const Engine::Component*, std::string>> Rows;
    };

    /// The showing views, bottom first.
    static std::vector<Showing> Look(const Tessark::UI::ViewController& views);

    /// The showing view that holds the control, by the name that a look gives it; empty where none does.
    static std::string ViewHolding(const Tessark::UI::ViewController& views,
                                   const Ref<Engine::Component>& control);
    /// What the control acts on as a look saw it: the row that holds it where the row says, or else the view.
    static std::string ShownAt(const std::vector<Showing>& look, std::string_view view,
                               const Ref<Engine::Component>& control);

    /// What a tap on a control of `tapped` did against the rules, between the looks before and after it.
    /// `tappedShows` is what the control acted on, where a row of the view says more than the view.
    static std::vector<std::string> AfterATap(const std::vector<Showing>& before,
                                              const std::vector<Showing>& after, std::string_view tapped,
                                              std::string_view tappedShows = {});
    /// The calls that a tap sent (`Sandbox::Server::CallTexts`), against what the control tapped showed: a
    /// call that names another thing of its kind that the look showed, and not the one tapped, acts on what
    /// the control did not show. Things named by more than one number ("node:10001:0:2:0") are not looked
    /// for.
    static std::vector<std::string> CallsNameWhatItShowed(const std::vector<Showing>& look,
                                                          std::string_view tappedShows,
                                                          const std::vector<std::string>& calls);
    /// What a side path that acted on nothing changed of what each view shows.
    static std::vector<std::string> AfterASidePath(const std::vector<Showing>& before,
                                                   const std::vector<Showing>& after);
    /// The views that stand over a showing cover at its depth.
    static std::vector<std::string> OverACover(const std::vector<Showing>& now);
};

}  // namespace Taviolo
