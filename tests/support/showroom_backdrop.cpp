/*
 * Judges a showroom's backdrop by its live scene objects against game data. The unit gives the
 * name of an effect asset, and the effects loaded under the backdrop's marker are matched to it by
 * object name. Their `init` flags then tell which one fades in, and once the pulse is over the
 * card's glow is compared with that effect's colour. Nothing is kept between calls, so a check can
 * be repeated at any stage of loading.
 */
#include "support/showroom_backdrop.h"

#include <algorithm>
#include <tuple>

#include "engine/render/mesh_renderer.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "units/presentation/vfx_tweener.h"

namespace Taviolo {

namespace {

/// What the card rests at after a pulse: the effect's colour, dimmed, at its own alpha.
constexpr Color RESTING_SHARE{0.3f, 0.3f, 0.3f, 1.0f};
constexpr float COLOR_TOLERANCE = 0.02f;

/// An effect's object takes the name of its asset, the last part of the asset's id.
std::string_view NameOfAsset(std::string_view assetId) {
    // "a/b/Glow" gives "Glow"; an id without a slash is returned whole. The result points into the
    // argument, which must outlive it.
    const size_t slash = assetId.rfind('/');
    return slash == std::string_view::npos ? assetId : assetId.substr(slash + 1);
}

}  // namespace

Ref<Transform> ShowroomBackdrop::Backdrop(std::string_view screen, std::string_view part) const {
    const std::string handler = std::string(screen) + ".UnitVfxHandler";
    return EngineUtil::FindNestedChild(Find(handler)->GetTransform(), part);
}

std::vector<Ref<VFXTweener>> ShowroomBackdrop::Effects(std::string_view screen) const {
    std::vector<Ref<VFXTweener>> effects;
    // Children without a tweener are passed over, so the list may be shorter than the marker's
    // children.
    for (const Ref<Transform>& effect : Backdrop(screen, "TierMarker")->Children()) {
        if (const Ref<VFXTweener> tweener = effect->GetComponent<VFXTweener>()) {
            effects.push_back(tweener);
        }
    }
    return effects;
}

Color ShowroomBackdrop::CardGlow(std::string_view screen) const {
    return Backdrop(screen, "TierCard")
        ->GetComponent<MeshRenderer>()
        ->OwnMaterial()
        ->GetColor("_EmmisiveColor");
}

std::string ShowroomBackdrop::EffectOf(const Gamedata::Unit& unit) const {
    if (const std::string_view own = Str(unit.VfxTemplateOverride()); !own.empty()) {
        return std::string(own);
    }
    // Category 0 means no tier, so the table is not asked; a category without a row gives an empty
    // name too.
    const Gamedata::UnitTierVisualDef* tier =
        unit.VisualTierCategory() != 0
            ? Get<GamedataDomainController>()->GetUnitVisualTierDef(unit.VisualTierCategory())
            : nullptr;
    return tier != nullptr ? std::string(Str(tier->VfxTemplateName())) : std::string();
}

void ShowroomBackdrop::ExpectBackdropFollows(std::string_view screen, const Gamedata::Unit& unit, Since since,
                                             const std::string& when) const {
    const std::string asset = EffectOf(unit);
    const std::string_view name = NameOfAsset(asset);
    const std::vector<Ref<VFXTweener>> effects = Effects(screen);
    const auto isOwn = [&](const Ref<VFXTweener>& effect) {
        // With no asset nothing counts as the unit's own, so every loaded effect must be fading
        // out.
        return !asset.empty() && effect->GetSceneObject()->Name() == name;
    };
    const auto own = std::ranges::find_if(effects, isOwn);
    // Until the new effect arrives the previous one may still be fading in, so nothing can be
    // judged yet. From Loaded on, a missing effect passes, but the others must have gone.
    if (own == effects.end() && !asset.empty() && since == Since::Shown) {
        return;
    }
    // A tier may have an instance of an effect that another tier has too; one of them fades in.
    Ref<VFXTweener> shown;
    for (const Ref<VFXTweener>& effect : effects) {
        if (isOwn(effect) && effect->init) {
            EXPECT_FALSE(shown) << when << ": two instances of " << asset << " fade in";
            shown = effect;
        } else {
            EXPECT_FALSE(effect->init)
                << when << ": " << effect->GetSceneObject()->Name() << " fades in for a unit whose effect is "
                << (asset.empty() ? "none" : asset);
        }
    }
    if (own != effects.end()) {
        EXPECT_TRUE(shown) << when << ": " << asset << " is loaded but not shown";
    }
    if (since != Since::Settled || !shown) {
        return;
    }
    EXPECT_GE(shown->Duration, 1.0f) << when << ": " << asset << " is not fully shown";
    // A card colour of (1, 0.5, 0, 1) rests at (0.3, 0.15, 0, 1), each channel within 0.02.
    const Color expected = shown->CardColor * RESTING_SHARE;
    const Color glow = CardGlow(screen);
    for (const auto& [got, wanted, channel] :
         {std::tuple{glow.r, expected.r, 'r'}, std::tuple{glow.g, expected.g, 'g'},
          std::tuple{glow.b, expected.b, 'b'}, std::tuple{glow.a, expected.a, 'a'}}) {
        EXPECT_NEAR(got, wanted, COLOR_TOLERANCE) << when << ": the card's " << channel << " after the pulse";
    }
}

}  // namespace Taviolo
