// The pin book, as the collection's Pins tab: the pins in the order of their collections, the filter by
// collection, and a pin's details, from which an owned pin becomes the avatar.

#include "engine/core/lists.h"
#include "engine/ui/raw_image.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/inventory.h"
#include "social/pins/book/pin_collection_view.h"
#include "social/pins/book/pin_page_item_component.h"
#include "social/pins/model/pin_page_item_data.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;

constexpr uint64_t FIRST_STEPS = 21201;
constexpr uint64_t SHARP_EYE = 21202;
constexpr uint64_t MOONLIT = 21203;
constexpr uint64_t HIDDEN_GROVE = 21204;
constexpr uint64_t ARENA_ROOKIE = 21205;
constexpr uint64_t ARENA_VETERAN = 21206;
constexpr uint64_t LANTERN_NIGHT = 21211;
/// What the player wears as a frame. The sample has no frames, and any item will do: the book shows none.
constexpr uint64_t PORTRAIT_FRAME = 80;

class PinBook : public Journey {
protected:
    void OpenPinBook() {
        SetLevel(5);
        Server().Edit([](World& world) { Sandbox::Grant(world, nullptr, LANTERN_NIGHT); });
        StartAtHome();
        Tap("HomeView.InventoryButton");
        WaitForView("UnitInventoryView");
        TapText("Pins");
        WaitForView("PinCollectionView");
        Settle();
    }

    std::vector<uint64_t> Pins() const {
        return Lists::Transform(View<PinCollectionView>()->Entries(),
                                [](const Ref<PinPageItemData>& entry) { return entry->PinId(); });
    }

    Ref<PinPageItemComponent> Cell(uint64_t pinId) const {
        for (const auto& cell : FindAll<PinPageItemComponent>("PinCollectionView.PinListScrollRect")) {
            if (cell->IsVisible() && cell->Data() && cell->Data()->PinId() == pinId) {
                return cell;
            }
        }
        ADD_FAILURE() << "no cell shows " << pinId;
        return nullptr;
    }

    void OpenDetails(uint64_t pinId) {
        Tap(Cell(pinId));
        WaitForView("PinPageItemDetailsView");
        Settle();
    }

    void CloseDetails() {
        PressBack();
        WaitUntilGone("PinPageItemDetailsView");
    }

    void ChooseFilter(std::string_view filter) {
        Tap("PinCollectionView.FilterSortButton");
        WaitForView("FilterSortView");
        TapText(filter);
        Tap("FilterSortView.CloseButtons[0]");
        WaitUntilGone("FilterSortView");
    }
};

