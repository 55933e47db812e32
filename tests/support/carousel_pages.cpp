/*
 * Finds the carousels on show that have at least two dots and plays them, gathering what goes
 * wrong as lines of text instead of failing at once. PagedViewsShowing wraps each carousel in a
 * PagedView, a set of closures from HomeCarousel or UnitSkins, so that PlayDots can run one course
 * over views that work differently. PlayDots taps by TapDot, and ExpectPage then settles the view
 * and compares its page, lit dot and picture. The slow loads asked of ContentFaults go by asset
 * and not by view, so they are cleared before the plays that follow.
 */
#include "support/carousel_pages.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/assets/content_faults.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "framework/assets/asset_handle.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "framework/widgets/carousel.h"
#include "framework/widgets/carousel_pip.h"
#include "home/widgets/home_passport_season_widget.h"
#include "support/sample_gamedata.h"
#include "units/details/unit_details_view.h"
#include "units/presentation/unit_details_world_space_component.h"

namespace Taviolo {
namespace {

using Engine::ContentFaults;

/// Long enough for a turn to end and for a picture that was not held to come.
constexpr float SETTLE_PATIENCE_S = 30.0f;
/// How far a swipe goes, in screen pixels: past the drag that turns without being one.
constexpr float SWIPE_X = -400.0f;
/// A picture fainter than this shows nothing of what it holds.
constexpr float MIN_SHOWN_ALPHA = 0.05f;
/// Longer than a turn of any paged view here.
constexpr float LONGEST_TURN_S = 5.0f;

// A page is matched to its dot by the index in this list, so an inactive dot is left out and takes
// no index. The list is built anew at each call, which lets callers follow a carousel whose dots
// change.
std::vector<Ref<UI::CarouselPip>> DotsOf(const Ref<UI::Carousel>& carousel) {
    return Lists::Filter(carousel->GetComponentsInChildren<UI::CarouselPip>(),
                         [](const auto& dot) { return dot->GetSceneObject()->IsActiveInHierarchy(); });
}

/// The index of the one lit dot; -1 for none, -2 for several.
int LitDot(const Ref<UI::Carousel>& carousel) {
    // The first lit dot gives its index and a further one turns that into -2, which stays: with
    // dots 0 and 2 of three lit, `lit` goes -1, 0, 0, -2.
    int lit = -1;
    const auto dots = DotsOf(carousel);
    for (int index = 0; index < std::ssize(dots); ++index) {
        const Ref<Transform> selected = dots[static_cast<size_t>(index)]->GetTransform()->Find("Selected");
        if (selected && selected->GetSceneObject()->IsActiveSelf()) {
            lit = lit == -1 ? index : -2;
        }
    }
    return lit;
}

/// A picture's texture is named for the asset within its bundle.
std::string_view NameInBundle(std::string_view asset) {
    // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole name is kept;
    // "unit_brindle/brindle" gives "brindle". The result points into the characters of `asset` and
    // must not outlive them.
    return asset.substr(asset.rfind('/') + 1);
}

/// The assets among `pictures` whose textures the images below `root` show.
std::set<std::string> PicturesShownBelow(const Ref<Component>& root, const std::set<std::string>& pictures) {
    // Textures that match none of `pictures` are ignored, so a background never counts. Two
    // pictures with the same last path part both count as shown, since the texture's name does not
    // tell their bundles apart.
    std::set<std::string> shown;
    for (const Ref<RawImage>& image : root->GetComponentsInChildren<RawImage>()) {
        const Ref<Texture>& texture = image->GetTexture();
        // An image can keep its texture while it is inactive or faded out; counting it would
        // report a picture that the player cannot see.
        if (!texture || !image->GetSceneObject()->IsActiveInHierarchy() ||
            image->GetColor().a <= MIN_SHOWN_ALPHA) {
            continue;
        }
        for (const std::string& picture : pictures) {
            if (!picture.empty() && NameInBundle(picture) == texture->Name()) {
                shown.insert(picture);
            }
        }
    }
    return shown;
}

std::string Named(const std::set<std::string>& pictures) {
    std::string names;
    // The set is walked in its sorted order, so the same pictures give the same text and repeated
    // findings can be dropped as equal.
    for (const std::string& picture : pictures) {
        names += (names.empty() ? "" : ", ") + picture;
    }
    return names.empty() ? "none" : names;
}

// The closures hold the widget and read its items at each call, so they follow a list that
// changes. Swipe stays empty here because it needs the fixture's User(); PagedViewsShowing fills
// it in.
CarouselPages::PagedView HomeCarousel(const Ref<HomePassportSeasonWidget>& widget) {
    const auto pictures = [widget] {
        return Lists::Transform(widget->Items(), [](const auto& item) { return item->ImagePath; });
    };
    return {
        .Shown =
            [widget] {
                const auto& items = widget->Items();
                // The page is the current item's position in the list. An item that is not in it
                // gives -1, which PlayDots reports as showing none of its pages.
                const auto found = std::ranges::find(items, widget->CurrentItem());
                return found == items.end() ? -1 : static_cast<int>(found - items.begin());
            },
        .Turning = [widget] { return !widget->IsLoaded() || widget->IsTransitioning(); },
        .Settled =
            [widget] {
                // Only active images are waited for: one on a hidden page that stays on its way
                // would keep the view from ever settling.
                return widget->IsLoaded() && !widget->IsTransitioning() &&
                       std::ranges::none_of(widget->GetComponentsInChildren<RawImage>(),
                                            [](const auto& image) {
                                                return image->GetSceneObject()->IsActiveInHierarchy() &&
                                                       image->Standing() == RawImage::Stand::Coming;
                                            });
            },
        .WrongPicture = [widget, pictures](int page) -> std::string {
            const auto& item = widget->Items().at(static_cast<size_t>(page));
            // The locked season shows its lock in the place of any picture.
            if (item->ItemType == HomePassportSeasonWidget::CarouselType::PassholderLocked) {
                return {};
            }
            const std::vector<std::string> all = pictures();
            const std::set<std::string> own =
                item->ImagePath.empty() ? std::set<std::string>{} : std::set<std::string>{item->ImagePath};
            const std::set<std::string> shown = PicturesShownBelow(widget, {all.begin(), all.end()});
            // Comparing whole sets catches a missing picture, a wrong one, and the right one with
            // another beside it. For a page of "a/x" with nothing on show the text is "none
            // instead of a/x"; a page without a picture expects the empty set.
            return shown == own ? std::string() : Named(shown) + " instead of " + Named(own);
        },
        .Pictures = pictures,
        .Swipe = {},
    };
}

// Turning is constantly false and Settled constantly true, so SettleView runs no frame for this
// view and PlayDots measures a turn of 0 frames. A model still on its way is left to ShowsOrAwaits
// in WrongPicture.
CarouselPages::PagedView UnitSkins(const Ref<UnitDetailsView>& view) {
    const auto templates = [view] {
        return view->UnitDefinition() == nullptr
                   ? std::vector<std::string>{}
                   : Lists::Transform(
                         List(view->UnitDefinition()->Skins()),
                         [](const Gamedata::UnitSkin* skin) { return std::string(Str(skin->Template())); });
    };
    return {
        .Shown = [view] { return view->PreviewSkinIndex(); },
        .Turning = [] { return false; },
        .Settled = [] { return true; },
        .WrongPicture = [view, templates](int page) -> std::string {
            const std::vector<std::string> all = templates();
            const std::string& own = all.at(static_cast<size_t>(page));
            return view->WorldSpaceComponent()->ShowsOrAwaits(own) ? std::string()
                                                                   : "another model instead of " + own;
        },
        // The skins' pictures are their models.
        .Pictures = templates,
        .Swipe = {},
    };
}

}  // namespace

CarouselPages::Moments CarouselPages::MomentsToPlay() {
    const char* moments = std::getenv("CAROUSEL_MOMENTS");
    // The null of an unset variable must be ruled out before a string_view is made from it. Only
    // the exact word "all" plays every frame; "ALL" or "1" gives the sample.
    return moments != nullptr && std::string_view(moments) == "all" ? Moments::All : Moments::Sample;
}

// A carousel with fewer than two active dots has no page to turn to and is passed over without a
// finding. The Swipe closures capture `this`, so the result must not outlive the fixture.
std::vector<CarouselPages::PagedView> CarouselPages::PagedViewsShowing(std::vector<std::string>& findings) {
    std::vector<PagedView> views;
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (!view || !view->HasFields() || !view->IsShowing()) {
            continue;
        }
        for (const Ref<UI::Carousel>& carousel :
             view->GetSceneObject()->GetComponentsInChildren<UI::Carousel>()) {
            if (!carousel->GetSceneObject()->IsActiveInHierarchy() || DotsOf(carousel).size() < 2) {
                continue;
            }
            PagedView paged;
            // The home widget is looked for above the carousel, while the skins are read only from
            // the very carousel in the view's fields; another one in the same view falls through
            // to the finding.
            if (const auto widget = carousel->GetComponentInParent<HomePassportSeasonWidget>()) {
                paged = HomeCarousel(widget);
                paged.Swipe = [this, widget] { User().Flick(widget, {SWIPE_X, 0}); };
            } else if (const auto details = Cast<UnitDetailsView>(view);
                       details && carousel == details->Fields().SkinCycleCarousel) {
                paged = UnitSkins(details);
                // The second way to turn here is the right button, so a play that a finding calls
                // "a swipe" is a tap on that button for this view.
                paged.Swipe = [this, details] { User().Tap(details->Fields().SkinCycleRightButton); };
            } else {
                findings.push_back(PathOf(carousel) + ": a carousel whose pages no reader here knows");
                continue;
            }
            paged.Name = PathOf(carousel);
            paged.Dots = carousel;
            views.push_back(std::move(paged));
        }
    }
    return views;
}

