/*
 * Builds the list of offers by cloning a template, then setting each clone's text and pictures. It
 * removes nothing from the container, so a second call adds to the clones already there.
 */
#include "events/season_pass/widgets/passport_season_call_to_action_offer.h"

#include "engine/scene/scene_object.h"
#include "framework/assets/asset_util.h"
#include "framework/localization/localization_manager.h"

namespace Taviolo {

REGISTER_TYPE(PassportSeasonCallToActionOffer);

void PassportSeasonCallToActionOffer::ShowOffers(const Gamedata::PassportSeasonCallToAction& callToAction,
                                                 const Ref<PassportSeasonCallToActionOffer>& offerTemplate,
                                                 const Ref<Transform>& container,
                                                 const Ref<IAssetGetter>& assets, LocalizationManager& lm) {
    for (const auto* offer : List(callToAction.Offers())) {
        const auto clone = Clone(offerTemplate, container);
        clone->Label()->SetText(lm.Localize(Str(offer->LocKey())));
        const auto imageAssets = List(offer->ImageAssets());
        const auto& images = clone->Images();
        for (size_t i = 0; i < images.size(); ++i) {
            // With three picture slots and two assets, slots 0 and 1 are loaded and slot 2 is
            // hidden. Assets beyond the last slot are not shown.
            const bool shown = i < imageAssets.size();
            images[i]->GetSceneObject()->SetActive(shown);
            if (shown) {
                AssetUtil::LoadTextureAssetIntoRawImage(imageAssets[i], assets, images[i]);
            }
        }
        // Activated last, once filled, so the template itself can stay inactive.
        clone->GetSceneObject()->SetActive(true);
    }
}

}  // namespace Taviolo
