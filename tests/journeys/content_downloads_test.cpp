// The content that a launch or an update downloads, each file failing once in each way that a network
// or a server fails: refused, garbled, empty, dropped, cut part way, held part way and unanswered. Each
// must end at home, after at most a few dialogs whose button tries again, with every kind of content
// loaded, its texts on the screen, and what the device kept serving the next start.

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/services/splash_screen.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/core/files.h"
#include "framework/assets/asset_downloader.h"
#include "framework/assets/asset_manager.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_machine.h"
#include "gamedata/gamedata_manager.h"
#include "support/journey.h"

namespace Taviolo {

class HomeGameState;
class TutorialBattleGameState;

namespace {

using Dialogs = SystemDialogManager;

/// Bytes that arrive before a cut or a stall: the start of the file, never all of it.
constexpr size_t ARRIVED_BYTES = 64;
/// Dialogs that a launch may ask through before home.
constexpr int MAX_RETRIES = 3;

struct Case {
    std::string Name;
    /// The file, by its name on the content server.
    std::string File;
    Fault How;
};

void PrintTo(const Case& played, std::ostream* out) {
    *out << played.Name;
}

std::vector<Case> Cases() {
    const std::vector<std::pair<std::string, std::string>> files{{"GameData", "gamedata-static.bin"},
                                                                 {"Texts", "Loc_English.txt"},
                                                                 {"BundleList", "metadata"},
                                                                 {"BundleManifest", "manifest"}};
    const std::vector<std::pair<std::string, Fault>> ways{
        {"Refused", Fault::Fail(500)},
        {"Garbled", Fault::Garble()},
        {"Empty", Fault::Empty()},
        {"Dropped", Fault::Drop()},
        {"Cut", Fault::Cut(ARRIVED_BYTES, TimeSpan::FromSeconds(1))},
        {"Held", Fault::Hold(ARRIVED_BYTES, TimeSpan::FromSeconds(10))},
        {"Unanswered", Fault::TimeOut()},
    };
    std::vector<Case> cases;
    for (const auto& [fileName, file] : files) {
        for (const auto& [wayName, way] : ways) {
            cases.push_back({fileName + "_" + wayName, file, way});
        }
    }
    return cases;
}

/// A start with the content server's answers as it published them.
class PublishedContent : public Journey {
protected:
    /// The versions of the game data, the texts and the bundles that the client holds.
    std::vector<std::string> Versions() {
        return {Get<GamedataManager>()->LoadedVersion(), Get<LocalizationManager>()->LoadedVersion(),
                Get<AssetManager>()->DownloadedManifestVersion()};
    }
};

class ContentDownloads : public PublishedContent, public testing::WithParamInterface<Case> {
protected:
    /// Home, or the dialog that a failed load asks with, whichever comes first.
    bool ReachHomeOrDialog() {
        WaitUntil([this] { return IsHome() || IsShowing("SystemDialogView.ButtonOne"); }, "home or a dialog");
        return IsHome();
    }

    bool IsHome() { return static_cast<bool>(View("HomeView")) && !Get<Dialogs>()->IsAnyDialogShowing(); }

    /// Taps each dialog's button until home stands.
    void RetryToHome() {
        int retries = 0;
        while (!ReachHomeOrDialog()) {
            ASSERT_LT(retries++, MAX_RETRIES) << "the dialogs keep coming: " << DescribeScreen();
            Tap("SystemDialogView.ButtonOne");
        }
        WaitForHome();
    }

    void WaitOutAnUnansweredDownload(const Fault& fault) {
        if (fault.What == Fault::Kind::TimeOut) {
            // The transfer waits that long for a byte before it gives the download up.
            Wait(Fault::STALL_S);
        }
    }

    /// The content of every kind loaded, with its texts.
    void ExpectWholeContent() {
        EXPECT_THAT(Versions(), testing::Each(testing::Not(testing::IsEmpty())));
        EXPECT_FALSE(Get<LocalizationManager>()->Localize("HOME_PLAYER_LEVEL").empty());
        EXPECT_THAT(Exceptions(), testing::IsEmpty());
    }
};

/// A new player's first start, which downloads the tutorial's bundles.
class FirstStartDownloads : public Journey {
protected:
    static constexpr const char* TUTORIAL_BUNDLE = "icons_units";
    /// A bundle download is repeated twice when it brings no bundle.
    static constexpr int ATTEMPTS_OF_A_DOWNLOAD = 3;