std::vector<std::string> CarouselPages::DotsThatMislead(Moments moments) {
    std::vector<std::string> findings;
    for (const PagedView& view : PagedViewsShowing(findings)) {
        PlayDots(view, moments, findings);
    }
    return findings;
}

std::vector<std::string> CarouselPages::DotsOfTheTourThatMislead(Moments moments) {
    std::vector<std::string> findings;
    std::set<std::string> played;
    const auto playShowing = [&] {
        for (const PagedView& view : PagedViewsShowing(findings)) {
            // insert gives false in `second` for a name already played, so the view is played once
            // although the scan runs at every stop.
            if (played.insert(view.Name).second) {
                PlayDots(view, moments, findings);
            }
        }
    };
    playShowing();
    PlayRound([&](const std::string&) { playShowing(); });
    // Home again after the round, whose views a return may have built anew.
    played.clear();
    playShowing();
    // The scan adds its finding for an unknown carousel at each stop, before `played` is asked.
    // Sorting puts equal texts side by side, which unique needs to drop them.
    std::ranges::sort(findings);
    findings.erase(std::ranges::unique(findings).begin(), findings.end());
    return findings;
}

bool CarouselPages::SettleView(const PagedView& view, const std::string& play,
                               std::vector<std::string>& findings) {
    // Waiting is counted in frames stepped and not in real time. A view that is settled already
    // returns without a frame, so callers may ask again at no cost.
    for (float waitedS = 0; !view.Settled(); waitedS += FRAME_S) {
        if (waitedS > SETTLE_PATIENCE_S || !view.Dots) {
            findings.push_back(view.Name + ": " + play + ": never settles");
            return false;
        }
        Step();
    }
    return true;
}

