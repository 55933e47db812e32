// Pictures that a screen loads by a way of its own, a cache or one load that several images share: while one
// is on its way the turning sign stands in its place, then the picture, and where it could not be had, the
// plain picture mark, never an empty or a white box.

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "battle/hud/battle_ability_card_widget.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/assets/content_faults.h"
#include "engine/core/lists.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "framework/widgets/particle.h"
#include "framework/widgets/particle_flyup.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_actions.h"
#include "home/widgets/hud_item_component.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_world.h"
#include "support/collection_ways.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using Engine::ContentFaults;
using Stand = RawImage::Stand;

constexpr int CHARM_SLOT = 5;
/// The warden's room of the expedition's first board.
constexpr int WARDEN_X = 2;
constexpr int WARDEN_Y = 4;
constexpr Vector2 TO_THE_TREE{-900.0f, 0.0f};
constexpr float STRIP_SETTLES_S = 1.0f;
/// The pictures of the abilities' cards, by the start of their asset ids.
constexpr std::string_view ABILITY_ICONS = "icons_abilities/";
/// A squad that wins a sample battle.
constexpr int WINNING_LEVEL = 30;
/// The picture of the heroes' campaign's stars.
constexpr const char* HERO_STAR_ICON = "icons_items/hero_stars";

class PicturesOnTheirWay;

/// A place that loads a picture, how a player reaches it from home, and where its image stands.
struct Place {
    std::string Name;
    std::function<void(PicturesOnTheirWay&)> Open;
    std::string Image;
    /// Whether item icons show there too, whose widget tells of each one lost.
    bool ShowsItemIcons = false;
    /// The player and the server as the journey starts, before the game does; a collector's by default.
    std::function<void(PicturesOnTheirWay&)> Start = {};
};

void PrintTo(const Place& place, std::ostream* out) {
    *out << place.Name;
}

/// The images below `root` that show, have no picture nor a sign in its place, and still draw: the plain box
/// of an image without a texture.
std::vector<std::string> PlainBoxes(const Ref<Component>& root) {
    std::vector<std::string> boxes;
    for (const Ref<RawImage>& image : root->GetComponentsInChildren<RawImage>()) {
        // One never asked for a picture stands for none, as a pooled row that no entry has used.
        const bool standsForAPicture = !image->IsLastAsked(0);
        if (standsForAPicture && image->IsActiveAndEnabled() && !image->GetTexture() &&
            image->Standing() == Stand::Nothing && image->Alpha() > 0.0f) {
            boxes.push_back(image->GetSceneObject()->Name());
        }
    }
    return boxes;
}

/// A player's journey with pictures whose loads are held or lost.
class PictureJourney : public CollectionWays {
protected:
    ~PictureJourney() override { ContentFaults::Clear(); }

    /// From home again, each of those pictures struck by the fault at every load, since a screen may load one
    /// picture for several of its parts, each at its own time.
    void FaultFromHome(const std::vector<std::string>& pictures, ContentFaults::Kind kind) {
        ContentFaults::Clear();
        ComeBackHome();
        if (View("CardUnlockTrackerView")) {
            Tap("CardUnlockTrackerView.CloseButton");
            WaitUntilGone("CardUnlockTrackerView");
        }
        for (const std::string& picture : pictures) {
            ContentFaults::InjectEvery(picture, kind);
        }
    }

    /// Wins a first battle to learn which icons the hand loads, then starts another of `waves` with each of
    /// them lost, and waits for its first turn.
    void StartABattleWithTheHandsIconsLost(const std::vector<std::vector<uint64_t>>& waves) {
        StartAtHome();
        ContentFaults::StartListing();
        StartBattle({.Waves = waves, .SquadLevel = WINNING_LEVEL});
        ASSERT_TRUE(WaitForTurn());
        std::vector<std::string> icons;
        for (const ContentFaults::Load& load : ContentFaults::Listing()) {
            if (load.Is == ContentFaults::What::Picture && load.Name.starts_with(ABILITY_ICONS)) {
                icons.push_back(load.Name);
            }
        }
        ASSERT_FALSE(icons.empty());
        FightToTheEnd();
        Tap("BattleVictoryView.ContinueButton");
        WaitForHome();

        FaultFromHome(icons, ContentFaults::Kind::Missing);
        // Each icon lost is told by the loader, and by the battle's preload, which asked for them all at
        // once.
        ExpectError("Failed to load asset with id");
        ExpectError("tapped out of pool");
        StartBattle({.Waves = waves, .SquadLevel = WINNING_LEVEL});
        ASSERT_TRUE(WaitForTurn());
    }
};