    int Fetches() {
        return static_cast<int>(std::ranges::count(Server().Downloads(), std::string(TUTORIAL_BUNDLE)));
    }
};

TEST_P(ContentDownloads, ALaunchWhoseContentFailsOnceReachesHome) {
    const Case& played = GetParam();
    AllowErrors();
    BecomeReturningPlayer();
    Server().Inject(played.File, played.How);
    Launch();
    WaitOutAnUnansweredDownload(played.How);
    RetryToHome();
    ExpectWholeContent();
    const std::vector<std::string> loaded = Versions();

    // What the device kept of it serves the next start as it is.
    Restart();
    ExpectWholeContent();
    EXPECT_EQ(Versions(), loaded);
}

TEST_P(ContentDownloads, AnUpdateWhoseContentFailsOnceLeavesThePlayerAtHome) {
    const Case& played = GetParam();
    StartAtHome();
    const std::vector<std::string> old = Versions();
    AllowErrors();
    Server().Republish();
    Server().Inject(played.File, played.How);
    Get<GameStateMachine>()->ForceContentFetchNextTransition();
    Get<GameStateMachine>()->EnterState<HomeGameState>();
    WaitOutAnUnansweredDownload(played.How);
    RetryToHome();
    ExpectWholeContent();
    const std::vector<std::string> loaded = Versions();
    for (size_t kind = 0; kind < loaded.size(); ++kind) {
        EXPECT_NE(loaded[kind], old[kind]) << "the update of content of kind " << kind;
    }
    Restart();
    EXPECT_EQ(Versions(), loaded);
}

// A bundle that the tutorial needs, refused by the content server on a new player's first start: the start
// asks for it again only after pauses, and goes on to the tutorial's battle once the server serves it again.
// Signed in to a games account, and as a guest, whose question the start asks while the refusals come.
/// Signed in to a games account, or not.
class TutorialDownloads : public FirstStartDownloads, public testing::WithParamInterface<bool> {};

/// As a guest, whose question the start asks first.
class GuestsTutorialDownloads : public FirstStartDownloads {};

TEST_P(TutorialDownloads, ARefusedTutorialBundleIsAskedForAgainAfterPauses) {
    const bool hasGamesAccount = GetParam();
    ExpectError("Error code: 404");
    ExpectError("Failed to load bundle at");
    Phone().SignIn.AccountId = hasGamesAccount ? "games-7" : "";
    Server().Inject(TUTORIAL_BUNDLE, Fault::Fail(404), Fault::ALWAYS);
    Launch();
    if (!hasGamesAccount) {
        TapText("Play as guest");
    }
    WaitUntil([this] { return Fetches() >= ATTEMPTS_OF_A_DOWNLOAD; }, "the first refusal");
    const int before = Fetches();
    Wait(10);
    EXPECT_LE(Fetches() - before, 6 * ATTEMPTS_OF_A_DOWNLOAD) << "ten seconds of refusals, one in two";

    Server().ClearFaults();
    WaitForText("Tap to continue");
    EXPECT_FALSE(Get<IAssetDownloader>()->NeedsToDownloadTutorialAssets());
    Tap("TitleView.TapToContinueButton");
    WaitForState<TutorialBattleGameState>();
}

// A tutorial bundle that arrives unusable, on a guest's first start: its failure is told of after the
// sign-in's question too, the start asks again only after pauses, and the dialog's retry goes on once the
// bundle is whole.
TEST_F(GuestsTutorialDownloads, AnUnusableTutorialBundleIsToldOfAfterTheSignInsQuestion) {
    ExpectError("Failed to download bundle at");
    ExpectError("Failed to either Download bundle OR Diskfull");
    ExpectError("Error code: 1005");
    ExpectError("Failed to load bundle at");
    Server().Inject(TUTORIAL_BUNDLE, Fault::Garble(), Fault::ALWAYS);
    Launch();
    TapText("Play as guest");
    WaitUntil([this] { return IsShowing("SystemDialogView.ButtonOne"); }, "the failed download's dialog");
    EXPECT_THAT(Texts("SystemDialogView"),
                testing::Contains(Localize("SYSTEM_ERROR_ASSET_BUNDLE_FAIL_DIALOG")));
    const int before = Fetches();
    Wait(10);
    EXPECT_LE(Fetches() - before, 6 * ATTEMPTS_OF_A_DOWNLOAD) << "ten seconds of failures, one in two";

    Server().ClearFaults();
    Tap("SystemDialogView.ButtonOne");
    WaitForText("Tap to continue");
    Tap("TitleView.TapToContinueButton");
    WaitForState<TutorialBattleGameState>();
}

/// A manifest of the content server's that names one bundle more, one whose name no file system could keep.
void NameABundleTooLongToKeep(std::map<std::string, std::string, std::less<>>& files) {
    std::string& json = files.at(std::string(Engine::BundleManifest::FILE_NAME));
    const Ref<Engine::BundleManifest> manifest = Engine::BundleManifest::FromJson(json);
    const std::string some = manifest->AllBundles().front();
    manifest->Add(std::string(Files::MAX_NAME_BYTES, 'n'), manifest->HashOf(some), {});
    json = manifest->ToJson();
}

/// Changes each answer to "meta" as `change` does.
Sandbox::Server::AnswerChange ChangingTheVersions(
    std::function<void(Serverproto::MetadataResponse&)> change) {
    return [change = std::move(change)](const std::string& rpcName, Sandbox::ProtoMessage& answer) {
        auto* metadata = dynamic_cast<Serverproto::MetadataResponse*>(&answer);
        if (rpcName != "meta" || metadata == nullptr) {
            return false;
        }
        change(*metadata);
        return true;
    };
}

// A name from the content server that is too long for any file system to keep a file or a folder by it, a
// bundle's in the manifest or a version of the texts or of the game data, is a bad answer of the server's:
// the start tells of content that could not be loaded, never of a network that failed, and its button reaches
// home once the server publishes content that can be kept.
TEST_F(PublishedContent, ANameTooLongToKeepIsToldAsABadAnswer) {
    const std::string tooLong(Files::MAX_NAME_BYTES + 1, 'v');
    struct Answer {
        const char* Name;
        std::function<void()> Publish;
        std::function<void()> PublishAgain;
    };
    const Answer answers[] = {
        {"a bundle named in the manifest",
         [this] { Server().RewriteBundle("manifest", NameABundleTooLongToKeep); },
         [this] { Server().RewriteBundle("manifest", nullptr); }},
        {"the texts' version",
         [&] {
             Server().ChangeAnswers(ChangingTheVersions(
                 [&](Serverproto::MetadataResponse& meta) { meta.set_loc_version(tooLong); }));
         },
         [this] { Server().ChangeAnswers(nullptr); }},
        {"the game data's version",
         [&] {
             Server().ChangeAnswers(ChangingTheVersions(
                 [&](Serverproto::MetadataResponse& meta) { meta.set_gamedata_version(tooLong); }));
         },
         [this] { Server().ChangeAnswers(nullptr); }},
    };
    AllowErrors();
    ExpectError("The manifest names a bundle too long to keep");
    BecomeReturningPlayer();
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.Name);
        answer.Publish();
        Launch();
        WaitUntil([this] { return IsShowing("SystemDialogView.ButtonOne"); },
                  "the dialog of the refused answer");
        EXPECT_TRUE(Get<Dialogs>()->IsShowing(Dialogs::ASSET_BUNDLE_FAIL_DIALOG_ID));
        EXPECT_THAT(Texts("SystemDialogView"),
                    testing::Contains(Localize("SYSTEM_ERROR_ASSET_BUNDLE_FAIL_DIALOG")));
        EXPECT_THAT(Texts("SystemDialogView"),
                    testing::Not(testing::Contains(Localize("CONNECTION_FAILURE_DIALOG_TEXT"))));
        if (&answer == &answers[0]) {
            WaitUntil([] { return !SplashScreen::Instance(); }, "the end of the splash");
            PhotographAtEveryShape("RefusedManifest");
        }
        answer.PublishAgain();
        Tap("SystemDialogView.ButtonOne");
        WaitForHome();
        EXPECT_THAT(Versions(), testing::Each(testing::Not(testing::IsEmpty())));
        Quit();
    }
}

INSTANTIATE_TEST_SUITE_P(FirstStart, TutorialDownloads, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "SignedIn" : "AsAGuest";
                         });

INSTANTIATE_TEST_SUITE_P(Launch, ContentDownloads, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.Name; });

}  // namespace
}  // namespace Taviolo
