#pragma once

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/views/view.h"

namespace Tessark::UI {
class TimerLabel;
}

namespace Taviolo {

class PassportSeasonCallToActionOffer;

/// The running season's name, dates, artwork and offers; or the next season's picture, heading and countdown.
class PassportSeasonPreviewView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<SceneObject>, ActivePreviewContainer);
        SERIALIZED(Ref<SceneObject>, NoPreviewContainer);
        SERIALIZED(Ref<Label>, SeasonNameLabel);
        SERIALIZED(Ref<Label>, SeasonDatesLabel);
        SERIALIZED(Ref<Label>, SeasonDescriptionLabel);
        SERIALIZED(Ref<Button>, PurchaseButton);
        SERIALIZED(Ref<RawImage>, PreviewImage);
        SERIALIZED(Ref<Label>, ComingSoonTimerLabel);
        SERIALIZED(Ref<RectTransform>, CallToActionOfferContainer);
        SERIALIZED(Ref<Taviolo::PassportSeasonCallToActionOffer>, CallToActionOfferTemplate);
        SERIALIZED(Ref<RawImage>, NoPreviewImage);
        SERIALIZED(Ref<Label>, NoPreviewCountdown);
        SERIALIZED(Ref<Label>, NoPreviewHeading);
        SERIALIZED(Ref<Label>, NoPreviewDescription);
    };

    /// Null for none.
    void SetSeason(PassportSeasonUtility::Season season);
    void SetCallToAction(const Gamedata::PassportSeasonCallToAction* callToAction);
    void TickUpdate();
    /// Whether the next season's countdown shows and has run out: the season it counted down to has begun.
    bool HasNextSeasonBegun() const;

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void PurchaseClicked();
    /// The next season's countdown and the words before it.
    void ShowCountdown(bool show);

    Ref<TimerLabel> _nextSeasonTimer;
};

}  // namespace Taviolo
