#include "social/inbox/model/inbox_service.h"

#include "sdk/kelvo_sdk_actions.h"
#include "support/social_fixture.h"

namespace Taviolo {
namespace {

class InboxServiceTest : public SocialFixture {
protected:
    Ref<InboxService> _inbox = _container->Resolve<InboxService>();
};

TEST_F(InboxServiceTest, AClaimIsLoggedAndGrantedBeforeItIsReported) {
    const auto log = Listen<DKelvoSdkLogInventoryDeltaAction, DInventoryDeltaAction, DInboxMessageResponse>();
    _inbox->ClaimAttachments("m1", 12);
    Reply<Serverproto::InboxMarkAsClaimedResponse>("inventory_delta {items {id: 1 count: 5}}");
    EXPECT_TRUE(
        (log->IsSequence<DKelvoSdkLogInventoryDeltaAction, DInventoryDeltaAction, DInboxMessageResponse>()));
    EXPECT_EQ(_playerDC->GetItemCount(Sample::GOLD), 5);
}

TEST_F(InboxServiceTest, AFailedFetchReportsTheLastMessages) {
    const auto fetches = Count<DInboxFetchResponse>();
    _inbox->FetchInboxMessages();
    Reply<Serverproto::InboxMessagesResponse>("messages {id: 'm1'}");
    _inbox->FetchInboxMessages();
    _server->Fail();
    EXPECT_FALSE(fetches->Last.Success);
    EXPECT_EQ(fetches->Last.Messages.size(), 1u);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(InboxServiceTest, AnUnreadCountPast32BitsIsReportedAsTheMostItHolds) {
    const auto reports = Count<DUnreadMessagesResponse>();
    const std::pair<const char*, uint32_t> cases[] = {
        {"count: 0", 0},
        {"count: 7", 7},
        {"count: 4294967295", UINT32_MAX},
        // Cut to 32 bits these read as none, or as one, and the inbox lost its badge.
        {"count: 4294967296", UINT32_MAX},
        {"count: 4294967297", UINT32_MAX},
        {"count: 18446744073709551615", UINT32_MAX}};
    for (const auto& [reply, count] : cases) {
        _inbox->FetchUnreadMessageCount();
        Reply<Serverproto::InboxUnreadCountResponse>(reply);
        EXPECT_EQ(reports->Last.Count, count) << reply;
    }
}

}  // namespace
}  // namespace Taviolo
