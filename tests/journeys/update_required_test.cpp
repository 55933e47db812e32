// The server stops taking this version of the client while the player plays: the next call it refuses so,
// whatever asked for it, brings the update that the start asks for, over whatever stands.
#include <algorithm>

#include "app/kit/dialogs/system_dialog_manager.h"
#include "proto/serverproto.h"
#include "social/inbox/model/inbox_service.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using Dialogs = SystemDialogManager;
using testing::SizeIs;

class UpdateRequired : public Journey {
protected:
    size_t CallCount(const char* rpc) { return std::ranges::count(Server().Calls(), rpc); }
};

TEST_F(UpdateRequired, ACallRefusedForTheVersionInPlayAsksForTheUpdateOnceOverTheScreen) {
    SetLevel(10);
    StartAtHome();
    const size_t callsBefore = Server().CallCount();
    Server().Inject("get_inbox_messages", Fault::Fail(Serverproto::InvalidClientVersion), Fault::ALWAYS);
    AllowErrors();
    Tap("HomeView.InboxButton");
    WaitUntil([this] { return Get<Dialogs>()->IsShowing(Dialogs::UPDATE_REQUIRED_DIALOG_ID); },
              "the update asked for");
    Settle();
    EXPECT_THAT(Server().Calls(), testing::Contains("get_inbox_messages"));
    EXPECT_GT(Server().CallCount(), callsBefore);
    EXPECT_THAT(Texts("SystemDialogView"),
                testing::Contains(Localize("CLIENT_UPDATE_REQUIRED_TEXT")).Times(1))
        << DescribeScreen();

    // Another call refused so, as one that the game makes by itself, asks nothing more.
    const size_t fetchesBefore = CallCount("get_inbox_messages");
    Get<InboxService>()->FetchInboxMessages();
    Settle();
    EXPECT_EQ(CallCount("get_inbox_messages"), fetchesBefore + 1);
    EXPECT_THAT(Texts("SystemDialogView"),
                testing::Contains(Localize("CLIENT_UPDATE_REQUIRED_TEXT")).Times(1))
        << DescribeScreen();
    PhotographAtEveryShape("update_required_in_play");

    // The back key leaves it; its button takes the player to the store's page, and it stays.
    PressBack();
    EXPECT_TRUE(Get<Dialogs>()->IsShowing(Dialogs::UPDATE_REQUIRED_DIALOG_ID));
    Tap("SystemDialogView.ButtonOne");
    EXPECT_THAT(Phone().Browser.OpenedUrls, SizeIs(1));
    EXPECT_TRUE(Get<Dialogs>()->IsShowing(Dialogs::UPDATE_REQUIRED_DIALOG_ID));
}

}  // namespace
}  // namespace Taviolo