class PicturesOnTheirWay : public PictureJourney, public testing::WithParamInterface<Place> {
public:
    void OpenTheUnitsList() { OpenTheCollection(); }
    void OpenTheUnitsDetails() {
        OpenTheCollection();
        OpenTheUnit(Sample::BRINDLE);
    }
    void OpenTheUnitsGear() {
        OpenTheCollection();
        OpenTheUnit(Sample::BRINDLE);
        OpenTheGearSlot(CHARM_SLOT);
        // The strip dragged, as a player does, to bring the recipe tree and its Craft into sight.
        Drag("UnitGearView/GearPanel/Background", TO_THE_TREE);
        Wait(STRIP_SETTLES_S);
    }
    void OpenTheUnitsStones() {
        OpenTheCollection();
        OpenTheUnit(Sample::BRINDLE);
        OpenTheStones();
    }
    void OpenTheCampaigns() { HeroesCampaignRow(); }
    /// A club on the expedition, whose warden may be fought.
    void StartBeforeTheWarden() {
        BecomeSeasonedPlayer();
        SetOutOnTheExpedition();
        OpenTheWardensRoom();
        StartAtHome();
    }
    /// The unit picker of the warden's squad, whose room recommends heroes.
    void OpenTheWardensPicker() {
        OpenExpeditionBoard();
        TapExpeditionRoom(WARDEN_X, WARDEN_Y);
        WaitForView("ExpeditionBossRoomView");
        Tap("ExpeditionBossRoomView.BattleButton");
        WaitForState<SquadSelectGameState>();
        WaitForView("ExpSquadSelectView");
        Tap("ExpSquadSelectView/UnitSlot0/Tap");
        WaitForView("ExpUnitListView");
        Settle();
    }

protected:
    Ref<RawImage> Image() const { return Cast<RawImage>(Find(GetParam().Image)); }

    /// The pictures loaded on the way, from home, to the place.
    std::vector<std::string> PicturesOnTheWay() {
        ContentFaults::StartListing();
        GetParam().Open(*this);
        Settle();
        std::vector<std::string> pictures;
        for (const ContentFaults::Load& load : ContentFaults::Listing()) {
            if (load.Is == ContentFaults::What::Picture) {
                pictures.push_back(load.Name);
            }
        }
        return pictures;
    }

    /// The place visited again from home, its pictures struck by the fault.
    void VisitAgainWith(const std::vector<std::string>& pictures, ContentFaults::Kind kind) {
        FaultFromHome(pictures, kind);
        GetParam().Open(*this);
        Settle();
        EXPECT_TRUE(std::ranges::any_of(pictures, &ContentFaults::HasStruck))
            << "no picture of " << GetParam().Name << " was loaded again";
    }
};

TEST_P(PicturesOnTheirWay, ShowTheSignThenThePictureAndALostOneTheMark) {
    const Place& place = GetParam();
    if (place.Start) {
        place.Start(*this);
    } else {
        StartAsCollector();
    }
    const std::vector<std::string> pictures = PicturesOnTheWay();
    ASSERT_FALSE(pictures.empty());
    ASSERT_TRUE(Image()) << place.Image;
    EXPECT_EQ(Image()->Standing(), Stand::Nothing);
    EXPECT_NE(Image()->GetTexture(), nullptr);
    EXPECT_GT(Image()->Alpha(), 0.0f);

    VisitAgainWith(pictures, ContentFaults::Kind::Slow);
    ASSERT_TRUE(Image());
    EXPECT_EQ(Image()->Standing(), Stand::Coming);
    EXPECT_FLOAT_EQ(Image()->Alpha(), 0.0f);
    PhotographAtEveryShape(place.Name + "_coming");
    Wait(static_cast<float>(ContentFaults::SLOW_S));
    Settle();
    EXPECT_EQ(Image()->Standing(), Stand::Nothing);
    EXPECT_NE(Image()->GetTexture(), nullptr);
    EXPECT_GT(Image()->Alpha(), 0.0f);

    // Each picture lost is told in the log, by the loader and by the item icons.
    ExpectError("Failed to load asset with id");
    if (place.ShowsItemIcons) {
        ExpectError("Unable to load asset with identifier");
    }
    VisitAgainWith(pictures, ContentFaults::Kind::Missing);
    ASSERT_TRUE(Image());
    EXPECT_EQ(Image()->Standing(), Stand::Failed);
    EXPECT_FLOAT_EQ(Image()->Alpha(), 0.0f);
    EXPECT_THAT(PlainBoxes(Find(place.Image.substr(0, place.Image.find_first_of("./")))), testing::IsEmpty());
    PhotographAtEveryShape(place.Name + "_lost");
}

