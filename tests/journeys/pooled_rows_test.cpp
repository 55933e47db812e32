// A list reuses its rows as it scrolls: a row bound to an entry shows that entry alone, and nothing that an
// entry before left it, on every screen of the tour of home (`PooledRowsTour`).

#include "support/pooled_rows.h"
#include <algorithm>

#include "engine/core/lists.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "events/model/event_domain_controller.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/time/chronos.h"
#include "sandbox/events/event_content.h"
#include "sandbox/server.h"
#include "sandbox/social/clubs.h"
#include "social/friends/gift/friends_gift_controller.h"
#include "store/model/store_data.h"
#include "support/fitted_list.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

class PooledRows : public PooledRowsTour {
protected:
    /// The gift's picker of a player with more friends than it has rows for.
    Ref<WrappedScrollRect> OpenTheGiftPickerOfManyFriends() {
        SetLevel(8);
        Server().Edit([](Sandbox::World& world) { BefriendRivals(world, MANY_FRIENDS); });
        StartAtHome();
        auto offer = NewMessage<Serverproto::StoreItem>();
        offer->set_id(31002);
        offer->set_iap_product_id_android("taviolo.gift.friend_bundle");
        offer->set_iap_product_id_ios("taviolo.gift.friend_bundle");
        OpenPopup<FriendsGiftController>(New<FriendsGiftController::Context>(New<StoreItemData>(offer)));
        WaitForView("FriendsGiftView");
        Settle();
        return Cast<WrappedScrollRect>(Find("FriendsGiftView.FriendsScrollRect"));
    }

    /// More friends than the gift's picker has rows for.
    static constexpr int MANY_FRIENDS = 14;
    /// The pictures of a binding of the picker's rows of its own: the last friend's, and every other's.
    static constexpr const char* FAR_PICTURE = "icons_items/gold";
    static constexpr const char* NEAR_PICTURE = "icons_items/gems";
    static constexpr const char* FAR_PICTURE_NAME = "gold";
};

// The driver names a row that an entry's binding leaves something of it: here the last friend's name, which
// a binding that names the last friend alone leaves on the row once it serves a friend at the top again; and
// nothing on the picker as the game binds it.
TEST_F(PooledRows, ARowThatShowsWhatAnEarlierEntryLeftItIsNamed) {
    const Ref<WrappedScrollRect> list = OpenTheGiftPickerOfManyFriends();
    ASSERT_TRUE(list);
    ASSERT_GT(list->DataCount(), list->ItemCountAlongScrollAxis() + 1);
    EXPECT_THAT(RowsThatKeepAnotherEntry(), IsEmpty());

    const int last = list->DataCount() - 1;
    list->Initialize<WrappedScrollRectListItem>(
        {list, [last](const Ref<WrappedScrollRectListItem>& row, int index) {
             if (index == last) {
                 row->GetSceneObject()->GetComponentInChildren<Label>()->SetText("Last of all");
             }
         }});
    const std::vector<std::string> findings = RowsThatKeepAnotherEntry();
    EXPECT_THAT(findings, Contains(HasSubstr("=> ")));
    EXPECT_THAT(findings, Contains(HasSubstr("text=Last of all;")));
}

// A row bound again while a picture of the entry it served before is on its way: a binding that lets that
// picture land when it comes, whatever the row serves by then, is named; one that shows a row the picture
// asked for it last is not.
TEST_F(PooledRows, ARowThatShowsThePictureOfAnEntryItServedBeforeIsNamed) {
    const Ref<WrappedScrollRect> list = OpenTheGiftPickerOfManyFriends();
    ASSERT_TRUE(list);
    ASSERT_GT(list->DataCount(), list->ItemCountAlongScrollAxis() + 1);
    const int last = list->DataCount() - 1;
    const auto pictureOf = [last](int index) { return index == last ? FAR_PICTURE : NEAR_PICTURE; };
    const auto imageOf = [](const Ref<WrappedScrollRectListItem>& row) {
        return row->GetSceneObject()->GetComponentInChildren<RawImage>();
    };
    // One registry for every row, as a cache shared by a list's rows: a row's next entry calls off nothing.
    const auto shared = Get<AssetRegistry>();
    const auto bindThen = [&](bool checksTheAsk) {
        list->Initialize<WrappedScrollRectListItem>(
            {list, [=](const Ref<WrappedScrollRectListItem>& row, int index) {
                 const Ref<RawImage> image = imageOf(row);
                 image->SetEnabled(true);
                 if (checksTheAsk) {
                     AssetUtil::LoadTextureAssetIntoRawImage(pictureOf(index), shared, image);
                     return;
                 }
                 AssetUtil::LoadTextureWithCallback(pictureOf(index), shared,
                                                    {image, [image](const Ref<Texture>& texture) {
                                                         image->SetTexture(texture);
                                                         image->SetAlpha(1.0f);
                                                     }});
             }});
        list->SetDataCount(list->DataCount(), true);
        Settle();
    };

    bindThen(true);
    EXPECT_THAT(RowsThatShowALatePicture(), IsEmpty());

    bindThen(false);
    const std::vector<std::string> findings = RowsThatShowALatePicture();
    EXPECT_THAT(findings, Contains(HasSubstr("=> ")));
    EXPECT_THAT(findings, Contains(HasSubstr(std::string("texture=") + FAR_PICTURE_NAME + ";")));
    shared->Unload();
}

