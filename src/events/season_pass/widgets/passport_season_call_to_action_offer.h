#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "gamedata/tables.h"

namespace Tessark {
class IAssetGetter;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

/// One offer of a season's call to action: a line of text and its pictures. The preview screens clone it
/// once per offer.
class PassportSeasonCallToActionOffer final : public Component {
public:
    const Ref<Label>& Label() const { return _label; }
    const std::vector<Ref<RawImage>>& Images() const { return _images; }

    /// Clones the template under the container once per offer of the call to action. An offer shows at most
    /// as many pictures as the template holds.
    static void ShowOffers(const Gamedata::PassportSeasonCallToAction& callToAction,
                           const Ref<PassportSeasonCallToActionOffer>& offerTemplate,
                           const Ref<Transform>& container, const Ref<IAssetGetter>& assets,
                           LocalizationManager& lm);

private:
    SERIALIZED(Ref<Tessark::UI::Label>, _label);
    SERIALIZED(std::vector<Ref<RawImage>>, _images);
};

}  // namespace Taviolo