// The map's star icon is loaded before the map shows. Where it could not be had, each star won stands as the
// mark of a lost picture, not as a white box; the stars not won stay hidden.
TEST_F(PictureJourney, TheMapsStarsWhosePictureWasLostShowItsMark) {
    StartAsCollector();
    FaultFromHome({HERO_STAR_ICON}, ContentFaults::Kind::Missing);
    ExpectError("Failed to load asset with id");
    Tap(HeroesCampaignRow());
    WaitForView("CampaignNodeDetailsView");
    Settle();
    ASSERT_TRUE(ContentFaults::HasStruck(HERO_STAR_ICON));
    int marked = 0;
    for (const Ref<CampaignBattleTile>& tile :
         CampaignWorldShown()->GetComponentsInChildren<CampaignBattleTile>()) {
        EXPECT_THAT(PlainBoxes(tile), testing::IsEmpty());
        for (const Ref<RawImage>& image : tile->GetComponentsInChildren<RawImage>()) {
            marked += image->IsActiveAndEnabled() && image->Standing() == Stand::Failed ? 1 : 0;
        }
    }
    EXPECT_GT(marked, 0) << "no star won shows the mark";
    PhotographAtEveryShape("CampaignMapStars_lost");
}

// A picture lost once is asked for again by the next card that shows it: bound anew, as a change of order
// does, the collection's cards show their pictures once the network brings them, not the mark of the loss.
TEST_F(PictureJourney, CollectionCardsWhosePicturesWereLostOnceShowThemWhenBoundAgain) {
    StartAsCollector();
    ContentFaults::StartListing();
    OpenTheCollection();
    std::vector<std::string> pictures;
    for (const ContentFaults::Load& load : ContentFaults::Listing()) {
        if (load.Is == ContentFaults::What::Picture) {
            pictures.push_back(load.Name);
        }
    }
    ASSERT_FALSE(pictures.empty());
    ContentFaults::Clear();
    ComeBackHome();
    for (const std::string& picture : pictures) {
        ContentFaults::Inject(picture, ContentFaults::Kind::Missing);
    }
    ExpectError("Failed to load asset with id");
    OpenTheCollection();
    const auto cards = [this] {
        return Lists::Filter(FindAll<RawImage>("UnitInventoryView.UnitListScrollRect"),
                             [](const Ref<RawImage>& image) {
                                 // A pooled row that no entry has used shows neither a picture nor a sign.
                                 return image->IsActiveAndEnabled() && image->Name() == "_unitImage" &&
                                        (image->GetTexture() || image->Standing() != Stand::Nothing);
                             });
    };
    const size_t shown = cards().size();
    ASSERT_GT(shown, 0u);
    EXPECT_EQ(cards().front()->Standing(), Stand::Failed);

    ChooseFilterAndSort("All", "Level");
    ASSERT_EQ(cards().size(), shown);
    for (const Ref<RawImage>& card : cards()) {
        EXPECT_EQ(card->Standing(), Stand::Nothing) << card->GetTransform()->Parent()->Name();
        EXPECT_NE(card->GetTexture(), nullptr) << card->GetTransform()->Parent()->Name();
    }
}