// Every list of home and of every screen that home's widgets open, scrolled to its end and back.
TEST_F(PooledRows, EveryListOfTheTourShowsEachEntryAloneOnItsRow) {
    AllowErrors();
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) { Sandbox::JoinFirstSampleClub(world); });
    StartAtHome();
    std::vector<std::string> findings = RowsThatKeepAnotherEntry();
    PlayRound([&](const std::string& path) {
        Lists::Append(findings, Lists::Transform(RowsThatKeepAnotherEntry(), [&](const std::string& found) {
                          return path + ": " + found;
                      }));
    });
    EXPECT_THAT(findings, IsEmpty());
}

// Every list of home and of every screen that home's widgets open, its rows bound again while pictures of
// the entries that they served before are still on their way.
TEST_F(PooledRows, EveryListOfTheTourShowsEachEntrysOwnPictureWhenALateOneLands) {
    AllowErrors();
    SetLevel(30);
    Server().Edit([](Sandbox::World& world) { Sandbox::JoinFirstSampleClub(world); });
    StartAtHome();
    std::vector<std::string> findings = RowsThatShowALatePicture();
    PlayRound([&](const std::string& path) {
        Lists::Append(findings, Lists::Transform(RowsThatShowALatePicture(), [&](const std::string& found) {
                          return path + ": " + found;
                      }));
    });
    EXPECT_THAT(findings, IsEmpty());
}

// The schedule once its arena has run: the arena's row says it has ended, in the grey of an ended countdown,
// and the rows that serve other groups after it show their own countdowns.
TEST_F(PooledRows, TheSchedulesRowsAfterTheArenasRunShowEachGroupAlone) {
    SetLevel(30);
    StartAtHome();
    const auto arena = Get<EventDomainController>()->GetLtaDefinition(Sandbox::CINDER_ARENA_ID);
    ASSERT_TRUE(arena);
    const int64_t inCelebration = static_cast<int64_t>(arena->end_time()) + 60 * 60;
    Skip(TimeSpan::FromSeconds(
        static_cast<double>(inCelebration - Chronos::SyncedRealTimeUtc().ToUnixSeconds())));
    Tap("HomeView.ScheduledEventsButton");
    WaitForView("ScheduledEventView");
    if (View("ResolvedEventMilestoneRewardsView")) {
        Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
        WaitUntilGone("ResolvedEventMilestoneRewardsView");
    }
    Settle();
    const auto list = Cast<WrappedScrollRect>(Find("ScheduledEventView.EventGroupList"));
    ASSERT_TRUE(list);
    ASSERT_GT(list->DataCount(), list->ItemCountAlongScrollAxis() + 1);
    EXPECT_THAT(RowsThatKeepAnotherEntry(), IsEmpty());
}

/// The states of the screens whose late answer brings lists, as the leaderboards' and the searches'.
std::vector<std::string> StatesThatFillLists() {
    std::vector<std::string> names;
    for (const ScreenStates::State& state : ScreenStates::States()) {
        if (state.How == ScreenStates::Answer::Late) {
            names.push_back(state.Name);
        }
    }
    return names;
}

class PooledRowsOfAState : public PooledRows, public testing::WithParamInterface<std::string> {};

// The leaderboards and the searches, once their late answer has brought their lists.
TEST_P(PooledRowsOfAState, EachEntryShowsAloneOnItsRowOnceTheAnswerLands) {
    const State& state = StateNamed(GetParam());
    ReachTheState(state);
    ASSERT_FALSE(HasFatalFailure());
    LeaveTheState(state);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_THAT(RowsThatKeepAnotherEntry(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Late, PooledRowsOfAState, testing::ValuesIn(StatesThatFillLists()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::ranges::replace(name, '/', '_');
                             return name;
                         });

}  // namespace
}  // namespace Taviolo