TEST_F(PinBook, ListsTheCollectionsInOrderFiltersThemAndMakesAnOwnedPinTheAvatar) {
    Server().Edit([](World& world) { world.Player().set_profile_frame_id(PORTRAIT_FRAME); });
    OpenPinBook();
    // The arena before the adventure by their order, the empty workshop left out, the owned limited pin last;
    // the season pass's collection is left out while none of its pins is owned.
    EXPECT_THAT(Pins(), ElementsAre(ARENA_ROOKIE, ARENA_VETERAN, FIRST_STEPS, SHARP_EYE, MOONLIT,
                                    HIDDEN_GROVE, LANTERN_NIGHT));
    EXPECT_FALSE(IsShowing("PinCollectionView.ActiveFilterLabel"));
    EXPECT_FALSE(IsShowing("PinCollectionView.NoPinsLabel"));
    // The goal of twelve different units counts the units that the player holds.
    const int held = Get<PlayerDomainController>()->Record().unit_inventory_size();
    EXPECT_TRUE(Shows(Format("{0} / 12", held))) << "the progress of the achievement behind a pin";
    EXPECT_TRUE(Shows("0 / 1")) << "a new player has won no battle yet";
    EXPECT_FALSE(Shows("4 / 50")) << "a mystery shows no progress";
    // An obscured pin shows a question mark in its picture's place, and its picture is never loaded.
    const auto picture = [this](uint64_t pin) {
        return Cell(pin)->GetComponentInChildren<RawImage>(Search::IncludeInactive);
    };
    EXPECT_FALSE(picture(HIDDEN_GROVE)->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(picture(HIDDEN_GROVE)->GetTexture(), nullptr);
    EXPECT_TRUE(picture(SHARP_EYE)->GetSceneObject()->IsActiveSelf());
    PhotographAtEveryShape("PinCollectionView");

    ChooseFilter("Adventure");
    EXPECT_THAT(Pins(), ElementsAre(FIRST_STEPS, SHARP_EYE, MOONLIT, HIDDEN_GROVE));
    EXPECT_EQ(Text("PinCollectionView.ActiveFilterLabel"), "Adventure");
    const int pooled = View<PinCollectionView>()->PooledEntryCount();
    ChooseFilter("Adventure");
    EXPECT_THAT(Pins(), ElementsAre(FIRST_STEPS, SHARP_EYE, MOONLIT, HIDDEN_GROVE))
        << "the same filter again";
    EXPECT_EQ(View<PinCollectionView>()->PooledEntryCount(), pooled) << "the entries are reused";

    // A mystery keeps its name, and its achievement, to itself.
    OpenDetails(MOONLIT);
    EXPECT_EQ(Text("PinPageItemDetailsView.NameLabel"), "Mystery pin");
    EXPECT_FALSE(IsShowing("PinPageItemDetailsView.AchievementButton"));
    EXPECT_FALSE(IsShowing("PinPageItemDetailsView.ProfileAvatarButton")) << "not owned";
    CloseDetails();

    OpenDetails(SHARP_EYE);
    EXPECT_TRUE(IsShowing("PinPageItemDetailsView.AchievementButton"));
    CloseDetails();

    OpenDetails(FIRST_STEPS);
    EXPECT_EQ(Text("PinPageItemDetailsView.NameLabel"), "First Steps");
    EXPECT_TRUE(IsShowing("PinPageItemDetailsView.ProfileAvatarButton"));
    PhotographAtEveryShape("PinPageItemDetailsView");
    Tap("PinPageItemDetailsView.ProfileAvatarButton");
    WaitForText("Your new avatar is set.");
    EXPECT_EQ(Server().Player().avatar_id(), FIRST_STEPS);
    // The request names the whole profile to hold: the frame stays, where 0 would ask for none.
    EXPECT_EQ(
        Server().LastRequest<Serverproto::UpdatePlayerProfileRequest>("update_player_profile").new_frame_id(),
        PORTRAIT_FRAME);
    EXPECT_FALSE(IsShowing("PinPageItemDetailsView.ProfileAvatarButton"));
    CloseDetails();
    OpenDetails(FIRST_STEPS);
    EXPECT_FALSE(IsShowing("PinPageItemDetailsView.ProfileAvatarButton")) << "already the avatar";
}

// On a slow network the avatar's change waits under its scrim: a popup that opens meanwhile leaves it up, and
// taps on the button ask for nothing more.
TEST_F(PinBook, APopupThatOpensWhileTheAvatarChangesLeavesItsScrimUp) {
    OpenPinBook();
    OpenDetails(FIRST_STEPS);
    const std::string button = "PinPageItemDetailsView.ProfileAvatarButton";
    OpenAPopupUnderALateAnswer(
        {.Call = "update_player_profile"}, [&] { Tap(button); }, UiDriver::PointOn(Find(button)));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_FALSE(IsShowing(button)) << "the pin is the avatar now";
}

// On a slow network the answer to an avatar change may never come, though the server made the change: the
// player's record is read again, and the popup no longer offers what is done.
TEST_F(PinBook, AnAvatarChangeWhoseAnswerIsLostShowsAsDoneOnceReadAgain) {
    OpenPinBook();
    OpenDetails(FIRST_STEPS);
    ExpectError("update player profile icon failed");
    LoseTheAnswer({.Call = "update_player_profile"},
                  [&] { Tap("PinPageItemDetailsView.ProfileAvatarButton"); });
    ASSERT_EQ(Server().Player().avatar_id(), FIRST_STEPS);
    EXPECT_EQ(Get<PlayerDomainController>()->Record().avatar_id(), FIRST_STEPS);
    EXPECT_FALSE(IsShowing("PinPageItemDetailsView.ProfileAvatarButton")) << "the pin is the avatar now";
}

TEST_F(PinBook, AFailedAvatarChangeLeavesThePinAsItWas) {
    OpenPinBook();
    const uint64_t avatar = Server().Player().avatar_id();
    OpenDetails(FIRST_STEPS);
    Server().Inject("update_player_profile", Fault::Fail(Serverproto::BadRequest));
    ExpectError("update player profile icon failed");
    Tap("PinPageItemDetailsView.ProfileAvatarButton");
    Settle();
    EXPECT_EQ(Server().Player().avatar_id(), avatar);
    EXPECT_TRUE(IsShowing("PinPageItemDetailsView.ProfileAvatarButton"));
    EXPECT_TRUE(IsShowing("PinPageItemDetailsView"));
    EXPECT_FALSE(View("LoadingScrimView"));
}

}  // namespace
}  // namespace Taviolo
