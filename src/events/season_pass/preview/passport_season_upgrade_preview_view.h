#pragma once

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

class GamedataDomainController;
class PassportSeasonCallToActionOffer;
class PlayerDomainController;

/// What a pass offers: the season's texts and dates, the pass's picture and its call to action's offers.
class PassportSeasonUpgradePreviewView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, SeasonNameLabel);
        SERIALIZED(Ref<Label>, SeasonDatesLabel);
        SERIALIZED(Ref<Label>, SeasonDescriptionLabel);
        SERIALIZED(Ref<Button>, PurchaseButton);
        SERIALIZED(Ref<RawImage>, PreviewImage);
        SERIALIZED(Ref<RectTransform>, CallToActionOfferContainer);
        SERIALIZED(Ref<Taviolo::PassportSeasonCallToActionOffer>, CallToActionOfferTemplate);
        SERIALIZED(Ref<RawImage>, PassportIcon);
        SERIALIZED(Ref<Label>, PlatinumLevelRequirementLabel);
    };

    void SetSeason(PassportSeasonUtility::Season season, PassportSeasonOwnershipLevel rewardType);
    void SetCallToAction(const Gamedata::PassportSeasonCallToAction* callToAction);

    /// "March 3 - April 14", in the device's time and the language's way of writing a day of a month.
    static std::string SeasonDateRange(PassportSeasonUtility::Season season, LocalizationManager& lm);

protected:
    void ViewAssetLoaded() override;

private:
    void PurchaseClicked();
    void LoadItemIcon(uint64_t itemId);

    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
};

}  // namespace Taviolo
