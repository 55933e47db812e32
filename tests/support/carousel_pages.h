#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/screen_tour.h"

namespace Tessark::UI {
class Carousel;
}

namespace Taviolo {

/// Plays the page dots of every paged view that a screen shows as a player plays them: each dot tapped at
/// rest, a dot tapped at each moment of a turn that a dot or a swipe began, and a dot tapped while the
/// picture of the page turned to is still on its way. Each play must end on the tapped page, with its dot
/// lit and its own picture, and hold no picture twice.
class CarouselPages : public ScreenTour {
public:
    /// The sample game data with a second, plain skin for Brindle after its winter one, so that its skins'
    /// page shows dots.
    static std::string GamedataWithASecondSkin();

    /// A paged view with its dots, and how to read what it shows.
    struct PagedView {
        /// Its path, as findings name it.
        std::string Name;
        Ref<Tessark::UI::Carousel> Dots;
        /// The page on show; -1 where none of its pages is.
        std::function<int()> Shown;
        /// A turn under way.
        std::function<bool()> Turning;
        /// No turn under way, and no picture of the page on show on its way.
        std::function<bool()> Settled;
        /// What shows in the place of the page's own picture, as "x instead of y"; empty where its own shows.
        std::function<std::string(int page)> WrongPicture;
        /// The asset of each page's picture; empty for a page without one.
        std::function<std::vector<std::string>()> Pictures;
        /// Turns to the next page by a swipe; null for a view that turns by its dots alone.
        std::function<void()> Swipe;
    };

protected:
    /// Which moments of a turn a dot is tapped at: a few, or every frame of it.
    enum class Moments { Sample, All };
    /// Every frame with CAROUSEL_MOMENTS=all, else a few.
    static Moments MomentsToPlay();

    /// The paged views that show now. A carousel with dots on show in a view that none of the readers here
    /// knows is named in `findings`, so that the next paged view gets its reader.
    std::vector<PagedView> PagedViewsShowing(std::vector<std::string>& findings);

    /// Plays the dots of every paged view that shows now. Each finding names the view and the play: "View:
    /// dot 2 tapped 5 frames into a turn to 1 (a dot): shows page 1". The views are left settled on the
    /// page that they showed.
    std::vector<std::string> DotsThatMislead(Moments moments);
    /// The same at home, at every screen of the tour and at home again after it; a view that shows at
    /// several stops, as home's under a popup, is played at the first.
    std::vector<std::string> DotsOfTheTourThatMislead(Moments moments);
    /// Plays the dots of one paged view.
    void PlayDots(const PagedView& view, Moments moments, std::vector<std::string>& findings);

private:
    /// Waits for the view to settle; false, with a finding, where it does not.
    bool SettleView(const PagedView& view, const std::string& play, std::vector<std::string>& findings);
    /// Taps the view's dot of that page, as a player does.
    void TapDot(const PagedView& view, int page);
    /// Waits for the view to settle, and tells what it shows that is not the page: the page, its dot, its
    /// picture.
    void ExpectPage(const PagedView& view, int page, const std::string& play,
                    std::vector<std::string>& findings);
};

}  // namespace Taviolo