void CarouselPages::TapDot(const PagedView& view, int page) {
    const auto dots = DotsOf(view.Dots);
    // A page without a dot is not tapped and not reported here; the ExpectPage that follows finds
    // the view on another page.
    if (page >= 0 && page < std::ssize(dots)) {
        User().Tap(dots[static_cast<size_t>(page)]);
    }
}

void CarouselPages::ExpectPage(const PagedView& view, int page, const std::string& play,
                               std::vector<std::string>& findings) {
    if (!SettleView(view, play, findings)) {
        return;
    }
    const std::string at = view.Name + ": " + play + ": ";
    // A wrong page ends the check, since its dot and picture would differ from the expected ones
    // too and only repeat the same finding.
    if (const int shown = view.Shown(); shown != page) {
        findings.push_back(at + Format("shows page {0}", shown));
        return;
    }
    // The dot and the picture are judged apart, so one play can give two findings. No lit dot
    // reads as "lights dot -1".
    if (const int lit = LitDot(view.Dots); lit != page) {
        findings.push_back(at +
                           (lit == -2 ? std::string("lights several dots") : Format("lights dot {0}", lit)));
    }
    if (const std::string wrong = view.WrongPicture(page); !wrong.empty()) {
        findings.push_back(at + "shows " + wrong);
    }
}

