/*
 * Fills the upgrade popup with a season's name, dates and artwork and with the icon, requirement
 * and offers of the pass on sale. SetSeason writes the season's general content first, then the
 * part for the given tier, where SetCallToAction may replace the description and the artwork. The
 * purchase button only dispatches an action; the controller decides where it leads.
 * SeasonDateRange is static because the season preview uses it too.
 */
#include "events/season_pass/preview/passport_season_upgrade_preview_view.h"

#include "engine/core/culture.h"
#include "events/season_pass/model/passport_season_actions.h"
#include "events/season_pass/widgets/passport_season_call_to_action_offer.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "framework/views/view_component.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_VIEW(PassportSeasonUpgradePreviewView);

std::string PassportSeasonUpgradePreviewView::SeasonDateRange(PassportSeasonUtility::Season season,
                                                              LocalizationManager& lm) {
    // The month's name and the day, in the order and the forms of the player's language: "March 3" in
    // English, "3. März" in German, "3月3日" in Japanese.
    const std::string pattern = Culture::Current()->MonthDayPattern;
    // Converted to local time before formatting, so the day can differ from the UTC one: a start
    // at 00:00 UTC on March 3 reads as March 2 for a player west of UTC.
    const auto local = [&](DateTime utc) { return Chronos::ToLocalTime(utc).ToString(pattern); };
    return lm.Localize("PASSPORT_SEASON_PREVIEW_DATE_RANGE",
                       local(PassportSeasonUtility::GetStartTimeUtc(season)),
                       local(PassportSeasonUtility::GetEndTimeUtc(season)));
}

void PassportSeasonUpgradePreviewView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().PurchaseButton->Clicked.Add({this, &PassportSeasonUpgradePreviewView::PurchaseClicked});
}

void PassportSeasonUpgradePreviewView::PurchaseClicked() {
    _dispatchSystem->Dispatch(DPassportSeasonUpgradePreviewViewAction{});
}

// Needs a season and loaded fields. Both the artwork test and the switch choose the call to action
// by tier, and they must choose the same one, or PreviewImage could be loaded twice or not at all.
void PassportSeasonUpgradePreviewView::SetSeason(PassportSeasonUtility::Season season,
                                                 PassportSeasonOwnershipLevel rewardType) {
    const auto& data = Require(season);
    auto& fields = Fields();
    fields.SeasonNameLabel->SetText(_lm->Localize(Str(data.NameKey())));
    // Has to come before SetCallToAction, whose override would otherwise be overwritten by the
    // season's own description.
    fields.SeasonDescriptionLabel->SetText(_lm->Localize(Str(data.DescriptionKey())));
    fields.SeasonDatesLabel->SetText(SeasonDateRange(season, *_lm));
    // The call to action's artwork takes the season's place; one load only, so that a slower one cannot
    // overwrite it.
    const auto* callToAction = rewardType == PassportSeasonOwnershipLevel::Platinum
                                   ? data.PlatinumCallToAction()
                               : rewardType == PassportSeasonOwnershipLevel::Gold ? data.CallToAction()
                                                                                  : nullptr;
    // Loads the season's picture only where SetCallToAction will not load a background. The Free
    // tier has no call to action here and so gets the season's picture.
    if (callToAction == nullptr || Str(callToAction->BgImageAsset()).empty()) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(data.PreviewImage()), _assetRegistry,
                                                fields.PreviewImage);
    }
    switch (rewardType) {
        case PassportSeasonOwnershipLevel::Platinum: {
            LoadItemIcon(data.PlatinumPassportItem());
            // Uses the player's own level, not the season level. With a requirement of 30, a
            // player at 29 sees the requirement and no purchase button; at 30 the button shows and
            // the label is hidden. HasPassLeftToBuy draws the line at the same level.
            const bool belowRequirement = _playerDc->Record().level() < data.PlatinumLevelRequirement();
            fields.PlatinumLevelRequirementLabel->GetSceneObject()->SetActive(belowRequirement);
            if (belowRequirement) {
                fields.PlatinumLevelRequirementLabel->SetText(_lm->Localize(
                    "PASSPORT_SEASON_PLATINUM_LEVEL_REQUIREMENT", data.PlatinumLevelRequirement()));
            }
            fields.PurchaseButton->GetSceneObject()->SetActive(!belowRequirement);
            SetCallToAction(data.PlatinumCallToAction());
            break;
        }
        case PassportSeasonOwnershipLevel::Gold:
            LoadItemIcon(data.PassportItem());
            // Gold has no level requirement, so the label that belongs to platinum is hidden.
            fields.PlatinumLevelRequirementLabel->GetSceneObject()->SetActive(false);
            SetCallToAction(data.CallToAction());
            break;
        // There is no pass to sell for this tier, so icon, label and offers stay untouched.
        case PassportSeasonOwnershipLevel::Free:
            break;
    }
}

// Each part is optional: null changes nothing, an empty override key keeps the season's
// description, and an empty background key keeps the picture that SetSeason loaded. The offers are
// shown for any call to action that is not null.
void PassportSeasonUpgradePreviewView::SetCallToAction(
    const Gamedata::PassportSeasonCallToAction* callToAction) {
    if (callToAction == nullptr) {
        return;
    }
    auto& fields = Fields();
    if (const std::string_view key = Str(callToAction->DescriptionOverrideKey()); !key.empty()) {
        fields.SeasonDescriptionLabel->SetText(_lm->Localize(key));
    }
    if (const std::string_view background = Str(callToAction->BgImageAsset()); !background.empty()) {
        AssetUtil::LoadTextureAssetIntoRawImage(background, _assetRegistry, fields.PreviewImage);
    }
    PassportSeasonCallToActionOffer::ShowOffers(*callToAction, fields.CallToActionOfferTemplate,
                                                fields.CallToActionOfferContainer, _assetRegistry, *_lm);
}

void PassportSeasonUpgradePreviewView::LoadItemIcon(uint64_t itemId) {
    // An id that gamedata does not know leaves the icon as it is.
    if (const auto* item = _gamedataDc->GetInventoryItem(itemId)) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), _assetRegistry, Fields().PassportIcon);
    }
}

}  // namespace Taviolo
