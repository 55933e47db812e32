/*
 * Sends the game's analytics events, adding the player's state to most of them. Actions from other
 * features become events through LogProgress or LogItemDelta, both of which end in LogEvent; it
 * adds the player's data and hands over to Send, which passes the event to the plug-in and the
 * telemetry log. Snapshots go straight to Send with data built for them alone. Inventory changes
 * also reach app tracking, marketing and the leaderboard controller.
 */
#include "sdk/revenue/sdk_analytics.h"

#include "app/model/telemetry_info.h"
#include "app/services/telemetry_translator.h"
#include "framework/prefs/account_prefs.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "player/model/player_prefs_keys.h"
#include "proto/enumerator_names.h"
#include "sdk/hub/kelvo_sdk.h"
#include "sdk/revenue/analytics_data.h"
#include "sdk/revenue/sdk_marketing.h"
#include "social/club/model/club_domain_controller.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"

namespace Taviolo {
namespace {

using Plosk::Revenue::KelvoSDK;

void Send(const DKelvoSdkLogEventAction& event) {
    const Plosk::JsonMap data = ToJsonMap(event.Data);
    KelvoSDK::Instance().ZarvoAnalytics->LogEvent(event.Name, event.St1, event.St2, event.St3, event.Val,
                                                  event.ReferenceId, data);
    // The level is tested first because the arguments are evaluated before the call: DataToString
    // would otherwise build its text for every event, logged or not.
    if (Log::GetLogLevel(LogCategory::Telemetry) == LogLevel::Info) {
        Log::Info(LogCategory::Telemetry,
                  "[Event] name:{0}, st1:{1}, st2:{2}, st3:{3}, val:{4}, refId:{5}, data:{6}", event.Name,
                  event.St1, event.St2, event.St3, event.Val, event.ReferenceId, DataToString(data));
    }
}

Gamedata::TableList<Gamedata::UnitSkin> SkinsOf(const Message<Serverproto::Unit>& unit) {
    // A null unit or one without a definition gives an empty list, so callers may dereference the
    // unit inside their loop over the skins.
    return List(OrEmpty(unit ? Serverproto::Definition(*unit) : nullptr).Skins());
}

/// The units or the spells of a snapshot.
struct CardSnapshots {
    template <class Card>
    void Add(uint64_t definitionId, const Message<Card>& card, int64_t shards) {
        if (card) {
            // emplace_back returns the stored record, so the shards are added in place beside the
            // card's own telemetry data. A missing card has no such data and is described by id
            // and shards alone.
            Owned.emplace_back(Serverproto::ToTelemetryData(*card))["shards"] = shards;
        } else {
            Missing.push_back({{"ITEM", definitionId}, {"SHARDS", shards}});
        }
    }

