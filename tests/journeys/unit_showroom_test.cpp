#include <algorithm>
#include <vector>

#include "engine/animation/particles/particle_system.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screenshot.h"
#include "framework/controls/drag_handler.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/widgets/hud_item_component.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/units/sample_collection.h"
#include "support/sample_gamedata.h"
#include "support/showroom_backdrop.h"
#include "units/ability_upgrade/unit_ability_upgrade_game_state.h"
#include "units/details/unit_details_game_state.h"
#include "units/details/unit_details_view.h"
#include "units/presentation/vfx_tweener.h"

namespace Taviolo {
namespace {

constexpr uint64_t SOLVEI = 1006;
constexpr uint64_t IXIE = 1009;
constexpr uint64_t DURGAN = 1012;
constexpr int LEVEL = 11;
/// In the tier card's own units, from its middle: a point inside its upper corners.
constexpr Vector2 CARD_CORNER{1.1f, 1.35f};
/// The least luminance of the card's face as it is drawn, at which it reads as a card of the showroom's
/// violet and not as a dark box.
constexpr float LIT_CARD = 0.25f;

/// The backdrop behind the unit on its details screen, and the effects of the units' tiers.
class Showroom : public ShowroomBackdrop {
protected:
    void StartWithCollection() {
        SetLevel(LEVEL);
        Server().Edit(&Sandbox::GiveSampleCollection);
        StartAtHome();
    }

    /// With the arrows stepping through `units`.
    void EnterUnitDetails(uint64_t unitId, std::vector<uint64_t> units = {}) {
        const auto& player = Get<PlayerDomainController>()->Record();
        Enter<UnitDetailsGameState>(
            New<UnitDetailsGameState::Context>(player.id(), unitId, std::move(units)));
        WaitForView("UnitDetailsView");
        Wait(1.5f);
    }

    void EnterAbilityUpgrade(uint64_t unitId) {
        Enter<UnitAbilityUpgradeGameState>(New<UnitAbilityUpgradeGameState::Context>(unitId, 0));
        WaitForView("UnitAbilityUpgradeView");
        _screen = "UnitAbilityUpgradeView";
    }

    Ref<Transform> Backdrop(std::string_view part) const { return ShowroomBackdrop::Backdrop(_screen, part); }
    std::vector<Ref<VFXTweener>> Effects() const { return ShowroomBackdrop::Effects(_screen); }
    Color CardGlow() const { return ShowroomBackdrop::CardGlow(_screen); }

    /// The items that the top bar shows, from the left.
    std::vector<uint64_t> BarItems() {
        std::vector<uint64_t> items;
        for (const Ref<HudItemComponent>& slot : FindAll<HudItemComponent>("HudView")) {
            if (slot->GetSceneObject()->IsActiveInHierarchy()) {
                items.push_back(slot->ItemContentId());
            }
        }
        return items;
    }

