/*
 * Shows one of two containers: the active one for a running season, or the other for a season to
 * come or none at all. SetSeason fills the chosen container and, for a season to come, starts the
 * countdown that TickUpdate advances and HasNextSeasonBegun reads. The timer exists from
 * ViewAssetLoaded to ViewShuttingDown, so SetSeason must be called between the two.
 */
#include "events/season_pass/preview/passport_season_preview_view.h"

#include "events/season_pass/model/passport_season_actions.h"
#include "events/season_pass/preview/passport_season_upgrade_preview_view.h"
#include "events/season_pass/widgets/passport_season_call_to_action_offer.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/localization/localization_manager.h"
#include "framework/views/view_component.h"
#include "framework/widgets/timer_label.h"

namespace Taviolo {

REGISTER_VIEW(PassportSeasonPreviewView);

void PassportSeasonPreviewView::ViewAssetLoaded() {
    auto& fields = Fields();
    _nextSeasonTimer = New<TimerLabel>(fields.ComingSoonTimerLabel, WidgetDependencies());
    fields.PurchaseButton->Clicked.Add({this, &PassportSeasonPreviewView::PurchaseClicked});
}

// Undoes ViewAssetLoaded. Once the timer is null, TickUpdate does nothing and HasNextSeasonBegun
// answers false.
void PassportSeasonPreviewView::ViewShuttingDown() {
    Fields().PurchaseButton->Clicked.RemoveAllOf(this);
    _nextSeasonTimer = nullptr;
}

void PassportSeasonPreviewView::PurchaseClicked() {
    _dispatchSystem->Dispatch(DPassportSeasonPreviewViewAction{});
}

// Picks among three cases: no season, a running season, and a season to come. The first two return
// early, so only the last sets the timer.
void PassportSeasonPreviewView::SetSeason(PassportSeasonUtility::Season season) {
    auto& fields = Fields();
    // With no season to come there is no start to count down to: the countdown stays hidden, rather than
    // a "Starts in" that runs to nothing.
    ShowCountdown(season != nullptr);
    if (season == nullptr) {
        fields.ActivePreviewContainer->SetActive(false);
        fields.NoPreviewContainer->SetActive(true);
        return;
    }
    const bool active = PassportSeasonUtility::IsPassportSeasonActive(season);
    fields.ActivePreviewContainer->SetActive(active);
    fields.NoPreviewContainer->SetActive(!active);
    if (active) {
        fields.SeasonNameLabel->SetText(_lm->Localize(Str(season->NameKey())));
        fields.SeasonDescriptionLabel->SetText(_lm->Localize(Str(season->DescriptionKey())));
        fields.SeasonDatesLabel->SetText(PassportSeasonUpgradePreviewView::SeasonDateRange(season, *_lm));
        // The call to action's artwork takes the season's place; one load only, so that a slower one cannot
        // overwrite it.
        const auto* callToAction = season->CallToAction();
        // This test is the exact opposite of the one in SetCallToAction, so one of the two loads
        // PreviewImage and never both. A change to either condition has to be made in both places.
        if (callToAction == nullptr || Str(callToAction->BgImageAsset()).empty()) {
            AssetUtil::LoadTextureAssetIntoRawImage(Str(season->PreviewImage()), _assetRegistry,
                                                    fields.PreviewImage);
        }
        SetCallToAction(callToAction);
        return;
    }
    // The timer runs to the season's start, the same moment from which IsPassportSeasonActive
    // holds, so the season is active when the countdown ends.
    _nextSeasonTimer->SetExpireTimeUtc(PassportSeasonUtility::GetStartTimeUtc(season));
    AssetUtil::LoadTextureAssetIntoRawImage(Str(season->InactiveSeasonBg()), _assetRegistry,
                                            fields.NoPreviewImage);
    fields.NoPreviewDescription->SetText(_lm->Localize(Str(season->InactiveSeasonDesc())));
    const std::string_view heading = Str(season->InactiveSeasonHeading());
    // The heading is optional: an empty key hides its label. The label is switched on again for a
    // season that has one, so a repeated SetSeason leaves no stale state.
    fields.NoPreviewHeading->GetSceneObject()->SetActive(!heading.empty());
    if (!heading.empty()) {
        fields.NoPreviewHeading->SetText(_lm->Localize(heading));
    }
}

void PassportSeasonPreviewView::ShowCountdown(bool show) {
    auto& fields = Fields();
    fields.NoPreviewCountdown->GetSceneObject()->SetActive(show);
    fields.ComingSoonTimerLabel->GetSceneObject()->SetActive(show);
}

// Null leaves the artwork and the offers as they are. An empty background key skips only the
// artwork; the offers are still shown.
void PassportSeasonPreviewView::SetCallToAction(const Gamedata::PassportSeasonCallToAction* callToAction) {
    if (callToAction == nullptr) {
        return;
    }
    auto& fields = Fields();
    if (const std::string_view background = Str(callToAction->BgImageAsset()); !background.empty()) {
        AssetUtil::LoadTextureAssetIntoRawImage(background, _assetRegistry, fields.PreviewImage);
    }
    PassportSeasonCallToActionOffer::ShowOffers(*callToAction, fields.CallToActionOfferTemplate,
                                                fields.CallToActionOfferContainer, _assetRegistry, *_lm);
}

// Looks at the countdown label's own active flag, the one that ShowCountdown sets, so a view
// without any season never reports a beginning. The timer and the fields are checked first because
// the controller asks on each tick, whatever state the view is in.
bool PassportSeasonPreviewView::HasNextSeasonBegun() const {
    return _nextSeasonTimer && HasFields() &&
           Fields().ComingSoonTimerLabel->GetSceneObject()->IsActiveSelf() &&
           _nextSeasonTimer->HasExpiredRecently();
}

void PassportSeasonPreviewView::TickUpdate() {
    if (_nextSeasonTimer) {
        _nextSeasonTimer->TickUpdate();
    }
}

}  // namespace Taviolo
