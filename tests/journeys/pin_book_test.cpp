// The pin book, as the collection's Pins tab: the pins in the order of their collections, the filter by
// collection, and a pin's details, from which an owned pin becomes the avatar.

#include <map>
#include <regex>

#include "engine/core/lists.h"
#include "engine/ui/raw_image.h"
#include "home/widgets/player_activity_list_item.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/inventory.h"
#include "social/pins/book/pin_collection_view.h"
#include "social/pins/book/pin_page_item_component.h"
#include "social/pins/model/pin_page_item_data.h"
#include "support/event_ways.h"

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
/// The achievements that award the adventure's pins: the first battle won, twelve different units and fifty
/// campaign battles cleared.
constexpr uint64_t FIRST_STEPS_ACHIEVEMENT = 9201;
constexpr uint64_t COLLECTOR_ACHIEVEMENT = 9203;
/// What the player wears as a frame. The sample has no frames, and any item will do: the book shows none.
constexpr uint64_t PORTRAIT_FRAME = 80;

class PinBook : public EventWays {
protected:
    /// The first battle won and its achievement claimed, which brings its pin.
    void EarnFirstSteps() {
        Server().Edit([](World& world) { ClaimActivity(world, FIRST_STEPS_ACHIEVEMENT); });
    }

    int64_t HeldOnServer(uint64_t pin) {
        int64_t held = 0;
        Server().Edit([&](World& world) { held = Sandbox::CountOf(world, pin); });
        return held;
    }

    /// Each cell of the book against the server: held exactly when the server says so, and showing the
    /// progress of the achievement that awards it exactly while the server holds one that a mystery does not
    /// hide, in its values. Returns what each cell's progress reads, by pin.
    std::map<uint64_t, std::string> ExpectEveryCellAsTheServerHoldsIt() {
        std::map<uint64_t, std::string> shown;
        const Serverproto::Player player = Server().Player();
        const auto& activities = player.activities();
        for (const Ref<PinPageItemData>& entry : View<PinCollectionView>()->Entries()) {
            SCOPED_TRACE(entry->PinId());
            const Ref<PinPageItemComponent> cell = Cell(entry->PinId());
            if (!cell) {
                continue;
            }
            const bool held = HeldOnServer(entry->PinId()) > 0;
            EXPECT_EQ(cell->LockObject()->IsActiveSelf(), !held);
            const uint64_t activityId = entry->PinPageItem ? entry->PinPageItem->PlayerActivity() : 0;
            const auto activity =
                std::ranges::find(activities, activityId, &Serverproto::PlayerActivity::definition_id);
            const bool mystery = entry->PinPageItem && entry->PinPageItem->Mystery();
            const bool progress = activityId != 0 && activity != activities.end() && !mystery;
            EXPECT_EQ(cell->ProgressContainer()->IsActiveSelf(), progress);
            if (progress) {
                EXPECT_EQ(cell->ProgressLabel()->Text(),
                          Format("{0} / {1}", activity->current_value(), activity->required_value()));
                shown[entry->PinId()] = cell->ProgressLabel()->Text();
            }
        }
        return shown;
    }

    /// What the achievements' rows read as progress (their one text "N / M"), by achievement.
    std::map<uint64_t, std::string> AchievementRows() const {
        static const std::regex FRACTION{R"(\d+ / \d+)"};
        std::map<uint64_t, std::string> rows;
        for (const auto& row : FindAll<PlayerActivityListItem>("AchievementsView")) {
            if (!row->IsVisible() || !row->Activity()) {
                continue;
            }
            for (const auto& label : row->GetComponentsInChildren<Label>()) {
                if (std::regex_match(std::string(label->Text()), FRACTION)) {
                    rows[row->Activity()->definition_id()] = label->Text();
                }
            }
        }
        return rows;
    }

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
    EarnFirstSteps();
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
    EXPECT_FALSE(Cell(FIRST_STEPS)->ProgressContainer()->IsActiveSelf()) << "its achievement is claimed";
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

// A pin reads the progress of the achievement that awards it, as the server holds it and as the achievement's
// own row reads it: under its lock while the achievement is under way or done, held once its claim brings
// it, and then with no progress, as the achievement is gone.
TEST_F(PinBook, APinReadsItsAchievementsProgressUntilItsClaimBringsIt) {
    // A new player has won no battle: the first pin is not theirs.
    OpenPinBook();
    EXPECT_EQ(HeldOnServer(FIRST_STEPS), 0);
    std::map<uint64_t, std::string> progress = ExpectEveryCellAsTheServerHoldsIt();
    EXPECT_EQ(progress[FIRST_STEPS], "0 / 1");
    EXPECT_TRUE(Cell(FIRST_STEPS)->LockObject()->IsActiveSelf());

    // The first battle won, the book opened again: done, and still under its lock until claimed.
    Tap("HudView.HomeButton");
    WaitForHome();
    Server().Edit([](World& world) {
        DoActivity(world, FIRST_STEPS_ACHIEVEMENT);
        world.Push(Serverproto::PLAYER_ACTIVITY_DYNAMIC_MESSAGE,
                   *std::ranges::find(world.Player().activities(), FIRST_STEPS_ACHIEVEMENT,
                                      &Serverproto::PlayerActivity::definition_id));
    });
    Settle();
    Tap("HomeView.InventoryButton");
    WaitForView("UnitInventoryView");
    TapText("Pins");
    WaitForView("PinCollectionView");
    Settle();
    progress = ExpectEveryCellAsTheServerHoldsIt();
    EXPECT_EQ(progress[FIRST_STEPS], "1 / 1");
    PhotographAtEveryShape("PinCollectionView_done");

    // Its details lead to its achievement, done and ready to claim; the rows of those under way read as their
    // pins do.
    OpenDetails(FIRST_STEPS);
    Tap("PinPageItemDetailsView.AchievementButton");
    WaitForView("AchievementsView");
    Settle();
    const std::map<uint64_t, std::string> rows = AchievementRows();
    ASSERT_TRUE(rows.contains(COLLECTOR_ACHIEVEMENT)) << DescribeScreen();
    EXPECT_EQ(rows.at(COLLECTOR_ACHIEVEMENT), progress[SHARP_EYE]);
    EXPECT_TRUE(IsShowing("AchievementsView.ClaimButton"));
    Tap("AchievementsView.ClaimButton");
    Settle();
    ASSERT_EQ(Server().LastRequest<Serverproto::ClaimActivityRequest>("claim_activity").definition_id(),
              FIRST_STEPS_ACHIEVEMENT);
    EXPECT_EQ(HeldOnServer(FIRST_STEPS), 1) << "the claim brings the pin";
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(FIRST_STEPS), 1);

    // Held now, and with no progress, its achievement gone.
    Tap("HudView.HomeButton");
    WaitForHome();
    Tap("HomeView.InventoryButton");
    WaitForView("UnitInventoryView");
    TapText("Pins");
    WaitForView("PinCollectionView");
    Settle();
    progress = ExpectEveryCellAsTheServerHoldsIt();
    EXPECT_FALSE(progress.contains(FIRST_STEPS));
    EXPECT_FALSE(Cell(FIRST_STEPS)->LockObject()->IsActiveSelf());
}

// On a slow network the avatar's change waits under its scrim: a popup that opens meanwhile leaves it up, and
// taps on the button ask for nothing more.
TEST_F(PinBook, APopupThatOpensWhileTheAvatarChangesLeavesItsScrimUp) {
    EarnFirstSteps();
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
    EarnFirstSteps();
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
    EarnFirstSteps();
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
