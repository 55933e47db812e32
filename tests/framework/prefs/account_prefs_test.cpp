#include "framework/prefs/account_prefs.h"

#include "engine/core/culture.h"
#include "engine/core/files.h"
#include "engine/device/preferences.h"
#include "engine/di/container.h"
#include "engine/scene/loader_thread.h"
#include "engine/scene/runtime.h"

namespace Tessark {
namespace {

using testing::ElementsAre;

struct SignedInPlayer final : Object, IPlayerIdProvider {
    std::string PlayerId() const override { return id; }

    std::string id = "P";
};

TEST(AccountPrefs, ValuesAreEncodedUnderThePlayersOwnKeys) {
    const Runtime runtime;
    const auto container = New<Container>();
    const auto player = New<SignedInPlayer>();
    container->BindInstance<IPlayerIdProvider>(player);
    const auto prefs = container->Instantiate<AccountPrefs>();
    const auto store = New<SharedPrefs>();
    const DateTime moment(2030, 1, 2, 3, 4, 5);

    prefs->SetCalendarDate("day", {2023, 7, 4});
    prefs->SetUlongCollection("ids", {9, 1, 5});
    prefs->SetPlayerDateTimeUtc("when", moment.ToLocalTime());
    prefs->SetPlayerDouble("share", 0.1);
    store->SetString("P:damaged", "1;x; +5;;5");

    EXPECT_EQ(store->GetInt("P:day"), 20230704);
    EXPECT_EQ(store->GetString("P:ids"), "1;5;9");
    EXPECT_EQ(prefs->GetCalendarDate("day"), (CalendarDate{2023, 7, 4}));
    EXPECT_EQ(prefs->GetPlayerDateTimeUtc("when"), moment);
    EXPECT_EQ(prefs->GetPlayerDouble("share"), 0.1);
    EXPECT_THAT(prefs->GetUlongCollection("damaged"), ElementsAre(1, 5));
    EXPECT_EQ(prefs->GetPlayerLong("damaged", -1), -1);
    EXPECT_EQ(prefs->GetPlayerDateTimeUtc("damaged"), std::nullopt);

    player->id = "Q";
    EXPECT_FALSE(prefs->HasPlayerKey("day"));
    container->Dispose();
}

// A moment kept ahead of now reads as now and is kept so, that what it holds back counts from now; within a
// minute ahead it stands, as a sync over a slow reply leaves it. One behind now, or none, reads as it is.
TEST(AccountPrefs, AMomentKeptAheadOfNowReadsAsNow) {
    const Runtime runtime;
    const auto container = New<Container>();
    container->BindInstance<IPlayerIdProvider>(New<SignedInPlayer>());
    const auto prefs = container->Instantiate<AccountPrefs>();
    const DateTime now(2030, 1, 2, 3, 4, 5);
    const struct {
        const char* Name;
        std::optional<DateTime> Kept, Read;
    } cases[] = {
        {"a minute ahead", now + TimeSpan::FromSeconds(60), now + TimeSpan::FromSeconds(60)},
        {"a minute and a second ahead", now + TimeSpan::FromSeconds(61), now},
        {"a year ahead", now + TimeSpan::FromDays(365), now},
        {"at the end of the era", DateTime::Max(), now},
        {"a day behind", now - TimeSpan::FromDays(1), now - TimeSpan::FromDays(1)},
        {"none", std::nullopt, std::nullopt},
    };
    for (const auto& [name, kept, read] : cases) {
        SCOPED_TRACE(name);
        prefs->DeletePlayerKey("seen");
        if (kept) {
            prefs->SetPlayerDateTimeUtc("seen", *kept);
        }
        EXPECT_EQ(prefs->GetPlayerDateTimeUtcUpTo("seen", now), read);
        EXPECT_EQ(prefs->GetPlayerDateTimeUtc("seen"), read);
        EXPECT_EQ(prefs->HasPlayerKey("seen"), kept.has_value());
    }
    container->Dispose();
}

// A double is written in the player's language, which may change between two starts.
TEST(AccountPrefs, ADoubleReadsBackInItsOwnLanguageAndInAnother) {
    const Runtime runtime;
    const auto container = New<Container>();
    container->BindInstance<IPlayerIdProvider>(New<SignedInPlayer>());
    const auto prefs = container->Instantiate<AccountPrefs>();
    const std::shared_ptr<const Culture> before = Culture::Current();
    for (const char* writtenIn : {"de", "fr", "ru", "en"}) {
        Culture::SetCurrent(Culture::Named(writtenIn));
        prefs->SetPlayerDouble("spend", 1234567.25);
        EXPECT_EQ(prefs->GetPlayerDouble("spend"), 1234567.25) << writtenIn;
        Culture::SetCurrent(Culture::Named("ja"));
        EXPECT_EQ(prefs->GetPlayerDouble("spend"), 1234567.25) << writtenIn << ", read in Japanese";
    }
    Culture::SetCurrent(*before);
    container->Dispose();
}

// A state exit on a full disk writes nothing; the changes wait for the next one rather than for the app to be
// paused, which a killed app never is. The write runs on the loader thread, and its failure is heard of only
// after the state exit that asked for it, whether the thread wrote at once or as late as it could.
TEST(AccountPrefs, ChangesThatCouldNotBeSavedAreSavedAtTheNextTry) {
    int level = 3;
    for (const LoaderThread::Order order :
         {LoaderThread::Order::AsTheyCome, LoaderThread::Order::AtOnce, LoaderThread::Order::AsLateAsCanBe}) {
        const LoaderThread::OrderScope chosen{order};
        std::optional<Runtime> runtime(std::in_place);
        const auto awaitTheLoader = [&runtime] {
            EXPECT_TRUE(LoaderThread::Finish());
            runtime->Step();
        };
        {
            const auto container = New<Container>();
            container->BindInstance<IPlayerIdProvider>(New<SignedInPlayer>());
            const auto prefs = container->Instantiate<AccountPrefs>();
            prefs->SetPlayerInt("level", ++level);
            {
                const Files::SimulatedFullDisk fullDisk;
                prefs->SaveIfDirty();
                awaitTheLoader();
            }
            prefs->SaveIfDirty();
            awaitTheLoader();
            container->Dispose();
        }
        Preferences::StopSaving();
        runtime.emplace();

        EXPECT_EQ(Preferences::GetInt("P:level", -1), level) << "in order " << static_cast<int>(order);
    }
}

}  // namespace
}  // namespace Tessark