void CarouselPages::PlayDots(const PagedView& view, Moments moments, std::vector<std::string>& findings) {
    if (!SettleView(view, "before a tap", findings)) {
        return;
    }
    const int count = static_cast<int>(DotsOf(view.Dots).size());
    const int first = view.Shown();
    if (first < 0) {
        findings.push_back(view.Name + ": shows none of its pages");
        return;
    }
    // The counts are taken before the first tap and compared after the view is back on its first
    // page, so that what that page holds is the same in both.
    const std::map<std::string, int> heldBefore = AssetHandle::LiveCountsByAsset();
    const std::vector<std::string> pictures = view.Pictures();

    // The picture of a page that has not shown yet is held on its way, and the player taps on before it
    // comes: the turn ends on the tapped page at once. Once the pictures have come, whatever page shows by
    // then, as one that the view turned to by itself, shows its own.
    const int late = (first + 1) % count;
    // With three dots and page 2 on show, `late` is 0 and `afterLate` 1. With two dots there is no
    // third page, so the second tap goes back to the first.
    const int afterLate = count > 2 ? (late + 1) % count : first;
    for (int page = 0; page < std::ssize(pictures); ++page) {
        // The first page's picture is on show already and needs no delay, and an empty name has
        // nothing to delay.
        if (page != first && !pictures[static_cast<size_t>(page)].empty()) {
            ContentFaults::InjectEvery(pictures[static_cast<size_t>(page)], ContentFaults::Kind::Slow);
        }
    }
    TapDot(view, late);
    // Ends once the page changes, without waiting for its picture, so that the next tap can come
    // before it. The bound stops a view that ignores the tap from looping forever.
    for (float waitedS = 0; view.Shown() != late && waitedS < LONGEST_TURN_S; waitedS += FRAME_S) {
        Step();
    }
    TapDot(view, afterLate);
    // Waits on Turning, as Settled would also wait for the delayed pictures. The check after it
    // leaves out ExpectPage for the same reason.
    for (float waitedS = 0; view.Turning() && waitedS < LONGEST_TURN_S; waitedS += FRAME_S) {
        Step();
    }
    const std::string lateTap =
        Format("dot {0} tapped while page {1}'s picture was on its way", afterLate, late);
    if (view.Shown() != afterLate || LitDot(view.Dots) != afterLate) {
        findings.push_back(view.Name + ": " + lateTap +
                           Format(": shows page {0} with dot {1} lit", view.Shown(), LitDot(view.Dots)));
    }
    // Clearing comes first so that later loads are not delayed: the turn measured below runs until
    // Settled, and a slow picture would be counted into its frames.
    ContentFaults::Clear();
    Wait(static_cast<float>(ContentFaults::SLOW_S));
    if (SettleView(view, lateTap, findings)) {
        // The page on show is passed as the expected one, so this judges only the dot and the
        // picture.
        ExpectPage(view, view.Shown(), lateTap + ", once the pictures came", findings);
    }

    // Each dot at rest, in turn.
    for (int page = 0; page < count; ++page) {
        // The dot of the page on show is skipped, as it would turn nothing. Of three pages, a
        // start on 0 taps 1 and 2, a start on 1 taps 0, 1 and 2.
        if (view.Shown() != page) {
            TapDot(view, page);
            ExpectPage(view, page, Format("dot {0} tapped at rest", page), findings);
        }
    }

    // How long a turn lasts, in frames, and a dot tapped at each moment of one.
    int turnFrames = 0;
    TapDot(view, (view.Shown() + 1) % count);
    for (; !view.Settled() && turnFrames < static_cast<int>(LONGEST_TURN_S / FRAME_S); ++turnFrames) {
        Step();
    }
    std::vector<int> frames;
    // The end is included: `turnFrames` is the moment when the turn has just settled.
    for (int frame = 0; frame <= turnFrames; ++frame) {
        frames.push_back(frame);
    }
    if (moments == Moments::Sample) {
        const int half = turnFrames / 2;
        // A turn of 20 frames gives 0, 1, 5, 9, 10, 11, 15 and 19. Short turns repeat values,
        // which are dropped below; a turn of 0 frames leaves 0 and 1. Neighbours around the half
        // give both an even and an odd frame, and so both choices of `tapped`.
        frames = {0,    1,        turnFrames / 4,     std::max(half - 1, 0),
                  half, half + 1, 3 * turnFrames / 4, std::max(turnFrames - 1, 0)};
        std::ranges::sort(frames);
        frames.erase(std::ranges::unique(frames).begin(), frames.end());
    }
    for (const int frame : frames) {
        for (const bool bySwipe : {false, true}) {
            if (bySwipe && !view.Swipe) {
                continue;
            }
            if (!SettleView(view, "before a turn", findings)) {
                return;
            }
            const int from = view.Shown();
            // With three pages and a turn from 0 to 1, an even frame taps 0 and an odd one 2. With
            // two pages (1 + 1) % 2 is 0, so both tap the page being left.
            const int to = (from + 1) % count;
            // Back to the page that the turn leaves, and on past the page it turns to.
            const int tapped = frame % 2 == 0 ? from : (to + 1) % count;
            if (bySwipe) {
                view.Swipe();
            } else {
                TapDot(view, to);
            }
            // Frame 0 steps nothing, so the second tap comes before the turn has run at all.
            Step(frame);
            TapDot(view, tapped);
            ExpectPage(view, tapped,
                       Format("dot {0} tapped {1} frames into a turn to {2} ({3})", tapped, frame, to,
                              bySwipe ? "a swipe" : "a dot"),
                       findings);
        }
    }

    if (view.Shown() != first) {
        TapDot(view, first);
        ExpectPage(view, first, Format("dot {0} tapped to go back", first), findings);
    }
    // Each picture is held once for the view at most: the one that showed first as before, another once more.
    const std::map<std::string, int> heldAfter = AssetHandle::LiveCountsByAsset();
    // The set makes a picture shared by several pages count once.
    for (const std::string& picture : std::set<std::string>(pictures.begin(), pictures.end())) {
        if (picture.empty()) {
            continue;
        }
        const auto count = [&](const std::map<std::string, int>& held) {
            const auto found = held.find(picture);
            return found == held.end() ? 0 : found->second;
        };
        // Another page's picture held 0 times before may be held once now and is a finding at 2;
        // the first page's may not rise at all.
        const int allowed = count(heldBefore) + (picture == pictures[static_cast<size_t>(first)] ? 0 : 1);
        if (count(heldAfter) > allowed) {
            findings.push_back(view.Name +
                               Format(": holds {0} {1} times against {2} before its dots were played",
                                      picture, count(heldAfter), count(heldBefore)));
        }
    }
}