    /// The screen whose backdrop is looked at.
    std::string _screen = "UnitDetailsView";
};

TEST_F(Showroom, EachTierShowsItsEffectAndColoursAndATierThatComesBackReusesItsEffect) {
    StartWithCollection();
    EnterUnitDetails(Sample::BRINDLE, {Sample::BRINDLE, Sample::TOLLA, SOLVEI});
    Wait(3.0f);
    const std::vector<Ref<VFXTweener>> storied = Effects();
    ASSERT_EQ(storied.size(), 1U);
    EXPECT_TRUE(storied[0]->init);
    EXPECT_GE(storied[0]->Duration, 1.0f);
    // Sky blue: the card glows in the tier's colour.
    EXPECT_GT(CardGlow().b, CardGlow().r);
    PhotographAtEveryShape("UnitDetailsStoriedTier");

    // A unit without a tier: the effect fades away and the backdrop keeps its colours.
    Tap("UnitDetailsView.CycleRightButton");
    Wait(3.0f);
    EXPECT_EQ(Text("UnitDetailsView.UnitNameLabel"), "Tolla");
    EXPECT_FALSE(storied[0]->init);
    EXPECT_LE(storied[0]->Duration, 0.0f);
    EXPECT_GT(CardGlow().b, CardGlow().r);

    Tap("UnitDetailsView.CycleRightButton");
    Wait(3.0f);
    const std::vector<Ref<VFXTweener>> both = Effects();
    ASSERT_EQ(both.size(), 2U);
    EXPECT_EQ(both[0], storied[0]);
    EXPECT_TRUE(both[1]->init);
    EXPECT_GT(CardGlow().r, CardGlow().b) << "fabled gold";
    PhotographAtEveryShape("UnitDetailsFabledTier");

    Tap("UnitDetailsView.CycleLeftButton");
    Wait(0.5f);
    Tap("UnitDetailsView.CycleLeftButton");
    Wait(1.0f);
    EXPECT_EQ(Text("UnitDetailsView.UnitNameLabel"), "Brindle");
    EXPECT_EQ(Effects(), both) << "each tier's effect is loaded once";
    EXPECT_TRUE(storied[0]->init);
    EXPECT_FALSE(both[1]->init);
}

// Tolla has no tier's glow: the card behind it, read on the drawn picture by its upper corners, beside the
// unit's head, reads at every shape as a card of the showroom's violet, and not, as it once did, as a dark
// box.
TEST_F(Showroom, ACardBehindAUnitWithoutATiersGlowReadsAsACardNotADarkBox) {
    StartWithCollection();
    EnterUnitDetails(Sample::TOLLA);
    Wait(3.0f);
    ASSERT_TRUE(Effects().empty());
    const Ref<Transform> card = Backdrop("TierCard");
    AtEveryShape([&](const std::string& shape) {
        Wait(1.0f);
        const Ref<Camera> camera = Camera::Main();
        ASSERT_TRUE(camera);
        const Bitmap picture = TakeScreenshot();
        const auto luminance = [&](Vector3 local) {
            const Vector3 at = camera->WorldToScreenPoint(card->TransformPoint(local));
            const int x = std::clamp(static_cast<int>(at.x), 0, picture.Width() - 1);
            const int y = std::clamp(static_cast<int>(at.y), 0, picture.Height() - 1);
            const Color32 pixel = picture.Pixel(x, y);
            return (0.2126f * pixel.r + 0.7152f * pixel.g + 0.0722f * pixel.b) / 255.0f;
        };
        for (const float side : {-1.0f, 1.0f}) {
            const float face = luminance({side * CARD_CORNER.x, CARD_CORNER.y, 0.0f});
            EXPECT_GT(face, LIT_CARD) << shape << (side < 0 ? ", left" : ", right");
        }
        Screenshot("UnitDetailsNoTier_" + shape);
    });
}

TEST_F(Showroom, AnotherUnitOfTheTierOnShowStartsNoNewPulse) {
    StartWithCollection();
    EnterUnitDetails(SOLVEI, {SOLVEI, DURGAN});
    Wait(8.0f);
    const Color resting = CardGlow();
    Tap("UnitDetailsView.CycleRightButton");
    Wait(1.5f);
    EXPECT_EQ(Text("UnitDetailsView.UnitNameLabel"), "Durgan");
    EXPECT_EQ(Effects().size(), 1U);
    EXPECT_EQ(CardGlow(), resting);
}

TEST_F(Showroom, UnlockingAUnitPlaysTheUnlockEffectOfItsTier) {
    StartWithCollection();
    Get<GamedataDomainController>()->SetGamedata(
        SampleGamedataWith("{unit: [{id: 1009, visual_tier_category: 181}]}"));
    EnterUnitDetails(IXIE);
    Wait(3.0f);
    ASSERT_EQ(Effects().size(), 1U) << "a locked unit shows its tier too";
    Tap("UnitDetailsView.UnlockButton");
    EXPECT_THAT(Server().Calls(), testing::Contains("promote_unit"));
    WaitUntil([&] { return Backdrop("storied_unlock") != nullptr; }, "the unlock effect");
    EXPECT_TRUE(Backdrop("storied_unlock")->GetComponent<ParticleSystem>()->IsPlaying());
    Wait(3.0f);
    EXPECT_TRUE(IsShowing("UnitDetailsView.TrainingContainer"));
}

// The unit's screen shows the training materials in its top bar, which its Train button spends, and no
// energy: the bar that comes back after an unlock's celebration is the screen's own, not home's.
TEST_F(Showroom, TheTopBarComesBackAsTheScreensOwnAfterAnUnlock) {
    StartWithCollection();
    EnterUnitDetails(IXIE);
    const std::vector<uint64_t> own = BarItems();
    ASSERT_THAT(own, testing::Contains(Sample::TRAINING_TONIC));
    Tap("UnitDetailsView.UnlockButton");
    Wait(4.0f);
    ASSERT_TRUE(IsShowing("UnitDetailsView.TrainingContainer"));
    EXPECT_EQ(BarItems(), own);
}

// The cinema, offered once the store camera has idled, circles the unit with the interface put away and
// only Back and Home in the bar; a drag turns the unit; its button, which alone stays, shows that it leaves
// the cinema, not an empty square; a second tap comes back to the screen as it was, the unit facing the front
// and the bar the screen's own.
TEST_F(Showroom, TheCinemaCirclesTheUnitAndComesBackToTheScreenAsItWas) {
    StartWithCollection();
    EnterUnitDetails(Sample::BRINDLE);
    const std::vector<uint64_t> own = BarItems();
    const auto fields = [this]() -> UnitDetailsView::SerializedFields& {
        return View<UnitDetailsView>()->Fields();
    };
    const auto offered = [&] { return fields().CanvasGrpToggleCineView->IsInteractable(); };
    WaitUntil(offered, "the cinema's button");
    // The platform turns with the unit that stands on it.
    const Ref<Transform> platform = fields().WorldSpaceFields.PlatformTransform;
    ASSERT_TRUE(platform);
    const Quaternion facing = platform->LocalRotation();

    // Tapped twice, as a player does who thinks the first tap was lost: the second reaches nothing.
    const Vector2 button = UiDriver::PointOn(Find("UnitDetailsView.ButtonToggleCineView"));
    User().TapAt(button);
    Wait(0.1f);
    User().TapAt(button);
    Wait(1.0f);
    EXPECT_TRUE(fields().director->IsPlaying());
    EXPECT_THAT(BarItems(), testing::IsEmpty());
    PhotographAtEveryShape("UnitDetailsCinema");
    User().Drag(fields().WorldSpaceFields.DragHandler, {-300, 0});
    Wait(0.2f);
    EXPECT_NE(platform->LocalRotation(), facing) << "a drag turns the unit";

    WaitUntil(offered, "the cinema's button again");
    EXPECT_EQ(fields().StartCineViewIcon->GetColor().a, 0.0f);
    EXPECT_TRUE(IsShowing("UnitDetailsView.StopCineViewIcon"));
    EXPECT_EQ(fields().StopCineViewIcon->GetColor().a, 1.0f) << "the cinema's button shows no icon";
    Tap("UnitDetailsView.ButtonToggleCineView");
    Wait(1.0f);
    EXPECT_FALSE(fields().director->IsPlaying());
    EXPECT_EQ(platform->LocalRotation(), facing);
    EXPECT_EQ(BarItems(), own);
    WaitUntil(offered, "the cinema's button once more");
    EXPECT_EQ(fields().StartCineViewIcon->GetColor().a, 1.0f) << "the button shows what it starts";
    EXPECT_EQ(fields().StopCineViewIcon->GetColor().a, 0.0f);
}

// The cinema circles the unit, and passes behind its backdrop's card and glow, which would fill the screen as
// a plain box there: it puts them away through the whole swing, keeps the tier's effect around the unit, and
// gives them back with the screen.
TEST_F(Showroom, TheCinemaPutsTheBackdropsCardAwayAndKeepsTheTiersEffect) {
    StartWithCollection();
    EnterUnitDetails(SOLVEI);
    const auto offered = [this] {
        return View<UnitDetailsView>()->Fields().CanvasGrpToggleCineView->IsInteractable();
    };
    WaitUntil(offered, "the cinema's button");
    ASSERT_EQ(Effects().size(), 1U);
    const auto shows = [this](std::string_view part) {
        return Backdrop(part)->GetSceneObject()->IsActiveInHierarchy();
    };
    ASSERT_TRUE(shows("TierCard"));
    ASSERT_TRUE(shows("TierCanvas"));
    Tap("UnitDetailsView.ButtonToggleCineView");
    // The swing takes twelve seconds; it is looked at all round.
    constexpr int MOMENTS = 8;
    for (int moment = 0; moment < MOMENTS; ++moment) {
        Wait(12.0f / MOMENTS);
        EXPECT_FALSE(shows("TierCard")) << "moment " << moment;
        EXPECT_FALSE(shows("TierCanvas")) << "moment " << moment;
        EXPECT_TRUE(Effects().front()->GetSceneObject()->IsActiveInHierarchy()) << "moment " << moment;
    }
    PhotographAtEveryShape("UnitDetailsCinemaBehindTheUnit");
    WaitUntil(offered, "the cinema's button again");
    Tap("UnitDetailsView.ButtonToggleCineView");
    Wait(1.0f);
    EXPECT_TRUE(shows("TierCard"));
    EXPECT_TRUE(shows("TierCanvas"));
}

// The cinema shows the unit alone: the arrows to the next unit and the skins' page, which stand apart from
// the panels, go with the rest and come back with them, the page closed.
TEST_F(Showroom, TheCinemaPutsTheArrowsAndTheSkinsAwayAndBringsTheArrowsBack) {
    StartWithCollection();
    EnterUnitDetails(Sample::BRINDLE, {Sample::BRINDLE, Sample::TOLLA});
    const auto offered = [this] {
        return View<UnitDetailsView>()->Fields().CanvasGrpToggleCineView->IsInteractable();
    };
    WaitUntil(offered, "the cinema's button");
    Tap("UnitDetailsView.SkinsButton");
    ASSERT_TRUE(IsShowing("UnitDetailsView.SkinsContainer"));
    // The skin on show is another model, which the store camera idles on before the cinema is offered.
    WaitUntil(offered, "the cinema's button over the skin");
    Tap("UnitDetailsView.ButtonToggleCineView");
    Wait(1.0f);
    EXPECT_FALSE(IsShowing("UnitDetailsView.CycleRightButton"));
    EXPECT_FALSE(IsShowing("UnitDetailsView.SkinsContainer"));
    WaitUntil(offered, "the cinema's button again");
    Tap("UnitDetailsView.ButtonToggleCineView");
    Wait(1.0f);
    EXPECT_TRUE(IsShowing("UnitDetailsView.CycleRightButton"));
    EXPECT_FALSE(IsShowing("UnitDetailsView.SkinsContainer"));
}

TEST_F(Showroom, AUnitsOwnEffectGoesBeforeItsTiers) {
    StartWithCollection();
    Get<GamedataDomainController>()->SetGamedata(
        SampleGamedataWith("{unit: [{id: 1001, vfx_template_override: \"vfx_unit_tiers/fabled\"}]}"));
    EnterUnitDetails(Sample::BRINDLE);
    Wait(3.0f);
    ASSERT_EQ(Effects().size(), 1U);
    EXPECT_GT(CardGlow().r, CardGlow().b) << "fabled gold on a storied unit";
}

// Durgan shares Solvei's tier but has an effect of its own: whichever is shown first, each shows its own, and
// each is loaded once.
TEST_F(Showroom, AUnitsOwnEffectShowsBesideAUnitOfItsTier) {
    StartWithCollection();
    Get<GamedataDomainController>()->SetGamedata(
        SampleGamedataWith("{unit: [{id: 1012, vfx_template_override: \"vfx_unit_tiers/storied\"}]}"));
    EnterUnitDetails(SOLVEI, {SOLVEI, DURGAN});
    Wait(3.0f);
    ASSERT_EQ(Effects().size(), 1U);
    EXPECT_GT(CardGlow().r, CardGlow().b) << "Solvei's tier: fabled gold";

    Tap("UnitDetailsView.CycleRightButton");
    Wait(3.0f);
    EXPECT_EQ(Text("UnitDetailsView.UnitNameLabel"), "Durgan");
    const std::vector<Ref<VFXTweener>> both = Effects();
    ASSERT_EQ(both.size(), 2U);
    EXPECT_FALSE(both[0]->init);
    EXPECT_TRUE(both[1]->init);
    EXPECT_GT(CardGlow().b, CardGlow().r) << "Durgan's own: sky blue";

    Tap("UnitDetailsView.CycleLeftButton");
    Wait(3.0f);
    EXPECT_EQ(Effects(), both);
    EXPECT_TRUE(both[0]->init);
    EXPECT_FALSE(both[1]->init);
}

TEST_F(Showroom, ATierEffectThatCannotBeLoadedLeavesTheUnitShownWithoutOne) {
    StartWithCollection();
    Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(
        "{unit_tier_visual_def: [{id: 181, vfx_template_name: \"vfx_unit_tiers/long_lost\"}]}"));
    ExpectError("vfx_unit_tiers/long_lost");
    EnterUnitDetails(Sample::BRINDLE, {Sample::BRINDLE, SOLVEI});
    Wait(3.0f);
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(Text("UnitDetailsView.UnitNameLabel"), "Brindle");
    EXPECT_EQ(CardGlow(), Color::Clear()) << "the card rests unlit";

