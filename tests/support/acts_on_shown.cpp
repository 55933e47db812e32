/*
 * Checks after each step of an explorer that the screens and the server calls act on the thing
 * that was tapped. Look turns the showing views into a list sorted from bottom to top, and
 * LastLook keeps that list until the next step. After a tap, ShownAt finds what the control showed
 * in the earlier list, and AfterATap and CallsNameWhatItShowed compare it with the new list and
 * the calls sent. What is shown travels as text, "kind:id", with an empty string for nothing. Each
 * check returns sentences, and an empty result means that it found nothing.
 */
#include "support/acts_on_shown.h"

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "sandbox/server.h"
#include "support/step_checks.h"

namespace Taviolo {
namespace {

using Showing = ActsOnShown::Showing;

// Both "unit:7" and "unit:7:2" are of the kind "unit"; a text without a ':' is its own kind, as
// substr then takes all of it.
std::string KindOf(const std::string& shown) {
    return shown.substr(0, shown.find(':'));
}

// The pointer goes into look and holds only while that vector stands unchanged. Where two views
// share a name the first wins, which in a sorted look is the lower one.
const Showing* Find(const std::vector<Showing>& look, std::string_view view) {
    const auto found = std::ranges::find(look, view, &Showing::View);
    return found == look.end() ? nullptr : &*found;
}

/// The top-most popup that no cover stands over.
const Showing* TopPopup(const std::vector<Showing>& look) {
    // The back of the list is the top of the screen only because Look sorts by rising order.
    for (auto each = look.rbegin(); each != look.rend(); ++each) {
        if (each->IsPopup) {
            return &*each;
        }
    }
    return nullptr;
}

/// The view whose control the step tapped: the key names it before its ':' ("UnitGearView:Canvas/...").
std::string TappedView(const StepChecks::Step& step) {
    return step.Key.substr(0, step.Key.find(':'));
}

/// What the explorer's last step left on screen, for the next step to be held to.
std::optional<std::vector<Showing>>& LastLook() {
    // Holds nothing until the first step has run, so that step has no earlier screen to be
    // compared with.
    static std::optional<std::vector<Showing>> look;
    return look;
}

std::vector<std::string> ActsOnWhatItShows(StepChecks::Sight& sight, const StepChecks::Step& step) {
    // Copied out before the look is replaced below. The replacement comes before the return for
    // steps that are no taps, so that the next tap is held to the screen right before it.
    const std::optional<std::vector<Showing>> before = LastLook();
    // The view that holds the control, where it still shows; else the one that the key names.
    const std::string tapped = step.Control && sight.Views()
                                   ? ActsOnShown::ViewHolding(*sight.Views(), step.Control)
                                   : std::string();
    const std::vector<Showing> now =
        sight.Views() ? ActsOnShown::Look(*sight.Views()) : std::vector<Showing>{};
    LastLook() = now;
    if (!before ||
        (step.What != StepChecks::Step::Kind::Tap && step.What != StepChecks::Step::Kind::TapOnOff)) {
        return {};
    }
    const std::string view = tapped.empty() ? TappedView(step) : tapped;
    const std::string shows = ActsOnShown::ShownAt(*before, view, step.Control);
    std::vector<std::string> found = ActsOnShown::AfterATap(*before, now, view, shows);
    for (std::string& each :
         ActsOnShown::CallsNameWhatItShowed(*before, shows, sight.Server().CallTexts(step.CallsBefore))) {
        found.push_back(std::move(each));
    }
    return found;
}

std::vector<std::string> OwnersAndDepths(StepChecks::Sight& sight, const StepChecks::Step& /*step*/) {
    return sight.Views() ? ActsOnShown::OverACover(ActsOnShown::Look(*sight.Views()))
                         : std::vector<std::string>{};
}

// Runs while the program's statics are initialised. Because of the &&, the second check is added
// only if the first call returns true.
const bool REGISTERED = StepChecks::Add("acts on what it shows", &ActsOnWhatItShows) &&
                        StepChecks::Add("owners and depths", &OwnersAndDepths);

std::string Said(const Tessark::UI::ShownToActOn& shown) {
    return shown.IsEmpty() ? std::string() : shown.Kind + ":" + shown.Id;
}

}  // namespace

// Several views may contain the control, so the one with the highest sorting order wins and, on a
// tie, the first met. The control must not be null. An empty name means that no showing view holds
// it, as after a tap that closed its view.
std::string ActsOnShown::ViewHolding(const Tessark::UI::ViewController& views,
                                     const Ref<Component>& control) {
    std::string holder;
    int order = -1;
    for (const Ref<Tessark::UI::AView>& view : views.Views()) {
        const Ref<SceneObject> object = view && view->IsShowing() ? view->GetSceneObject() : nullptr;
        if (object && control->GetTransform()->IsChildOf(*object->GetTransform()) &&
            view->SortingOrder() > order) {
            holder = view->TemplateName();
            order = view->SortingOrder();
        }
    }
    return holder;
}

std::string ActsOnShown::ShownAt(const std::vector<Showing>& look, std::string_view view,
                                 const Ref<Component>& control) {
    const Showing* holder = Find(look, view);
    if (holder == nullptr) {
        return {};
    }
    if (control) {
        // Climbs to the nearest row that the earlier look noted; a row that showed nothing is not
        // in Rows and is passed by. The row's address serves only to recognise it. The text comes
        // from the look, since by now the row itself may show something else.
        for (Ref<Transform> at = control->GetTransform(); at; at = at->Parent()) {
            const auto row = at->GetSceneObject()->GetComponent<Tessark::UI::WrappedScrollRectListItem>();
            const auto said = row ? std::ranges::find(holder->Rows, row.Get(),
                                                      &std::pair<const Component*, std::string>::first)
                                  : holder->Rows.end();
            if (said != holder->Rows.end()) {
                return said->second;
            }
        }
    }
    return holder->Shown;
}

std::vector<Showing> ActsOnShown::Look(const Tessark::UI::ViewController& views) {
    static_cast<void>(REGISTERED);
    std::vector<Showing> look;
    for (const Ref<Tessark::UI::AView>& view : views.Views()) {
        if (!view || !view->IsShowing()) {
            continue;
        }
        const Tessark::UI::ShownToActOn& shown = view->Shown();
        look.push_back({.View = view->TemplateName(),
                        .Order = view->SortingOrder(),
                        .IsPopup = view->Depth() == Tessark::UI::ViewDepth::Popup,
                        .IsCover = view->TakesEveryTap(),
                        .Depth = static_cast<int>(view->Depth()),
                        .Shown = Said(shown)});
        const Ref<SceneObject> object = view->GetSceneObject();
        if (!object) {
            continue;
        }
        for (const Ref<Tessark::UI::WrappedScrollRectListItem>& row :
             object->GetComponentsInChildren<Tessark::UI::WrappedScrollRectListItem>()) {
            if (row->IsVisible() && !row->Shown().IsEmpty()) {
                look.back().Rows.emplace_back(row.Get(), Said(row->Shown()));
            }
        }
    }
    // TopPopup relies on this order. The sort is stable, so views of equal order stay as the
    // controller lists them.
    std::ranges::stable_sort(look, {}, &Showing::Order);
    return look;
}

std::vector<std::string> ActsOnShown::AfterATap(const std::vector<Showing>& before,
                                                const std::vector<Showing>& after, std::string_view tapped,
                                                std::string_view tappedShows) {
    std::vector<std::string> found;
    const Showing* tappedBefore = Find(before, tapped);
    if (tappedBefore == nullptr) {
        return found;
    }
    // A tap on the top popup, which still stands: what stands beneath it acts on what it did.
    const Showing* top = TopPopup(before);
    if (top != nullptr && top->View == tapped && Find(after, tapped) != nullptr) {
        for (const Showing& beneath : before) {
            const Showing* now = Find(after, beneath.View);
            // Left out are views level with or above the popup, views that showed nothing before
            // and views that are gone. One that turned from a thing to nothing is reported.
            if (beneath.Order >= top->Order || beneath.Shown.empty() || now == nullptr ||
                now->Shown == beneath.Shown) {
                continue;
            }
            found.push_back(beneath.View + ", beneath the popup " + top->View +
                            ", changed what it acts on from " + beneath.Shown + " to " +
                            (now->Shown.empty() ? "nothing" : now->Shown) + " while the popup stands");
        }
    }
    // A popup that the tap opened acts on what the control tapped showed, where it shows a thing of that
    // kind.
    const std::string shows = tappedShows.empty() ? tappedBefore->Shown : std::string(tappedShows);
    // A tap on "unit:7" that opens a popup on "unit:9" is reported; a popup on "item:3" is not, as
    // the kinds differ. A popup that stood before the tap is not judged here.
    if (!shows.empty()) {
        for (const Showing& opened : after) {
            if (!opened.IsPopup || Find(before, opened.View) != nullptr || opened.Shown.empty() ||
                KindOf(opened.Shown) != KindOf(shows) || opened.Shown == shows) {
                continue;
            }
            found.push_back(opened.View + ", opened from " + tappedBefore->View + " which showed " + shows +
                            ", acts on " + opened.Shown);
        }
    }
    return found;
}

std::vector<std::string> ActsOnShown::CallsNameWhatItShowed(const std::vector<Showing>& look,
                                                            std::string_view tappedShows,
                                                            const std::vector<std::string>& calls) {
    const size_t colon = tappedShows.find(':');
    // Exactly one ':' is needed, so that the id can be looked for as a single word: "unit:7" gives
    // the kind "unit:" and the id "7", while an empty text or "unit:7:2" ends the check.
    if (colon == std::string_view::npos || tappedShows.find(':', colon + 1) != std::string_view::npos) {
        return {};
    }
    const std::string kind(tappedShows.substr(0, colon + 1));
    const std::string tapped(tappedShows.substr(colon + 1));
    std::set<std::string> others;
    // Gathers the other ids of the same kind that were on screen, in views and in rows. An id that
    // was not shown says nothing about a mix-up and is not held against a call.
    const auto note = [&](const std::string& shown) {
        if (shown.starts_with(kind) && shown.find(':', kind.size()) == std::string::npos &&
            shown.substr(kind.size()) != tapped) {
            others.insert(shown.substr(kind.size()));
        }
    };
    for (const Showing& view : look) {
        note(view.Shown);
        for (const auto& [row, shown] : view.Rows) {
            note(shown);
        }
    }
    std::vector<std::string> found;
    for (const std::string& call : calls) {
        std::vector<std::string> values;
        std::istringstream words(call);
        for (std::string word; words >> word;) {
            if (word.size() >= 2 && word.front() == '"' && word.back() == '"') {
                word = word.substr(1, word.size() - 2);
            }
            values.push_back(word);
        }
        // With 7 tapped and 9 also on screen, a call "Upgrade 9" is reported. "Swap 7 9" is not,
        // because it names what was tapped, and neither is "Upgrade 12", as 12 was not shown.
        // Whole words are compared, so 70 does not count as 7.
        if (std::ranges::find(values, tapped) != values.end()) {
            continue;
        }
        for (const std::string& value : values) {
            if (others.contains(value)) {
                found.push_back("the tap on what showed " + std::string(tappedShows) + " sent " + call +
                                ", which names " + kind + value);
                break;
            }
        }
    }
    return found;
}

std::vector<std::string> ActsOnShown::AfterASidePath(const std::vector<Showing>& before,
                                                     const std::vector<Showing>& after) {
    std::vector<std::string> found;
    for (const Showing& was : before) {
        const Showing* now = Find(after, was.View);
        // A view that showed nothing before, or that is gone now, gives nothing to compare. Rows
        // are not looked at, only the view's own text.
        if (was.Shown.empty() || now == nullptr || now->Shown == was.Shown) {
            continue;
        }
        found.push_back(was.View + " acts on " + (now->Shown.empty() ? "nothing" : now->Shown) +
                        " after a side path that acted on nothing, where it showed " + was.Shown);
    }
    return found;
}

std::vector<std::string> ActsOnShown::OverACover(const std::vector<Showing>& now) {
    std::vector<std::string> found;
    for (const Showing& cover : now) {
        if (!cover.IsCover) {
            continue;
        }
        for (const Showing& other : now) {
            // Orders are compared within one depth only, and a second cover may stand above the
            // first. A view that stands over two covers is reported once for each.
            if (!other.IsCover && other.Depth == cover.Depth && other.Order > cover.Order) {
                found.push_back(other.View + " stands over " + cover.View +
                                " at its depth and takes taps while the cover stands");
            }
        }
    }
    return found;
}

}  // namespace Taviolo