// A unit picker's rows load their pictures each for itself, with no cache between them: there too a picture
// lost once is asked for again when its row is bound anew, as by a change of the picker's filter.
TEST_F(PictureJourney, APickersRowsWhosePicturesWereLostOnceShowThemWhenBoundAgain) {
    constexpr DCampaignAddress FIRST_BATTLE{HERO_CAMPAIGN, 0, 1, 0};
    const auto openThePicker = [this] {
        Tap("SquadSelectView/UnitSlot0/Tap");
        WaitForView("UnitListView");
        Settle();
    };
    const auto rows = [this] {
        return Lists::Filter(FindAll<RawImage>("UnitListView.ScrollRect"), [](const Ref<RawImage>& image) {
            return image->IsActiveAndEnabled() && image->Name() == "_unitImage" &&
                   (image->GetTexture() || image->Standing() != Stand::Nothing);
        });
    };
    OpenCampaignSquad(FIRST_BATTLE);
    ContentFaults::StartListing();
    openThePicker();
    std::vector<std::string> pictures;
    for (const ContentFaults::Load& load : ContentFaults::Listing()) {
        if (load.Is == ContentFaults::What::Picture) {
            pictures.push_back(load.Name);
        }
    }
    ASSERT_FALSE(pictures.empty());
    const size_t shown = rows().size();
    ASSERT_GT(shown, 0u);
    ContentFaults::Clear();
    PressBack();
    WaitUntilGone("UnitListView");

    for (const std::string& picture : pictures) {
        ContentFaults::Inject(picture, ContentFaults::Kind::Missing);
    }
    ExpectError("Failed to load asset with id");
    openThePicker();
    ASSERT_EQ(rows().size(), shown);
    EXPECT_EQ(rows().front()->Standing(), Stand::Failed);

    Tap("UnitListView.FilterButton");
    WaitForView("FilterSortView");
    TapText("Villain");
    TapText("All");
    TapText("Done");
    WaitUntilGone("FilterSortView");
    Settle();
    ASSERT_EQ(rows().size(), shown);
    for (const Ref<RawImage>& row : rows()) {
        EXPECT_EQ(row->Standing(), Stand::Nothing);
        EXPECT_NE(row->GetTexture(), nullptr);
    }
}

// The top bar's item icons are loaded as the game starts, and by each slot that shows before they came. Held,
// the sign stands in every slot's icon until it comes; lost, the mark.
TEST_F(PictureJourney, TheTopBarsIconsShowTheSignThenTheIconAndALostOneTheMark) {
    StartAsCollector();
    const auto slotIcons = [this] {
        std::vector<Ref<RawImage>> icons;
        for (const Ref<HudItemComponent>& slot : FindAll<HudItemComponent>("HudView")) {
            if (slot->ItemContentId() != 0) {
                icons.push_back(slot->IconRectTransform()->GetSceneObject()->GetComponent<RawImage>());
            }
        }
        return icons;
    };
    std::vector<std::string> pictures;
    for (const Ref<HudItemComponent>& slot : FindAll<HudItemComponent>("HudView")) {
        if (slot->ItemContentId() != 0) {
            pictures.emplace_back(Str(
                OrEmpty(Get<GamedataDomainController>()->GetInventoryItem(slot->ItemContentId())).Icon()));
        }
    }
    ASSERT_FALSE(pictures.empty());

    const auto startAgainWith = [&](ContentFaults::Kind kind) {
        // The faults end with the app, so they are put in its way once it has gone.
        Quit();
        for (const std::string& picture : pictures) {
            ContentFaults::InjectEvery(picture, kind);
        }
        StartAtHome();
        Settle();
        EXPECT_TRUE(std::ranges::any_of(pictures, &ContentFaults::HasStruck)) << "no icon was loaded again";
        ASSERT_FALSE(slotIcons().empty());
    };
    startAgainWith(ContentFaults::Kind::Slow);
    for (const Ref<RawImage>& icon : slotIcons()) {
        EXPECT_EQ(icon->Standing(), Stand::Coming);
    }
    PhotographAtEveryShape("TopBar_coming");
    Wait(static_cast<float>(ContentFaults::SLOW_S));
    Settle();
    for (const Ref<RawImage>& icon : slotIcons()) {
        EXPECT_EQ(icon->Standing(), Stand::Nothing);
        EXPECT_NE(icon->GetTexture(), nullptr);
    }

    ContentFaults::Clear();
    ExpectError("Failed to load asset with id");
    startAgainWith(ContentFaults::Kind::Missing);
    for (const Ref<RawImage>& icon : slotIcons()) {
        EXPECT_EQ(icon->Standing(), Stand::Failed);
    }
    EXPECT_THAT(PlainBoxes(Find("HudView")), testing::IsEmpty());
    PhotographAtEveryShape("TopBar_lost");
}

// The hand's icons are loaded as the battle starts. Where they could not be had, each card shows the mark of
// a lost picture in its icon's place, not an empty frame.
TEST_F(PictureJourney, TheHandsCardsWhoseIconsWereLostShowTheMark) {
    ASSERT_NO_FATAL_FAILURE(StartABattleWithTheHandsIconsLost({{MUDLING}}));
    const std::vector<Ref<BattleAbilityCardWidget>> cards = Cards();
    ASSERT_FALSE(cards.empty());
    for (const Ref<BattleAbilityCardWidget>& card : cards) {
        const auto images = card->GetComponentsInChildren<RawImage>();
        EXPECT_TRUE(std::ranges::any_of(images, [](const Ref<RawImage>& image) {
            return image->IsActiveAndEnabled() && image->Standing() == Stand::Failed;
        })) << "a card shows no mark where its icon was lost";
        EXPECT_THAT(PlainBoxes(card), testing::IsEmpty());
    }
    PhotographAtEveryShape("BattleHand_lost");
}