    // Another tier still shows.
    Tap("UnitDetailsView.CycleRightButton");
    Wait(3.0f);
    EXPECT_EQ(Effects().size(), 1U);
}

// Fabled gold fades out for a storied unit whose effect cannot be loaded: the unit is shown without one, and
// not with the tier effect of the unit before it.
TEST_F(Showroom, ATierEffectThatCannotBeLoadedPutsAwayTheEffectOfTheUnitBefore) {
    StartWithCollection();
    Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(
        "{unit_tier_visual_def: [{id: 181, vfx_template_name: \"vfx_unit_tiers/long_lost\"}]}"));
    ExpectError("vfx_unit_tiers/long_lost");
    EnterUnitDetails(SOLVEI, {SOLVEI, Sample::BRINDLE});
    Wait(3.0f);
    const std::vector<Ref<VFXTweener>> fabled = Effects();
    ASSERT_EQ(fabled.size(), 1U);
    ASSERT_TRUE(fabled[0]->init);

    Tap("UnitDetailsView.CycleRightButton");
    Wait(3.0f);
    EXPECT_EQ(Text("UnitDetailsView.UnitNameLabel"), "Brindle");
    EXPECT_EQ(Effects(), fabled);
    EXPECT_FALSE(fabled[0]->init);
    EXPECT_LE(fabled[0]->Duration, 0.0f);
}

// The ability screen hides the spells' effect each time it shows an ability. Stepping to the next ability in
// the middle of the pulse keeps the backdrop with the unit's tier: its card ends in the tier's sky blue at
// its own size, not frozen, swollen, in the spells' violet.
TEST_F(Showroom, SteppingAbilitiesMidPulseKeepsTheBackdropWithTheTier) {
    StartWithCollection();
    EnterAbilityUpgrade(Sample::BRINDLE);
    // As the template makes it.
    constexpr float RESTING = 1.0f;
    Wait(2.5f);
    ASSERT_EQ(Effects().size(), 1U);
    ASSERT_GT(Backdrop("TierCard")->LocalScale().x, RESTING * 1.01f) << "the pulse is under way";
    Tap("UnitAbilityUpgradeView.CycleRightButton");
    Wait(8.0f);
    EXPECT_TRUE(Effects()[0]->init);
    EXPECT_GT(CardGlow().g, CardGlow().r) << "sky blue, not violet";
    EXPECT_NEAR(Backdrop("TierCard")->LocalScale().x, RESTING, 0.001f);
}

}  // namespace
}  // namespace Taviolo