std::string CarouselPages::GamedataWithASecondSkin() {
    nlohmann::json sample = nlohmann::json::parse(SampleGamedataJson());
    // The lambda calls itself for the children, which it can do by name only because it is stored
    // in a std::function.
    const std::function<bool(nlohmann::json&)> secondSkin = [&](nlohmann::json& node) {
        if (node.is_object() && node.contains("skins") && !node["skins"].empty() &&
            node["skins"][0].value("skin_item_id", uint64_t{0}) == Sample::BRINDLE_WINTER_SKIN) {
            // A copy, since it is changed and then appended to the array it comes from. Keys not
            // overwritten here, skin_item_id among them, stay those of the winter skin.
            nlohmann::json plain = node["skins"][0];
            plain["name_key"] = "UNIT_NAME_BRINDLE";
            plain["template"] = "unit_brindle/brindle";
            node["skins"].push_back(plain);
            return true;
        }
        // any_of stops at the first child that succeeds, so one node at most gets the second skin.
        // Numbers, strings and other plain values end the descent.
        return (node.is_object() || node.is_array()) &&
               std::ranges::any_of(node, [&](nlohmann::json& child) { return secondSkin(child); });
    };
    // Going on with unchanged data would leave the page without the second skin that its dots
    // need, so a missing match throws.
    if (!secondSkin(sample)) {
        throw std::logic_error("the sample game data has no winter skin of Brindle's");
    }
    return CompileGamedata(sample.dump());
}

}  // namespace Taviolo