// An icon lost at the start of a battle is asked for again when the hand is dealt anew: on a network that has
// come back, the next turn's cards show it.
TEST_F(PictureJourney, TheHandsCardsWhoseIconsWereLostOnceShowThemAtTheNextDeal) {
    ASSERT_NO_FATAL_FAILURE(StartABattleWithTheHandsIconsLost({{MUDLING}, {MUDLING}}));
    const auto abilityImages = [this] {
        std::vector<Ref<RawImage>> images;
        for (const Ref<BattleAbilityCardWidget>& card : Cards()) {
            for (const Ref<RawImage>& image : card->GetComponentsInChildren<RawImage>()) {
                if (image->IsActiveAndEnabled() && image->Name() == "_abilityImage") {
                    images.push_back(image);
                }
            }
        }
        return images;
    };
    ASSERT_FALSE(abilityImages().empty());
    ASSERT_TRUE(std::ranges::all_of(
        abilityImages(), [](const Ref<RawImage>& image) { return image->Standing() == Stand::Failed; }));

    ContentFaults::Clear();
    TapUnit(Enemies().front());
    PlayCard(0);
    ASSERT_TRUE(WaitForTurn());
    Settle();
    const std::vector<Ref<RawImage>> dealt = abilityImages();
    ASSERT_FALSE(dealt.empty());
    for (const Ref<RawImage>& image : dealt) {
        EXPECT_EQ(image->Standing(), Stand::Nothing);
        EXPECT_NE(image->GetTexture(), nullptr) << "a card still shows the mark of an icon lost before";
    }
}

// A card dealt again while its icon, lost at the start, is still on its way shows the sign; held meanwhile,
// its explanation shows the sign too, and then the icon as it comes, as the card does.
TEST_F(PictureJourney, ACardHeldWhileItsIconIsOnItsWayShowsTheIconInItsExplanationAsItComes) {
    ASSERT_NO_FATAL_FAILURE(StartABattleWithTheHandsIconsLost({{MUDLING}, {MUDLING}}));
    std::vector<std::string> icons;
    for (const Ref<BattleAbilityCardWidget>& card : Cards()) {
        icons.push_back(card->AbilityCardData()->Ability()->icon());
    }
    ContentFaults::Clear();
    for (const std::string& icon : icons) {
        ContentFaults::InjectEvery(icon, ContentFaults::Kind::Slow);
    }
    TapUnit(Enemies().front());
    PlayCard(0);
    ASSERT_TRUE(WaitForTurn());
    const auto iconOf = [](const Ref<Component>& root) -> Ref<RawImage> {
        for (const Ref<RawImage>& image : root->GetComponentsInChildren<RawImage>()) {
            if (image->IsActiveAndEnabled() && image->Name() == "_abilityImage") {
                return image;
            }
        }
        return nullptr;
    };
    const Ref<BattleAbilityCardWidget> card = Cards().front();
    ASSERT_EQ(iconOf(card)->Standing(), Stand::Coming);

    User().Press(card);
    User().Hold(1.5f);
    WaitForView("BattleAbilityTooltipView");
    const Ref<Component> explanation = Find("BattleAbilityTooltipView.AbilityCard");
    EXPECT_EQ(iconOf(explanation)->Standing(), Stand::Coming);
    User().Hold(static_cast<float>(ContentFaults::SLOW_S));
    ASSERT_TRUE(IsShowing("BattleAbilityTooltipView"));
    ASSERT_NE(iconOf(card)->GetTexture(), nullptr) << "the icon has come";
    EXPECT_EQ(iconOf(explanation)->Standing(), Stand::Nothing);
    EXPECT_EQ(iconOf(explanation)->GetTexture(), iconOf(card)->GetTexture());
    User().Release();
    ContentFaults::Clear();
}