    std::vector<AnalyticsData> Owned;
    std::vector<AnalyticsData> Missing;
};

}  // namespace

void SdkAnalytics::HandleDispatchAction(DKelvoSdkLogEventAction action) {
    LogEvent(std::move(action));
}

void SdkAnalytics::LogEvent(DKelvoSdkLogEventAction event) {
    // AddPlayerData dereferences the player, so an event logged before there is one goes out with
    // its own data only.
    if (_playerDc->Player()) {
        AddPlayerData(event.Data);
    }
    Send(event);
}

void SdkAnalytics::AddPlayerData(AnalyticsData& data) {
    // Read once, so that the event and the marketing attribute below carry the same balance.
    const int64_t softCurrency = _playerDc->GetItemCount(_gamedataDc->CurrencyIds().Grind());
    // Assignment by key replaces an entry of the same name that the event brought along, here and
    // for the keys that follow.
    data["SC_BAL"] = softCurrency;
    data["HC_BAL"] = _playerDc->GetItemCount(_gamedataDc->CurrencyIds().Premium());
    data["LAST_BATTLE_PLAYED"] = _accountPrefs->GetPlayerString(PlayerPrefsKeys::LAST_PVE_BATTLE_ID);
    // Goes as text here, whereas BuildPlayerSnapshot sends the level unconverted under another
    // key.
    data["PLAYER_LEVEL"] = std::to_string(_playerDc->Player()->level());
    data["SPENDER_FLAG"] = _playerDc->Player()->is_spender();
    data["VIP_FLAG"] = _playerDc->IsVip();
    data["FRIENDS_COUNT"] = _playerDc->GetFriendsCount();
    if (_playerDc->IsVip()) {
        data["VIP_END"] = ToInvariantText(_playerDc->GetVipExpireTimestamp(), "MM/dd/yyyy");
    }
    data["KOTH_ID"] = _accountPrefs->GetPlayerString(PlayerPrefsKeys::LAST_KOTH_SHARD);
    _marketing->SetUserAttribute("SC_BAL", softCurrency);
}

void SdkAnalytics::HandleDispatchAction(DKelvoSdkLogInventoryDeltaAction action) {
    LogInventoryDelta(action.Name, action.St3, action.ReferenceId, action.Delta, action.Data);
    // Gets the whole delta, including the milestone points items that LogInventoryDelta leaves
    // out.
    _leaderboardDC->SendAnalytics(New<TelemetryInfo>(action.ReferenceId, action.St3, action.Name),
                                  action.Delta);
}

void SdkAnalytics::LogInventoryDelta(const std::string& name, const std::string& st3, int64_t referenceId,
                                     const Message<Serverproto::InventoryDelta>& delta,
                                     const AnalyticsData& baseData) {
    if (!delta) {
        return;
    }
    for (const Serverproto::InventoryItem& item : delta->items()) {
        // Milestone points items get no economy event here; the leaderboard controller is given
        // them separately.
        if (!_leaderboardDC->IsItemLeaderboardChallengeMilestonePointsItem(item.id())) {
            // One event per item, all under the same reference id, so that the items of one change
            // can be matched up.
            LogItemDelta({referenceId, name, st3, delta, baseData}, item.id(), item.count());
        }
    }
}

void SdkAnalytics::LogItemDelta(const DKelvoSdkLogInventoryDeltaAction& action, uint64_t itemId,
                                int64_t count) {
    // The lowest int64_t has no positive counterpart, so std::abs would overflow on it; the limit
    // turns it into -INT64_MAX first. A count of -250 gives 250.
    const int64_t amount = std::abs(std::max(count, -INT64_MAX));
    Plosk::JsonMap currency{{"virtual_currency_name", _telemetryTranslator->TelemetryItemName(itemId)},
                            {"value", amount}};
    // Only spending names what the currency went on. A count of 0 falls on the earning side, here
    // and in the event name below.
    if (count < 0) {
        currency.emplace_back("item_name", action.St3);
    }
    KelvoSDK::Instance().ZarvoAppTracking->LogEvent(
        count < 0 ? "spend_virtual_currency" : "earn_virtual_currency", currency);

    const std::string st2 = _telemetryTranslator->TelemetryInventoryItemEvent(itemId, count);
    // A copy for each item, since the same base data serves all items of the delta.
    AnalyticsData data = action.Data;
    data["ITEM"] = itemId;
    data["ITEM_CATEGORY"] = _telemetryTranslator->TelemetryItemCategory(itemId);
    // The prefix of the translated event name decides which balance goes along; an item with any
    // other prefix is sent without one.
    if (st2.starts_with("TP")) {
        data["TP_BAL"] = _playerDc->GetItemCount(itemId);
        _marketing->SetUserAttribute("TP_BAL", _playerDc->GetItemCount(itemId));
    } else if (st2.starts_with("TC") || st2.starts_with("ENERGY") || st2.starts_with("XP")) {
        // Goes through BalanceOf rather than the player's count, because such an item may be held
        // by the club.
        data["TC_BAL"] = BalanceOf(itemId);
        _marketing->SetUserAttribute(_telemetryTranslator->GetUserAttributeKey(itemId), BalanceOf(itemId));
    }
    // The amount has lost its sign by now; the signed count went only to the translator that made
    // `st2`.
    LogEvent({action.ReferenceId, action.Name, "ECO", st2, action.St3, amount, std::move(data)});
}

int64_t SdkAnalytics::BalanceOf(uint64_t itemId) const {
    // An id that has no gamedata is looked up as an empty record rather than dereferenced as null.
    if (!OrEmpty(_gamedataDc->GetInventoryItem(itemId, false)).IsClubInventoryExclusive()) {
        return _playerDc->GetItemCount(itemId);
    }
    // Items held only by clubs are counted in the club's inventory. Without a player or a club the
    // balance is 0, and the club is not asked.
    return _playerDc->Player() && PlayerExtensions::IsInAnyClub(*_playerDc->Player())
               ? _clubDc->GetItemCount(itemId)
               : 0;
}

// Other features' news

void SdkAnalytics::LogProgress(std::string_view name, std::string st2, std::string st3,
                               std::optional<int64_t> val, AnalyticsData data) {
    // Takes a new reference id on each call, so the events of one battle or one outfit change do
    // not share an id.
    LogEvent({DKelvoSdkLogEventAction::GenerateReferenceId(), std::string(name), "PROG", std::move(st2),
              std::move(st3), val, std::move(data)});
}

void SdkAnalytics::LogOutfit(const Gamedata::UnitSkin& skin, EOutfitState state) {
    // The value of this event is the id of the skin's item, not an amount.
    LogProgress(Str(skin.NameKey()), "OUTFIT_EQUIP", "OUTFIT", skin.SkinItemId(),
                {{"OUTFIT_STATE", EnumName(state)}});
}

SdkAnalytics::EOutfitState SdkAnalytics::StateInBattle(const Serverproto::Unit& unit,
                                                       const Gamedata::UnitSkin& skin) const {
    // The skin being worn is reported as such whatever its tokens. For the others, with 50 tokens
    // required, 50 give ALL_TOKENS, 20 give SOME_TOKENS and 0 give NO_TOKENS.
    if (unit.skin_item_id() == skin.SkinItemId()) {
        return EOutfitState::OUTFIT_BATTLE;
    }
    const int64_t tokens = _playerDc->GetItemCount(skin.SkinItemId());
    if (tokens >= skin.SkinItemRequiredCount()) {
        return EOutfitState::ALL_TOKENS;
    }
    return tokens > 0 ? EOutfitState::SOME_TOKENS : EOutfitState::NO_TOKENS;
}

void SdkAnalytics::HandleDispatchAction(DBattleStartedLogAction action) {
    for (const Message<Serverproto::Unit>& unit : action.SquadUnits) {
        // Every skin of each unit gets its own event, worn or not: three units with four skins
        // each make twelve.
        for (const Gamedata::UnitSkin* skin : SkinsOf(unit)) {
            LogOutfit(*skin, StateInBattle(*unit, *skin));
        }
    }
}

void SdkAnalytics::HandleDispatchAction(DKelvoSdkUnitSkinEquiped action) {
    for (const Gamedata::UnitSkin* skin : SkinsOf(action.Unit)) {
        // Skins that were not chosen are reported too. An id that matches none of them, such as
        // after a skin is taken off, marks them all as UNEQUIPED.
        LogOutfit(*skin, skin->SkinItemId() == action.EquipedSkinId ? EOutfitState::EQUIPED
                                                                    : EOutfitState::UNEQUIPED);
    }
}

void SdkAnalytics::LogTalisman(std::string_view name, uint64_t itemId, ETalismanState state) {
    LogProgress(name, "TALISMAN_EQUIP", "TALISMAN", itemId, {{"STATE", EnumName(state)}});
}

void SdkAnalytics::HandleDispatchAction(DUpdatedPlayerProfile action) {
    LogTalisman(action.AvatarName, action.AvatarId, ETalismanState::EQUIPPED);
    // The avatar given up is reported as UNLOCKED. If its id belongs to no item, only the event
    // for the new one is sent.
    if (const Gamedata::InventoryItem* previous = _gamedataDc->GetInventoryItem(action.PrevAvatarId, false)) {
        LogTalisman(Str(previous->NameKey()), action.PrevAvatarId, ETalismanState::UNLOCKED);
    }
}

void SdkAnalytics::HandleDispatchAction(DStampRewardedLogAction action) {
    if (!action.StampInfo || !action.StampInfo->has_progress()) {
        return;
    }
    const Serverproto::BasicStampProgressInfo& progress = action.StampInfo->progress();
    const Gamedata::StampSet* stampSet = _gamedataDc->GetStampSet(progress.set_id());
    if (stampSet == nullptr) {
        return;
    }
    // The list also holds empty slots, marked with the invalid type. Nine entries of which four
    // are invalid leave 5, sent as "5/9" when the card has nine slots in total.
    const auto stamped = progress.stamped_slots_size() -
                         std::ranges::count(progress.stamped_slots(), Serverproto::STAMPTYPE_INVALID);
    LogProgress(Str(stampSet->Name()), Serverproto::EnumeratorName(action.StampInfo->stamp_type()),
                std::to_string(action.StampInfo->stamps_awarded_count()), progress.set_id(),
                {{"STAMP_CARD_STATUS", Format("{0}/{1}", stamped, progress.total_slots())}});
}

void SdkAnalytics::HandleDispatchAction(DSocialPvpBattleKelvoSdkLogs action) {
    LogProgress(
        action.Name, action.St2, "FRIENDLY_BRAWL", action.Val,
        {{"INVITE_SRC", EnumName(action.Src)}, {"CLUB_ID", action.ClubID}, {"CLUB_NAME", action.ClubName}});
}

// Snapshots

void SdkAnalytics::HandleDispatchAction(DKelvoSdkLogPlayerSnapshotAction action) {
    // Both snapshot events share this id, so that they can be matched as one moment.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    // Uses Send instead of LogEvent, so the balances and flags of AddPlayerData are not mixed in.
    // Without a player the event still goes, with empty data.
    Send({referenceId, action.Name, "PROG", "SNAPSHOT", "PLAYER", std::nullopt, BuildPlayerSnapshot()});
    Send({referenceId, action.Name, "PROG", "SNAPSHOT", "THAUMAR_STONE", std::nullopt,
          BuildThaumarStoneSnapshot()});
    if (_playerDc->Player()) {
        _marketing->SetUserAttribute("USER_NAME", _playerDc->Player()->username());
    }
}

AnalyticsData SdkAnalytics::BuildPlayerSnapshot() const {
    const Message<Serverproto::Player>& player = _playerDc->Player();
    if (!player) {
        return {};
    }
    CardSnapshots units;
    // Walks the definitions rather than the player's own units, so that units not yet owned are
    // listed too, with the shards gathered for them.
    for (const Gamedata::Unit* unit : _gamedataDc->GetObtainableUnitDefinitions()) {
        units.Add(unit->Id(), _playerDc->GetUnit(unit->Id()),
                  _playerDc->GetItemCount(unit->PromotionMaterial()));
    }
    CardSnapshots spells;
    for (const Gamedata::Spell* spell : _gamedataDc->GetObtainableSpellDefinitions()) {
        spells.Add(spell->Id(), _playerDc->GetSpell(spell->Id()),
                   _playerDc->GetItemCount(_gamedataDc->GetSpellMaterialId(spell->Id())));
    }
    std::vector<AnalyticsData> items;
    for (const uint64_t itemId : List(_gamedataDc->Constants().TelemetrySnapshotItems())) {
        // A listed item is reported even when the player has none, with a quantity of 0.
        items.push_back({{"ITEM", itemId}, {"QTY", _playerDc->GetItemCount(itemId)}});
    }
    return {{"SPENDER_FLAG", player->is_spender()},
            {"VIP_FLAG", _playerDc->IsVip()},
            {"campaigns", BuildCampaignProgress()},
            {"wip.chars", units.Missing},
            {"characters", units.Owned},
            {"wip.spells", spells.Missing},
            {"spells", spells.Owned},
            {"items", items},
            {"player_level", player->level()},
            {"total_rev", _playerDc->PlayerTotalSpend()},
            {"club_id", player->club_id()}};
}

std::vector<AnalyticsData> SdkAnalytics::BuildCampaignProgress() const {
    std::vector<AnalyticsData> campaigns;
    for (const Gamedata::Campaign* campaign : _gamedataDc->GetAllCampaigns()) {
        const Message<Serverproto::CampaignIdentifier> node =
            _playerDc->GetHighestUnlockedNode(campaign->Id());
        // Map 3, node 7, battle 2 gives "3_7_2". A campaign with no unlocked node is still listed,
        // as "0_0_0".
        const std::string progress =
            node ? Format("{0}_{1}_{2}", node->map_index(), node->node_index(), node->battle_index())
                 : "0_0_0";
        campaigns.push_back({{"ID", std::to_string(campaign->Id())}, {"PROGRESS", progress}});
    }
    return campaigns;
}

AnalyticsData SdkAnalytics::BuildThaumarStoneSnapshot() const {
    std::vector<AnalyticsData> stones;
    if (const Message<Serverproto::Player>& player = _playerDc->Player()) {
        for (const Serverproto::InventoryItem& item : player->item_inventory()) {
            // Entries with nothing left are skipped before the gamedata lookup.
            if (item.count() > 0 && OrEmpty(_gamedataDc->GetInventoryItem(item.id(), false)).Type() ==
                                        Gamedata::InventoryItemType::ThaumarStone) {
                stones.push_back({{"item", item.id()}, {"qty", item.count()}});
            }
        }
    }
    // The key is there even without a player or stones, with an empty list.
    return {{"stones", stones}};
}

}  // namespace Taviolo
