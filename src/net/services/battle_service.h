/*
 * Declares the battle client, whose private hooks override those of ABattleService and are thus
 * reached through the base class. They take a successful reply and a flag that says whether it
 * came from the cache, and they pass changes on as actions instead of keeping them, as the class
 * has no fields of its own. Whether the flag matters differs from hook to hook, so check the body
 * before relying on it. A static helper serves callers that build an end request and needs no
 * instance.
 */
#pragma once

#include "net/stubs/battle_service_stub.h"

namespace Serverproto {

/// Starts and ends battles of every mode. Its hooks apply what a reply grants or changes; the battle's set-up
/// is left to the caller.
class BattleService final : public ABattleService {
public:
    /// Appends what one player's activity trackers counted to the `activity_results` of an end request.
    static void GetBattleActivityResults(google::protobuf::RepeatedPtrField<BattleActivityResult>* appendList,
                                         uint8_t playerBattleId,
                                         const BattleLib_UpdateResult::BattleEnded& battleEndData);

private:
    // Ignores the cache flag: a cached reply announces a start and passes its delta on like a
    // fresh one.
    void PveBattleStartServiceSuccess(const Message<PveBattleStartResponse>& response,
                                      bool isCachedResponse) override;
    void PveBattleEndServiceSuccess(const Message<PveBattleEndResponse>& response,
                                    bool isCachedResponse) override;
    // Applies the delta first and then the new PvP score, if the reply has one.
    void MultiplayerBattleResultServiceSuccess(const Message<MultiplayerBattleResultResponse>& response,
                                               bool isCachedResponse) override;
    void InstantBattleServiceSuccess(const Message<InstantBattleResponse>& response,
                                     bool isCachedResponse) override;
    void EventBattleStartServiceSuccess(const Message<EventBattleStartResponse>& response,
                                        bool isCachedResponse) override;
    void EventBattleEndServiceSuccess(const Message<EventBattleEndResponse>& response,
                                      bool isCachedResponse) override;
    // Handles its reply exactly as EventBattleEndServiceSuccess does: the delta, then the event's
    // status if present.
    void InstantBattleEventServiceSuccess(const Message<InstantBattleEventResponse>& response,
                                          bool isCachedResponse) override;
    // Covers several events with one reply, hence a list of statuses where the single-event hooks
    // pass one to UpdateEventStatus.
    void InstantBattleAllDailyEventsServiceSuccess(
        const Message<InstantBattleAllDailyEventsResponse>& response, bool isCachedResponse) override;
    // Reads nothing from the reply; that the call succeeded is enough to announce the start.
    void TowerBattleStartServiceSuccess(const Message<TowerBattleStartResponse>& response,
                                        bool isCachedResponse) override;
    void TowerBattleEndServiceSuccess(const Message<TowerBattleEndResponse>& response,
                                      bool isCachedResponse) override;
    void TowerAutoWinServiceSuccess(const Message<TowerAutoWinResponse>& response,
                                    bool isCachedResponse) override;
    void ClubDungeonBattleEndServiceSuccess(const Message<ClubDungeonBattleEndResponse>& response,
                                            bool isCachedResponse) override;
    // Does nothing for a cached reply. The limited-time arena, club expedition and social PvP
    // hooks below follow the same rule.
    void KothBattleResultServiceSuccess(const Message<KothBattleResultResponse>& response,
                                        bool isCachedResponse) override;
    void ClubWarBattleResultServiceSuccess(const Message<ClubWarBattleResultResponse>& response,
                                           bool isCachedResponse) override;
    // Passes the delta on as a battle start but sends no DBattleStartedAction, and so does
    // RaidBattleStartServiceSuccess.
    void TowerEventBattleStartServiceSuccess(const Message<TowerEventBattleStartResponse>& response,
                                             bool isCachedResponse) override;
    void TowerEventBattleEndServiceSuccess(const Message<TowerEventBattleEndResponse>& response,
                                           bool isCachedResponse) override;
    void InstantBattleTowerEventServiceSuccess(const Message<InstantBattleTowerEventResponse>& response,
                                               bool isCachedResponse) override;
    void RaidBattleStartServiceSuccess(const Message<RaidBattleStartResponse>& response,
                                       bool isCachedResponse) override;
    // The flag governs the raid and milestone statuses here, which go out ahead of the delta.
    void RaidBattleEndServiceSuccess(const Message<RaidBattleEndResponse>& response,
                                     bool isCachedResponse) override;
    // Publishes the raid status of a fresh reply, if there is one, through the same action as the
    // end of a raid battle.
    void RaidBattleQuitServiceSuccess(const Message<RaidBattleQuitResponse>& response,
                                      bool isCachedResponse) override;
    void LimitedTimeArenaBattleResultServiceSuccess(
        const Message<LimitedTimeArenaBattleResultResponse>& response, bool isCachedResponse) override;
    void ClubExpeditionBattleStartServiceSuccess(const Message<ClubExpeditionBattleStartResponse>& response,
                                                 bool isCachedResponse) override;
    void ClubExpeditionBattleEndServiceSuccess(const Message<ClubExpeditionBattleEndResponse>& response,
                                               bool isCachedResponse) override;
    void SocialPvpMatchServiceSuccess(const Message<SocialPvpMatchResponse>& response,
                                      bool isCachedResponse) override;

    // Shared by the start hooks of PvE, event, tower event and raid battles. A new start hook
    // should call it rather than HandleInventoryDelta if listeners are to see the BattleStart
    // type.
    void HandleBattleStartDelta(const InventoryDelta& delta);
};

}  // namespace Serverproto