// A unit's model lost once, on a network that has come back, comes in when the details show the unit again,
// as they do after a training.
TEST_F(PictureJourney, AUnitsModelLostOnceComesInWhenItsDetailsShowItAgain) {
    constexpr const char* PASKS_MODEL = "unit_pask/pask";
    StartAsCollector();
    OpenTheCollection();
    ContentFaults::Inject(PASKS_MODEL, ContentFaults::Kind::Missing);
    ExpectError("Failed to load asset with id");
    OpenTheUnit(Sample::PASK);
    ASSERT_TRUE(ContentFaults::HasStruck(PASKS_MODEL));
    const auto modelsShown = [this] {
        return Find("UnitDetailsView")->GetComponentsInChildren<MeshRenderer>().size();
    };
    const size_t withoutModel = modelsShown();

    ContentFaults::StartListing();
    OpenTheTraining();
    Tap("UnitTrainingView.TrainButton");
    EXPECT_THAT(Server().Calls(), testing::Contains("train_unit"));
    Wait(2);
    EXPECT_TRUE(std::ranges::any_of(ContentFaults::Listing(), [&](const ContentFaults::Load& load) {
        return load.Name == PASKS_MODEL;
    })) << "the model is not asked for again";
    EXPECT_GT(modelsShown(), withoutModel);
}

// A reward's picture that flies to the top bar, for an item that has no counter there, is loaded for its
// flight: one that comes after the flight has ended is not given to the flight of another item that follows.
TEST_F(PictureJourney, AFlyupsIconThatComesAfterItsFlightIsNotGivenToTheNext) {
    constexpr const char* PAGE_ICON = "icons_items/ability_page";
    StartAtHome();
    const auto flyupTexture = [](const Ref<ParticleFlyup>& flyup) {
        return flyup->GetComponent<UI::Particle>()->GetParticleSystem()->OwnMaterial()->MainTexture();
    };
    const auto playing = [this] {
        return Lists::Filter(FindAll<ParticleFlyup>("HudView"),
                             [](const Ref<ParticleFlyup>& flyup) { return flyup->IsPlaying(); });
    };
    ContentFaults::Inject(PAGE_ICON, ContentFaults::Kind::Slow);
    Dispatch(DHudFlyupPosAction{.ItemId = Sample::ABILITY_PAGE, .ItemCount = 3});
    ASSERT_EQ(playing().size(), 1u);
    WaitUntil([] { return ContentFaults::HasStruck(PAGE_ICON); }, "the page's icon to be asked for");
    const Ref<ParticleFlyup> flyup = playing().front();
    WaitUntil([&] { return !flyup->IsPlaying(); }, "the end of the page's flight");

    Dispatch(DHudFlyupPosAction{.ItemId = Sample::GOLD, .ItemCount = 3});
    ASSERT_TRUE(flyup->IsPlaying()) << "the fly-up that is free again serves the next flight";
    const Ref<Texture> gold = flyupTexture(flyup);
    Wait(static_cast<float>(ContentFaults::SLOW_S) + 1.0f);
    EXPECT_EQ(flyupTexture(flyup), gold) << "the page's icon came and flies in the gold's place";
}

std::vector<Place> Places() {
    return {
        {"CollectionCard", &PicturesOnTheirWay::OpenTheUnitsList,
         "UnitInventoryView.UnitListScrollRect/UnitInventoryListItem[0]._unitImage"},
        {"UnitDetailsMerit", &PicturesOnTheirWay::OpenTheUnitsDetails,
         "UnitDetailsView.GearTierMeritItemImage"},
        {"RecommendedUnitsMark", &PicturesOnTheirWay::OpenTheWardensPicker,
         "ExpUnitListView.ScrollRect/ExpUnitListItem[0]._activeBonusIcon", false,
         &PicturesOnTheirWay::StartBeforeTheWarden},
        {"GearCraftCost", &PicturesOnTheirWay::OpenTheUnitsGear,
         "UnitGearView.IngredientColumnArchetype._craftButton._costImage", true},
        {"StoneCollectionTab", &PicturesOnTheirWay::OpenTheUnitsStones,
         "ThaumarStoneView/ThaumarStoneCollectionTab[0]._icon"},
        {"CampaignGroupTab", &PicturesOnTheirWay::OpenTheCampaigns,
         "CampaignSelectorView.TabGroup/CampaignGroupTabListItem[0]._icons[0]", true},
    };
}

INSTANTIATE_TEST_SUITE_P(Places, PicturesOnTheirWay, testing::ValuesIn(Places()),
                         [](const testing::TestParamInfo<Place>& info) { return info.param.Name; });

}  // namespace
}  // namespace Taviolo
