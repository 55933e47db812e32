/*
 * Checks how messages that the server pushes along with a reply turn into actions on the
 * dispatcher. A test packs typed payloads into a response envelope, hands it to a new
 * GameServiceManager, and reads what a listener on the dispatcher heard, in order. The first test
 * walks through the kinds one by one with a log as the listener; the second uses a listener that
 * throws, to show how far one failure reaches. Both take the player's model off the dispatcher
 * first, so that these bare payloads do not act on it.
 */
#include "app/kit/system_message_util.h"
#include "app/model/account_actions.h"
#include "events/model/event_actions.h"
#include "framework/states/game_state_actions.h"
#include "home/model/home_actions.h"
#include "net/game_service_manager.h"
#include "pve/campaign/model/campaign_actions.h"
#include "social/chat/model/chat_actions.h"
#include "social/club/model/club_actions.h"
#include "social/pvp/model/social_pvp_actions.h"
#include "store/model/store_actions.h"
#include "support/action_log.h"
#include "support/player_fixture.h"

namespace Taviolo {
namespace {

using namespace serverproto;

using PushLog = ActionLog<
    DPlayerActivityDynamicMessageAction, DCampaignProgressUpdatedAction, DExpireRpcCacheAction,
    DPlayerCollectionPowerDynamicMessageAction, DShowVipProfileBgDynamicMessage,
    DLockableFeatureUpdatedDynamicMessage, DDisabledFeatureUpdatedDynamicMessage, DEventProgressUpdatedAction,
    DEventStatusUpdatedAction, DAgeGateStatusAction, DContextualMessageUnlockedAction,
    DContextualMessageAutoCompletedAction, DContextualMessageDynamicMessagesProcessed,
    DChatDynamicMessageAction, DChatDeleteMessageAction, DSpecialOfferDynamicMessageAction,
    DAvailableStoreItemIdsUpdatedAction, DAvailableDailyRewardIdsUpdatedAction, DPlayerVipStatusUpdatedAction,
    DServerInMaintenanceModeAction, DAccountLinkCodeEnteredDynamicMessageAction,
    DAccountLinkCodeVerifiedDynamicMessageAction, DFatalAction, DClubMemberRoleChangedDynamicMessageAction,
    DSocialPvpInviteStatusUpdatedDynamicMessageAction, DSocialPvpSquadUpdateDynamicMessage,
    DSocialPvpPlayerIsOnline, DSystemMessageAction<BattleInviteMsg>>;

class PushedMessages : public PlayerFixture {
protected:
    // Goes from protobuf's text format to a Payload and on to its serialized bytes, which is the
    // form that the payload field of a pushed message carries. The type must be the one that
    // belongs to the message's kind, since the bytes themselves do not name it.
    template <class Payload>
    static std::string Bytes(const std::string& text) {
        return FromText<Payload>(text)->SerializeAsString();
    }
};

TEST_F(PushedMessages, EachKindBecomesItsActions) {
    // In the order of the kinds, from 1.
    const std::pair<std::string, std::string> cases[] = {
        {"", "DPlayerActivityDynamicMessageAction"},
        {"", "DCampaignProgressUpdatedAction"},
        {Bytes<ExpireRpcCacheMessage>("rpc_name: 'store'"), "DExpireRpcCacheAction"},
        {"", "DPlayerCollectionPowerDynamicMessageAction"},
        {"", "DShowVipProfileBgDynamicMessage"},
        {Bytes<LockableFeatureUpdated>("updated_features [{}, {}]"),
         "DLockableFeatureUpdatedDynamicMessage DLockableFeatureUpdatedDynamicMessage"},
        {Bytes<DisabledFeatureUpdated>("updated_features {}"), "DDisabledFeatureUpdatedDynamicMessage"},
        {Bytes<EventUnlocked>("status {} progress {star_count: 2}"),
         "DEventProgressUpdatedAction DEventStatusUpdatedAction"},
        {"", "DAgeGateStatusAction"},
        {Bytes<ContextualMessageUnlockedMessage>(
             "unlocked_message_group_ids: 1 auto_completed_existing_message_group_ids: 2"),
         "DContextualMessageUnlockedAction DContextualMessageAutoCompletedAction "
         "DContextualMessageDynamicMessagesProcessed"},
        {"", "DChatDynamicMessageAction"},
        {"", "DChatDeleteMessageAction"},
        {"",
         "DSpecialOfferDynamicMessageAction DAvailableStoreItemIdsUpdatedAction "
         "DAvailableDailyRewardIdsUpdatedAction"},
        {"", "DPlayerVipStatusUpdatedAction"},
        {"", "DServerInMaintenanceModeAction"},
        {"", "DAccountLinkCodeEnteredDynamicMessageAction"},
        {"", "DAccountLinkCodeVerifiedDynamicMessageAction"},
        {Bytes<PlayerBannedDynamicMessage>("ban_type: 1"), "DFatalAction"},
        {"", "DClubMemberRoleChangedDynamicMessageAction"},
        {"", "DSocialPvpInviteStatusUpdatedDynamicMessageAction"},
        {"", "DSocialPvpSquadUpdateDynamicMessage"},
        {"", "DSocialPvpPlayerIsOnline"},
        // An empty invitation, in base64, is the empty text.
        {Bytes<SystemMessageDynamicMessage>("message_type: 'serverproto.battleinvitemsg'"),
         "DSystemMessageAction<BattleInviteMsg>"},
    };
    // DynamicMessageType_MAX is the highest kind in the generated enum. As the rows stand for
    // kinds 1, 2, 3 and so on, equal numbers mean that no kind is left out: a kind added at the
    // end without a row stops the test here.
    ASSERT_EQ(std::size(cases), DynamicMessageType_MAX);
    _container->Bind<SystemMessageUtil>();
    const auto log = New<PushLog>();
    _dispatch->Unregister(_playerDC.Get());
    _dispatch->Register(log.Get());

    // The kind is raised before it is used, so the first row is kind 1. A row's place is thus its
    // kind, and a row put in the wrong place would send its payload under another type.
    int kind = 0;
    for (const auto& [payload, actions] : cases) {
        ResponseEnvelope envelope;
        DynamicMessage* message = envelope.add_dynamic_messages();
        message->set_type(static_cast<DynamicMessageType>(++kind));
        message->set_payload(payload);
        // The log is emptied and the manager made anew for each row, so that a row sees its own
        // actions alone.
        log->Clear();
        New<GameServiceManager>()->ProcessDynamicMessages(envelope);
        // Names joins the actions with spaces in the order of dispatch, so the comparison also
        // fixes order and repeats: two updated features give the same name twice.
        // DFinishedProcessingDynamicMessages is not among the types of PushLog and so does not
        // appear in the rows.
        EXPECT_EQ(log->Names(), actions) << DynamicMessageType_Name(message->type());
    }
}

/// Hears the lockable features' updates and the activities, and stumbles on the second feature.
class StumblingHandler final
    : public Object,
      public Handles<DLockableFeatureUpdatedDynamicMessage, DPlayerActivityDynamicMessageAction,
                     DFinishedProcessingDynamicMessages> {
public:
    // The feature is noted before the throw, so "feature 2" shows among what was heard although
    // its handling failed.
    void HandleDispatchAction(DLockableFeatureUpdatedDynamicMessage action) override {
        Heard.push_back("feature " + std::to_string(action.FeatureIndex));
        if (action.FeatureIndex == 2) {
            throw std::runtime_error("a handler that stumbles");
        }
    }
    void HandleDispatchAction(DPlayerActivityDynamicMessageAction) override { Heard.push_back("activity"); }
    // Noted so that the test can tell that processing came to its end in spite of the throw.
    void HandleDispatchAction(DFinishedProcessingDynamicMessages) override { Heard.push_back("end"); }

    std::vector<std::string> Heard;
};

TEST_F(PushedMessages, AHandlerThatStumblesEndsOnlyItsOwnRecord) {
    const auto handler = New<StumblingHandler>();
    _dispatch->Unregister(_playerDC.Get());
    _dispatch->Register(handler.Get());
    ResponseEnvelope envelope;
    const auto add = [&](DynamicMessageType type, const std::string& payload) {
        DynamicMessage* message = envelope.add_dynamic_messages();
        message->set_type(type);
        message->set_payload(payload);
    };
    // The three features travel in one message and the activity in the next one of the same
    // envelope. The throw at feature 2 costs feature 3, which shares its message, while the
    // activity and the closing action still arrive.
    add(LOCKABLE_FEATURE_UPDATED_DYNAMIC_MESSAGE,
        Bytes<LockableFeatureUpdated>(
            "updated_features [{feature_index: 1}, {feature_index: 2}, {feature_index: 3}]"));
    add(PLAYER_ACTIVITY_DYNAMIC_MESSAGE, "");
    New<GameServiceManager>()->ProcessDynamicMessages(envelope);
    EXPECT_THAT(handler->Heard, testing::ElementsAre("feature 1", "feature 2", "activity", "end"));
    // The exception does not reach the caller: its text is found once among the logged errors.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("a handler that stumbles")));
}

}  // namespace
}  // namespace Taviolo
