#include "sandbox/store/store_catalogue.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/saturating.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/unit_stats.h"
#include "sandbox/events/daily_login.h"
#include "sandbox/events/event_content.h"
#include "sandbox/events/season_pass.h"
#include "sandbox/home/activities.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/pve/tower_content.h"
#include "sandbox/social/club_dungeon.h"
#include "sandbox/store/iap_catalog.h"
#include "sandbox/units/unit_progression.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t TRAINING_TONIC_ID = 42;
constexpr uint64_t PACKS_TAB_ID = 30010;
/// The level at which the packs tab's Veteran Chest opens, as its requirement says.
constexpr uint64_t VETERAN_CHEST_LEVEL = 20;
constexpr uint64_t BRINDLE_ID = 1001;
constexpr uint64_t TOLLA_ID = 1002;
/// The levels by which the hero chest raises each of its heroes.
constexpr uint64_t HERO_CHEST_UPGRADE_LEVELS = 5;
constexpr uint64_t GLIMMER_RUNES_ID = 4002;
constexpr uint64_t HEROES_CAMPAIGN_ID = 10001;
/// How far each step of a drive carries the player from where they stand: the battles of the heroes' road
/// that it wins, with these stars, and the maps of the tower that it opens.
constexpr size_t DRIVE_BATTLES = 4;
constexpr uint64_t DRIVE_STARS = 3;
constexpr size_t DRIVE_TOWER_MAPS = 1;
constexpr uint64_t BRINDLE_SHARDS_ID = 2001;
constexpr uint64_t TOLLA_SHARDS_ID = 2002;
constexpr uint64_t BRINDLE_WINTER_SKIN_ID = 2501;
constexpr uint64_t FALLING_STAR_RUNES_ID = 4001;
constexpr uint64_t WAVE_EMOTE_ID = 5001;
constexpr uint64_t CHEER_EMOTE_ID = 5002;
constexpr uint64_t FLASH_SALE_S = 3000;
constexpr uint64_t SHIPMENTS_TAB_ID = 30006;
constexpr uint64_t SHIPMENTS_TAB_ITEM_ID = 31090;
constexpr uint64_t WEEKEND_BUNDLE_ID = 31030;
constexpr uint64_t ARENA_CHEST_ID = 31015;
constexpr uint64_t FRIENDLY_CHEST_ID = 31018;
constexpr uint64_t FRIEND_GIFT_TAB_ID = 30008;
constexpr const char* OFFERS_EARNED = "store.special_offers_earned";
constexpr int STORE_BONUS_VIDEO = 2;
constexpr uint32_t GEMS_SUBSCRIPTION_PACK = 4;
/// How long the VIP month that the store sells keeps the player a VIP, and so its days of gems.
constexpr uint64_t DAY_S = 24 * 3600;
constexpr int64_t VIP_MONTH_DAYS = 30;
constexpr uint64_t VIP_MONTH_S = VIP_MONTH_DAYS * DAY_S;
/// The week of VIP, the offer that previews the upgrade: what the VIP's upsells and the month's details lead
/// to.
constexpr uint64_t VIP_WEEK_ID = 31004;
constexpr uint64_t VIP_WEEK_S = 7 * DAY_S;
/// The days of the VIP months bought whose gems are still to come, how many each day brings, and the start of
/// the last day that brought them.
constexpr const char* VIP_GEM_DAYS_OWED = "store.vip_gem_days_owed";
constexpr const char* VIP_DAILY_GEMS = "store.vip_daily_gems";
constexpr const char* VIP_GEMS_PAID_DAY = "store.vip_gems_paid_day";
constexpr uint32_t DAILY_PVP_PACK = 1;
constexpr uint32_t DAILY_REWARD_PACK = 5;
/// The gems that the champion's track brings at once, before its rewards of each day.
constexpr uint32_t CHAMPION_TRACK_BONUS_GEMS = 100;
constexpr uint64_t GOLD_POUCH_GEMS = 100;
constexpr uint32_t GOLD_POUCH_GOLD = 10000;
constexpr uint64_t HYPERDRIVE_FIRST_ITEM_ID = 31100;
constexpr uint64_t EMBER_DRIVE_POINTS = 150;
constexpr uint64_t TIDE_DRIVE_POINTS = 100;
constexpr int64_t HYPERDRIVE_LAST_STAGE = 10;
constexpr float HYPERDRIVE_SURGE_MULTIPLIER = 1.5f;
constexpr int32_t HYPERDRIVE_SURGE_DAYS = 3;

StoreTab& AddTab(StoreResponse& store, uint64_t id, const char* name, StoreItemSize size, uint64_t order) {
    StoreTab& tab = *store.add_tabs();
    tab.set_id(id);
    tab.set_name_key(name);
    tab.set_icon(std::string("icons_store/") + name);
    tab.set_item_size(size);
    tab.set_sort_order(order);
    return tab;
}

StoreItem& AddItem(StoreTab& tab, uint64_t id, const char* name, const char* art) {
    StoreItem& item = *tab.add_items();
    item.set_id(id);
    item.set_name_key(name);
    item.set_main_image(std::string("store_art/") + art);
    item.set_box_back_asset(std::string("store_art/") + art);
    return item;
}

/// The purchase always gives each of these, in a count of the range: sure, though the count is not.
void Contains(StoreItem& item, uint64_t itemId, uint32_t least, uint32_t most, bool highlight = true) {
    ItemCountRange& range = *item.add_item_counts();
    range.set_item_id(itemId);
    range.set_count_min(least);
    range.set_count_max(most);
    range.set_guaranteed(true);
    if (highlight) {
        item.add_highlighted_items(itemId);
    }
}

void Costs(StoreItem& item, uint64_t itemId, uint64_t count) {
    item.mutable_cost()->set_item_id(itemId);
    item.mutable_cost()->set_count(count);
}

/// A limit of so many purchases a day, of which those made today are counted.
void LimitDaily(World& world, StoreItem& item, int perDay) {
    const auto bought = static_cast<int32_t>(world.DailyNumber("store.bought." + std::to_string(item.id())));
    PurchaseLimit& limit = *item.mutable_purchase_limits()->add_purchase_data();
    limit.set_granularity(DAY_PURCHASE_LIMIT_GRANULARITY);
    limit.set_count(bought);
    limit.set_remaining_purchases(perDay);
    if (bought >= perDay) {
        item.mutable_purchase_limits()->set_limit_elapsed_timestamp(world.DayEnd());
    }
}

void AddPacks(World& world, StoreResponse& store) {
    StoreTab& packs = AddTab(store, PACKS_TAB_ID, "STORE_TAB_PACKS", MEDIUM_STORE_ITEM_SIZE, 10);
    packs.set_unlock_requirement_key("STORE_PACK_LOCKED_REQUIREMENT");

    StoreItem& hero = AddItem(packs, HERO_CHEST_ID, "STORE_PACK_HERO_CHEST", "hero_chest");
    hero.set_subtitle_key("STORE_PACK_HERO_CHEST_SUBTITLE");
    hero.set_sticker_key("STORE_STICKER_BEST_VALUE");
    Costs(hero, world.GemsId(), 300);
    ItemCount& inGold = *hero.add_override_costs();
    inGold.set_item_id(world.GoldId());
    inGold.set_count(5000);
    hero.set_stamp_type(STAMPTYPE_GOLD);
    hero.set_stamp_tokens(3);
    hero.set_stamp_store_badge_asset("icons_store/stamp_gold");
    Contains(hero, BRINDLE_SHARDS_ID, 10, 10);
    Contains(hero, BRINDLE_WINTER_SKIN_ID, 1, 1);
    Contains(hero, FALLING_STAR_RUNES_ID, 5, 5);
    Contains(hero, WAVE_EMOTE_ID, 1, 1);
    Contains(hero, CHEER_EMOTE_ID, 1, 1, false);
    Contains(hero, TRAINING_TONIC_ID, 20, 20, false);
    Contains(hero, world.GemsId(), 50, 50, false);
    hero.mutable_frame_color()->set_r(255);
    hero.mutable_frame_color()->set_g(196);
    hero.mutable_frame_color()->set_b(64);
    hero.mutable_frame_color()->set_a(1.0f);

    StoreItem& daily = AddItem(packs, DAILY_SUPPLY_ID, "STORE_PACK_DAILY_SUPPLY", "daily_supply");
    daily.set_subtitle_key("STORE_PACK_DAILY_SUPPLY_SUBTITLE");
    daily.set_store_pack_type(DAILY_PVP_PACK);
    daily.set_stamp_type(STAMPTYPE_BRONZE);
    daily.set_stamp_tokens(1);
    daily.set_stamp_store_badge_asset("icons_store/stamp_bronze");
    Costs(daily, world.GoldId(), 1000);
    Contains(daily, TRAINING_TONIC_ID, 15, 15);
    Contains(daily, TOLLA_SHARDS_ID, 3, 3);
    LimitDaily(world, daily, 1);

    StoreItem& free = AddItem(packs, 31012, "STORE_PACK_FREE_GOLD", "free_gold");
    free.set_is_free(true);
    Contains(free, world.GoldId(), 500, 500);
    LimitDaily(world, free, 1);

    StoreItem& video = AddItem(packs, AD_CHEST_ID, "STORE_PACK_VIDEO_GEMS", "video_gems");
    video.set_subtitle_key("STORE_PACK_VIDEO_GEMS_SUBTITLE");
    video.set_sticker_key("STORE_STICKER_FREE_CHEST");
    video.set_kelvo_sdk_video_ad_type(STORE_BONUS_VIDEO);
    Contains(video, world.GemsId(), 20, 20);
    LimitDaily(world, video, 3);

    // Locked until the level that its tab's requirement names.
    StoreItem& veteran = AddItem(packs, VETERAN_CHEST_ID, "STORE_PACK_VETERAN", "veteran_chest");
    veteran.set_is_item_locked(world.Player().level() < VETERAN_CHEST_LEVEL);
    Costs(veteran, world.GemsId(), 900);
    Contains(veteran, BRINDLE_SHARDS_ID, 25, 25);
    Contains(veteran, BRINDLE_WINTER_SKIN_ID, 1, 1);

    StoreItem& trove = AddItem(packs, EXPLORERS_TROVE_ID, "STORE_PACK_EXPLORERS_TROVE", "gem_chest");
    trove.set_subtitle_key("STORE_PACK_EXPLORERS_TROVE_SUBTITLE");
    trove.set_player_activity(EXPLORERS_TROVE_ACTIVITY_ID);
    Costs(trove, world.GoldId(), 1500);
    Contains(trove, world.GemsId(), 40, 40);
    Contains(trove, TRAINING_TONIC_ID, 10, 10);

    StoreItem& banner = AddItem(packs, BRINDLES_BANNER_ID, "STORE_PACK_BRINDLES_BANNER", "champion_bundle");
    banner.set_subtitle_key("STORE_PACK_BRINDLES_BANNER_SUBTITLE");
    Costs(banner, world.GemsId(), 600);
    Contains(banner, TRAINING_TONIC_ID, 30, 30);
    Contains(banner, world.GoldId(), 2000, 2000, false);
}

/// The day's store chest: the trove, not yet bought today.
void HandOutTheTrove(World& world) {
    auto& activities = *world.Player().mutable_activities();
    for (int i = activities.size() - 1; i >= 0; --i) {
        if (activities.Get(i).definition_id() == EXPLORERS_TROVE_ACTIVITY_ID) {
            activities.DeleteSubrange(i, 1);
        }
    }
    PlayerActivity& trove = *activities.Add();
    trove.set_definition_id(EXPLORERS_TROVE_ACTIVITY_ID);
    trove.set_name("STORE_CHEST_EXPLORERS_TROVE");
    trove.set_description("STORE_CHEST_EXPLORERS_TROVE_DESC");
    trove.set_type(STORE_CHEST);
    trove.set_required_value(EXPLORERS_TROVE_A_DAY);
    trove.set_sort_order(static_cast<int64_t>(EXPLORERS_TROVE_ACTIVITY_ID));
}
SANDBOX_ON(NewDay, HandOutTheTrove);

/// The VIP month pays its daily gems on each day that begins while it runs, the days that the player was away
/// too, up to the month's days. The first come the day after the purchase, which brings the month's gems of
/// the start instead.
void PayTheVipsDailyGems(World& world) {
    int64_t& owed = world.Number(VIP_GEM_DAYS_OWED);
    int64_t& paidDay = world.Number(VIP_GEMS_PAID_DAY);
    const auto today = static_cast<int64_t>(world.DayStart());
    const auto vipEnds = Saturating::Cast<int64_t>(world.Player().vip_expire_timestamp());
    int64_t days = 0;
    for (int64_t day = paidDay + static_cast<int64_t>(DAY_S); owed > days && day <= today && day < vipEnds;
         day += static_cast<int64_t>(DAY_S)) {
        ++days;
    }
    if (today > paidDay) {
        paidDay = today;
    }
    // A standing that ran out owes nothing more.
    owed = vipEnds > today ? owed - days : 0;
    if (days > 0) {
        SetCount(world, world.GemsId(), CountOf(world, world.GemsId()) + days * world.Number(VIP_DAILY_GEMS));
    }
}
SANDBOX_ON(NewDay, PayTheVipsDailyGems);

const PlayerActivity* StoreChestOf(World& world, const StoreItem& item) {
    for (const PlayerActivity& activity : world.Player().activities()) {
        if (activity.type() == STORE_CHEST && activity.definition_id() == item.player_activity()) {
            return &activity;
        }
    }
    return nullptr;
}

/// A drive of the hyperdrive, by its item: the festival that it drives on, and whether it is the surge,
/// which also multiplies the festival's rewards for a while.
struct Drive {
    uint64_t EventId;
    const char* EventName;
    uint64_t Points;
    bool Surge;
};

std::optional<Drive> DriveOf(uint64_t storeItemId) {
    switch (storeItemId) {
        case HYPERDRIVE_FIRST_ITEM_ID:
            return Drive{EMBER_TRIAL_ID, "EVENT_EMBER_TRIAL_NAME", EMBER_DRIVE_POINTS, false};
        case HYPERDRIVE_FIRST_ITEM_ID + 1:
            return Drive{EMBER_TRIAL_ID, "EVENT_EMBER_TRIAL_NAME", 2 * EMBER_DRIVE_POINTS, true};
        case HYPERDRIVE_FIRST_ITEM_ID + 2:
            return Drive{TIDE_RACE_ID, "EVENT_TIDE_RACE_NAME", TIDE_DRIVE_POINTS, false};
        case HYPERDRIVE_FIRST_ITEM_ID + 3:
            return Drive{TIDE_RACE_ID, "EVENT_TIDE_RACE_NAME", 2 * TIDE_DRIVE_POINTS, true};
        default:
            return std::nullopt;
    }
}

std::string StageKey(const Drive& drive) {
    return "store.hyperdrive.stage." + std::to_string(drive.EventId);
}

/// The festival's stage that the drive leaves, one further with each drive bought: a tier of the festival,
/// counted from 1, up to its last; 0 while the festival is not on.
int64_t StageAfter(World& world, const Drive& drive) {
    const auto tiers = static_cast<int64_t>(TierCountOf(world, drive.EventId));
    return std::min({world.Number(StageKey(drive)) + 1, HYPERDRIVE_LAST_STAGE, tiers});
}

void AddLine(LocalizableMessage& message, const char* key, std::initializer_list<std::string> attributes) {
    message.set_localization_key(key);
    for (const std::string& attribute : attributes) {
        message.add_attributes(attribute);
    }
}

/// Where a drive carries the player from where they stand now: the battles of the heroes' road that it wins,
/// the maps of the tower that it opens for the embers' drive, and the festival's tier that it reaches, the
/// tiers before it won. Its
/// details and its purchase share it, and the purchase keeps all of it.
struct DriveCourse {
    Drive Driven;
    std::vector<CampaignIdentifier> Battles;
    std::vector<TowerIdentifier> TowerMaps;
    int64_t Stage = 0;
};

std::optional<DriveCourse> CourseOf(World& world, const StoreItem& item) {
    const std::optional<Drive> drive = DriveOf(item.id());
    if (!drive) {
        return std::nullopt;
    }
    const size_t steps = drive->Surge ? 2 : 1;
    DriveCourse course{.Driven = *drive, .Stage = StageAfter(world, *drive)};
    course.Battles = BattlesToWin(world, HEROES_CAMPAIGN_ID, DRIVE_BATTLES * steps);
    if (drive->EventId == EMBER_TRIAL_ID) {
        course.TowerMaps = LockedTowerMaps(world, STANDARD_TOWER_ID, DRIVE_TOWER_MAPS * steps);
    }
    return course;
}

/// Each line of the course names where it leaves the player: a campaign's name key, the map and node
/// indexes of the last battle won, the stars won, the campaign and the battle's number in its node; a
/// tower's name key (its furthest map's), that map's index and the tower; a festival's name key, the points
/// that it brings, the index of the tier that it reaches and the event. A course that finds nothing left to
/// win or open, or a festival that is not on, says nothing of it.
HyperdriveProgressionInfo DescribeCourse(const World& world, const DriveCourse& course) {
    HyperdriveProgressionInfo info;
    info.set_level_upgrade(static_cast<int32_t>(course.Stage));
    if (!course.Battles.empty()) {
        const CampaignIdentifier& last = course.Battles.back();
        AddLine(*info.add_campaign_progress(), "REWARD_HYPERDRIVE_CAMPAIGN_PROGRESS",
                {"CAMPAIGN_NAME_HERO", std::to_string(last.map_index()), std::to_string(last.node_index()),
                 std::to_string(DRIVE_STARS) + "★", std::to_string(last.campaign_id()),
                 std::to_string(last.battle_index() + 1)});
    }
    if (!course.TowerMaps.empty()) {
        const TowerIdentifier& last = course.TowerMaps.back();
        AddLine(*info.mutable_tower_progress(), "REWARD_HYPERDRIVE_TOWER_PROGRESS",
                {TowerMapOf(world, last).name_key(), std::to_string(last.map_id()),
                 std::to_string(last.tower_id())});
    }
    const Drive& drive = course.Driven;
    if (course.Stage > 0) {
        AddLine(*info.add_summoners_challenges_progress(), "REWARD_HYPERDRIVE_SUMMONER_PROGRESS",
                {drive.EventName, "+" + std::to_string(drive.Points), std::to_string(course.Stage - 1),
                 std::to_string(drive.EventId)});
    }
    if (drive.Surge) {
        info.set_reward_multiplier(HYPERDRIVE_SURGE_MULTIPLIER);
        info.set_multiplier_valid_days(HYPERDRIVE_SURGE_DAYS);
    }
    return info;
}

/// The purchase keeps where the course leaves the player, as the campaign, the tower and the festival keep
/// it.
void TakeCourse(World& world, const DriveCourse& course) {
    for (const CampaignIdentifier& battle : course.Battles) {
        WinOutright(world, battle, DRIVE_STARS);
    }
    for (const TowerIdentifier& map : course.TowerMaps) {
        OpenTowerMap(world, map);
    }
    if (course.Stage > 0) {
        CarryThroughEvent(world, course.Driven.EventId, static_cast<uint64_t>(course.Stage - 1), DRIVE_STARS);
        world.Number(StageKey(course.Driven)) = course.Stage;
    }
}

/// An option of the group, drawn by the options' chances.
const StoreItemGrantOption* DrawOption(World& world, const StoreItemGrant& group) {
    float total = 0.0f;
    for (const StoreItemGrantOption& option : group.options()) {
        total += option.percent_chance();
    }
    float roll = world.Dice().Value() * total;
    for (const StoreItemGrantOption& option : group.options()) {
        roll -= option.percent_chance();
        if (roll < 0.0f) {
            return &option;
        }
    }
    return group.options().empty() ? nullptr : &group.options(group.options_size() - 1);
}

uint32_t DrawCount(World& world, uint32_t least, uint32_t most) {
    return least + static_cast<uint32_t>(world.Dice().Range(0, static_cast<int>(most - least) + 1));
}

/// The chest that the day's arena stars earn: a tab of its own, out of the bar, whose one pack opens for the
/// key that claiming the stars gives.
void AddArenaChest(World& world, StoreResponse& store) {
    const Gamedata::StoreTabIds* tabs = world.Constants().StoreTabs();
    const Gamedata::CurrencyIds* currencies = world.Constants().CurrencyIds();
    if (tabs == nullptr || currencies == nullptr) {
        return;
    }
    StoreTab& tab =
        AddTab(store, tabs->DailyPvpRewardTab(), "STORE_TAB_ARENA_CHEST", MEDIUM_STORE_ITEM_SIZE, 90);
    tab.set_hidden(true);
    StoreItem& chest = AddItem(tab, ARENA_CHEST_ID, "STORE_PACK_ARENA_CHEST", "arena_chest");
    chest.set_subtitle_key("STORE_PACK_ARENA_CHEST_SUBTITLE");
    Costs(chest, currencies->DailyPvpReward(), 1);
    Contains(chest, world.GoldId(), 800, 1200);
    Contains(chest, TRAINING_TONIC_ID, 10, 10);
    Contains(chest, world.GemsId(), 10, 30, false);
}

/// The chest that the day's stars of friendly battles earn, the friendly key that claiming them gives opens:
/// a tab of its own, out of the bar, as the arena's chest is.
void AddFriendlyChest(World& world, StoreResponse& store) {
    const Gamedata::StoreTabIds* tabs = world.Constants().StoreTabs();
    const Gamedata::CurrencyIds* currencies = world.Constants().CurrencyIds();
    if (tabs == nullptr || currencies == nullptr) {
        return;
    }
    StoreTab& tab = AddTab(store, tabs->SocialDailyPvpRewardTab(), "STORE_TAB_FRIENDLY_CHEST",
                           MEDIUM_STORE_ITEM_SIZE, 91);
    tab.set_hidden(true);
    StoreItem& chest = AddItem(tab, FRIENDLY_CHEST_ID, "STORE_PACK_FRIENDLY_CHEST", "arena_chest");
    chest.set_subtitle_key("STORE_PACK_FRIENDLY_CHEST_SUBTITLE");
    Costs(chest, currencies->DailySocialPvpReward(), 1);
    Contains(chest, world.GoldId(), 400, 600);
    Contains(chest, TRAINING_TONIC_ID, 5, 5);
}

/// The gems that a player buys for a friend or a club mate, by a friend's row or a club mate's: a tab of
/// its own, out of the bar, as the game data names the item.
void AddFriendGift(World& world, StoreResponse& store) {
    const Gamedata::StoreTabIds* tabs = world.Constants().StoreTabs();
    if (tabs == nullptr || tabs->FriendGiftItemId() == 0) {
        return;
    }
    StoreTab& tab = AddTab(store, FRIEND_GIFT_TAB_ID, "STORE_TAB_FRIEND_GIFT", MEDIUM_STORE_ITEM_SIZE, 95);
    tab.set_hidden(true);
    StoreItem& gift = AddItem(tab, tabs->FriendGiftItemId(), "STORE_PACK_FRIEND_GIFT", "gem_pouch");
    gift.set_subtitle_key("STORE_PACK_FRIEND_GIFT_SUBTITLE");
    gift.set_is_a_friend_gift(true);
    gift.set_iap_product_id_android(FRIEND_GIFT_PRODUCT.Id);
    gift.set_iap_product_id_ios(FRIEND_GIFT_PRODUCT.Id);
    const auto gems = static_cast<uint32_t>(FRIEND_GIFT_PRODUCT.Gems);
    Contains(gift, world.GemsId(), gems, gems);
}

/// The champion's daily reward track, on sale to a player who has it only to look at: the track's own offer
/// leads here. Bought, it starts the track, and is sold no more.
void AddChampionsTrack(World& world, StoreTab& tab) {
    for (const DailyReward& track : world.Player().daily_rewards()) {
        if (track.reward_id() != CHAMPION_TRACK_ID || !track.is_preview() || track.store_item_def() == 0) {
            continue;
        }
        StoreItem& offer =
            AddItem(tab, track.store_item_def(), "STORE_PACK_CHAMPION_TRACK", "champion_bundle");
        offer.set_subtitle_key("STORE_PACK_CHAMPION_TRACK_SUBTITLE");
        offer.set_store_pack_type(DAILY_REWARD_PACK);
        offer.set_daily_reward_id(CHAMPION_TRACK_ID);
        Costs(offer, track.store_item_cost_item_id(), track.store_item_cost_count());
        Contains(offer, world.GemsId(), CHAMPION_TRACK_BONUS_GEMS, CHAMPION_TRACK_BONUS_GEMS);
    }
}

void AddPremium(World& world, StoreResponse& store) {
    StoreTab& premium = AddTab(store, 30002, "STORE_TAB_GEMS", MEDIUM_STORE_ITEM_SIZE, 20);
    const char* names[] = {"STORE_PACK_STARTER_GEMS", "STORE_PACK_GEM_HOARD"};
    const char* art[] = {"gem_pouch", "gem_chest"};
    const char* subtitles[] = {"STORE_PACK_STARTER_GEMS_SUBTITLE", "STORE_PACK_GEM_HOARD_SUBTITLE"};
    uint64_t id = 31020;
    for (size_t index = 0; index < std::size(names); ++index) {
        const IapProduct& product = IAP_PRODUCTS[index];
        StoreItem& pack = AddItem(premium, id++, names[index], art[index]);
        pack.set_subtitle_key(subtitles[index]);
        pack.set_iap_product_id_android(product.Id);
        pack.set_iap_product_id_ios(product.Id);
        Contains(pack, 2, static_cast<uint32_t>(product.Gems), static_cast<uint32_t>(product.Gems));
    }
    AddChampionsTrack(world, premium);
}

void AddSpecialOffers(World& world, StoreResponse& store) {
    StoreTab& group = AddTab(store, 30020, "STORE_TAB_OFFERS", SPECIAL_OFFER_GROUP_STORE_ITEM_SIZE, 5);

    StoreTab& weekend = AddTab(store, 30021, "STORE_TAB_OFFER_WEEKEND", SPECIAL_OFFER_STORE_ITEM_SIZE, 6);
    StoreItem& bundle = AddItem(weekend, WEEKEND_BUNDLE_ID, "STORE_OFFER_WEEKEND_BUNDLE", "weekend_bundle");
    bundle.set_is_special_offer(true);
    bundle.set_subtitle_key("STORE_OFFER_WEEKEND_BUNDLE_SUBTITLE");
    Costs(bundle, world.GemsId(), 450);
    Contains(bundle, TOLLA_SHARDS_ID, 20, 20);
    Contains(bundle, TRAINING_TONIC_ID, 40, 40);
    StoreItem& runes = AddItem(weekend, 31031, "STORE_OFFER_RUNE_SACK", "rune_sack");
    Costs(runes, world.GoldId(), 3000);
    Contains(runes, FALLING_STAR_RUNES_ID, 8, 12);
    *group.add_items() = bundle;

    // A leap ahead: big jumps for a hero, each in a tile of its own.
    StoreTab& leap = AddTab(store, 30023, "STORE_TAB_OFFER_LEAP", MAGIC_LEAP, 7);
    StoreItem& leapStars = AddItem(leap, 31033, "STORE_OFFER_LEAP_STARS", "leap_stars");
    leapStars.set_subtitle_key("STORE_OFFER_LEAP_STARS_SUBTITLE");
    leapStars.set_magic_leap_desc("STORE_OFFER_LEAP_DESC");
    Costs(leapStars, world.GemsId(), 700);
    Contains(leapStars, FALLING_STAR_RUNES_ID, 20, 20);
    Contains(leapStars, TRAINING_TONIC_ID, 80, 80);
    StoreItem& leapTolla = AddItem(leap, 31034, "STORE_OFFER_LEAP_TOLLA", "leap_tolla");
    leapTolla.set_subtitle_key("STORE_OFFER_LEAP_TOLLA_SUBTITLE");
    leapTolla.set_magic_leap_desc("STORE_OFFER_LEAP_DESC");
    Costs(leapTolla, world.GemsId(), 700);
    Contains(leapTolla, TOLLA_SHARDS_ID, 30, 30);
    Contains(leapTolla, TRAINING_TONIC_ID, 80, 80);

    // The flash sale runs for the hour after the player first sees it, and is gone after that.
    int64_t& flashEnds = world.Number("store.flash_sale_ends");
    if (flashEnds == 0) {
        const World::Beforehand beforehand(world);
        flashEnds = static_cast<int64_t>(world.Now() + FLASH_SALE_S);
    }
    if (world.Now() >= static_cast<uint64_t>(flashEnds)) {
        return;
    }
    StoreTab& flash = AddTab(store, 30022, "STORE_TAB_OFFER_FLASH", SPECIAL_OFFER_STORE_ITEM_SIZE, 8);
    StoreItem& flashSale = AddItem(flash, 31032, "STORE_OFFER_FLASH_SALE", "flash_sale");
    flashSale.set_sticker_key("STORE_STICKER_LAST_CHANCE");
    flashSale.set_expiry(static_cast<uint64_t>(flashEnds));
    Costs(flashSale, world.GemsId(), 120);
    Contains(flashSale, world.GoldId(), 10000, 10000);
}

void AddShelves(World& world, StoreResponse& store) {
    StoreTab& thin = AddTab(store, SUPPLIES_TAB_ID, "STORE_TAB_SUPPLIES", THIN_STORE_ITEM_SIZE, 30);
    for (const auto& [id, name, count] :
         {std::tuple{31040, "STORE_SUPPLY_TONIC", 10}, std::tuple{31041, "STORE_SUPPLY_TONIC_CRATE", 50}}) {
        StoreItem& supply = AddItem(thin, id, name, "tonic_crate");
        Costs(supply, world.GoldId(), 200 * count);
        Contains(supply, TRAINING_TONIC_ID, count, count);
    }
    // The pack of gold to which the top bar's gold leads.
    if (const Gamedata::StoreTabIds* tabs = world.Constants().StoreTabs();
        tabs != nullptr && tabs->GrindCurrencyDeepLinkStoreItem() != 0) {
        StoreItem& pouch =
            AddItem(thin, tabs->GrindCurrencyDeepLinkStoreItem(), "STORE_PACK_GOLD_POUCH", "free_gold");
        pouch.set_subtitle_key("STORE_PACK_GOLD_POUCH_SUBTITLE");
        Costs(pouch, world.GemsId(), GOLD_POUCH_GEMS);
        Contains(pouch, world.GoldId(), GOLD_POUCH_GOLD, GOLD_POUCH_GOLD);
    }
    StoreTab& square = AddTab(store, 30031, "STORE_TAB_SHARDS", SQUARE_STORE_ITEM_SIZE, 40);
    for (const auto& [id, shards] :
         {std::pair{31050ULL, BRINDLE_SHARDS_ID}, std::pair{31051ULL, TOLLA_SHARDS_ID}}) {
        StoreItem& shard = AddItem(square, id, "STORE_SHARD_BUNDLE", "shard_bundle");
        Costs(shard, world.GemsId(), 80);
        Contains(shard, shards, 5, 5);
    }
}

/// Bundles too broad for a pack's tile: each takes a whole row.
void AddBundles(World& world, StoreResponse& store) {
    StoreTab& wide = AddTab(store, 30040, "STORE_TAB_BUNDLES", WIDE_STORE_ITEM_SIZE, 70);
    StoreItem& champion = AddItem(wide, 31080, "STORE_BUNDLE_CHAMPION", "champion_bundle");
    champion.set_subtitle_key("STORE_BUNDLE_CHAMPION_SUBTITLE");
    champion.set_sticker_key("STORE_STICKER_BEST_VALUE");
    Costs(champion, world.GemsId(), 1500);
    Contains(champion, TOLLA_SHARDS_ID, 20, 20);
    Contains(champion, FALLING_STAR_RUNES_ID, 10, 10);
    Contains(champion, world.GoldId(), 20000, 20000);
    StoreItem& traveller = AddItem(wide, 31081, "STORE_BUNDLE_TRAVELLER", "traveller_bundle");
    traveller.set_subtitle_key("STORE_BUNDLE_TRAVELLER_SUBTITLE");
    Costs(traveller, world.GoldId(), 9000);
    Contains(traveller, TRAINING_TONIC_ID, 60, 60);
    Contains(traveller, TOLLA_SHARDS_ID, 5, 5);
    // The feast also sends raid tickets to the buyer's club, named or not as the buyer chose.
    StoreItem& feast = AddItem(wide, CLUB_FEAST_ID, "STORE_BUNDLE_CLUB_FEAST", "club_feast");
    feast.set_subtitle_key("STORE_BUNDLE_CLUB_FEAST_SUBTITLE");
    feast.set_has_gifts(true);
    Costs(feast, world.GemsId(), 1200);
    Contains(feast, world.GemsId(), 300, 300);
    Contains(feast, TRAINING_TONIC_ID, 40, 40);
}

/// The hyperdrive: bundles that drive one festival on, each festival under a sub-tab of the group.
void AddHyperDrive(World& world, StoreResponse& store) {
    StoreTab& group = AddTab(store, 30050, "STORE_TAB_HYPERDRIVE", HYPER_DRIVE_GROUP, 80);
    const auto drive = [&](uint64_t tabId, const char* name, uint64_t firstItemId, const char* art,
                           uint64_t points) -> StoreTab& {
        StoreTab& tab = AddTab(store, tabId, name, HYPER_DRIVE, static_cast<uint64_t>(tabId - 30050 + 80));
        for (uint64_t step = 0; step < 2; ++step) {
            StoreItem& boost = AddItem(tab, firstItemId + step,
                                       step == 0 ? "STORE_HYPERDRIVE_BOOST" : "STORE_HYPERDRIVE_SURGE", art);
            Costs(boost, world.GemsId(), 250 * (step + 1));
            Contains(boost, EMBER_POINTS_ID, static_cast<uint32_t>(points * (step + 1)),
                     static_cast<uint32_t>(points * (step + 1)));
            Contains(boost, world.GoldId(), static_cast<uint32_t>(2000 * (step + 1)),
                     static_cast<uint32_t>(2000 * (step + 1)), false);
        }
        return tab;
    };
    const StoreTab& ember = drive(30051, "STORE_TAB_HYPERDRIVE_EMBER", HYPERDRIVE_FIRST_ITEM_ID,
                                  "hyperdrive_ember", EMBER_DRIVE_POINTS);
    drive(30052, "STORE_TAB_HYPERDRIVE_TIDE", HYPERDRIVE_FIRST_ITEM_ID + 2, "hyperdrive_tide",
          TIDE_DRIVE_POINTS);
    // A group lists what its first drive sells, so that it is never an empty shelf.
    *group.add_items() = ember.items(0);
}

/// The shipments have a tab of their own; its one item only holds the tab's place.
void AddShipmentTab(StoreResponse& store) {
    StoreTab& tab = AddTab(store, SHIPMENTS_TAB_ID, "STORE_TAB_SHIPMENTS", SHIPMENT_STORE_ITEM_SIZE, 45);
    AddItem(tab, SHIPMENTS_TAB_ITEM_ID, "STORE_SHIPMENTS_TAB_ITEM", "shard_bundle");
}

void AddStatusTabs(World& world, StoreResponse& store) {
    StoreTab& vip = AddTab(store, 30007, "STORE_TAB_VIP", VIP_STORE_ITEM_SIZE, 50);
    StoreItem& month = AddItem(vip, 31003, "STORE_VIP_MONTH", "vip_month");
    month.set_store_pack_type(GEMS_SUBSCRIPTION_PACK);
    Costs(month, world.GemsId(), 1200);
    month.mutable_vip_data()->mutable_initial_reward()->set_count(300);
    month.mutable_vip_data()->mutable_daily_reward()->set_count(100);
    month.mutable_vip_data()->mutable_total_reward()->set_count(3300);
    // Its tile shows the gems it pays in a block of their own, where the contents stand.
    Contains(month, world.GemsId(), 300, 300, false);
    // A week to try it, with a few gems at once and none each day.
    StoreItem& week = AddItem(vip, VIP_WEEK_ID, "STORE_VIP_WEEK", "vip_month");
    Costs(week, world.GemsId(), 400);
    Contains(week, world.GemsId(), 100, 100);

    StoreTab& pass = AddTab(store, 30001, "STORE_TAB_SEASON_PASS", PASSPORT_STORE_ITEM_SIZE, 60);
    // Said by a pass that cannot be bought: held already, between seasons, or below the platinum's level.
    pass.set_unlock_requirement_key("STORE_SEASON_PASS_LOCKED_REQUIREMENT");
    StoreItem& gold = AddItem(pass, 31070, "STORE_SEASON_PASS_GOLD", "season_pass");
    Costs(gold, world.GemsId(), 950);
    // The running season's gold pass, which a player buys once; between seasons there is none to buy.
    const auto* season = ActivePassportSeason(world);
    if (season != nullptr) {
        Contains(gold, season->PassportItem(), 1, 1);
    }
    gold.set_is_item_locked(season == nullptr || HoldsTheSeasonsGoldPass(world));
    // Beside it the platinum pass, once the player's level reaches what the season asks of it.
    StoreItem& platinum = AddItem(pass, 31071, "STORE_SEASON_PASS_PLATINUM", "season_pass_platinum");
    Costs(platinum, world.GemsId(), 1900);
    const uint64_t platinumPass = season != nullptr ? season->PlatinumPassportItem() : 0;
    if (platinumPass != 0) {
        Contains(platinum, platinumPass, 1, 1);
    }
    platinum.set_is_item_locked(platinumPass == 0 || CountOf(world, platinumPass) > 0 ||
                                world.Player().level() < season->PlatinumLevelRequirement());
}

void Store(World& world, const StoreRequest&, StoreResponse& response) {
    response = StoreOf(world);
    PushSpecialOffers(world);
}
SANDBOX_READ("store", Store);

}  // namespace

StoreResponse StoreOf(World& world) {
    StoreResponse store;
    AddPacks(world, store);
    AddArenaChest(world, store);
    AddFriendlyChest(world, store);
    AddPremium(world, store);
    AddFriendGift(world, store);
    AddSpecialOffers(world, store);
    AddShelves(world, store);
    AddShipmentTab(store);
    AddStatusTabs(world, store);
    AddBundles(world, store);
    AddHyperDrive(world, store);
    return store;
}

void PushSpecialOffers(World& world) {
    const StoreResponse store = StoreOf(world);
    SpecialOfferDynamicMessage offers;
    for (const StoreTab& tab : store.tabs()) {
        for (const StoreItem& item : tab.items()) {
            offers.add_available_store_item_ids(item.id());
        }
    }
    // The tracks that the player may soon buy, which their previews show until the sale begins.
    for (const DailyReward& track : world.Player().daily_rewards()) {
        if (track.is_preview() &&
            (track.store_item_available_time() == 0 || track.store_item_available_time() > world.Now())) {
            offers.add_available_daily_reward_ids(track.reward_id());
        }
    }
    // A player who has bought something is offered the chest and the weekend bundle on the activities screen.
    if (world.Number(OFFERS_EARNED) > 0) {
        for (const auto& [itemId, size] : {std::pair{HERO_CHEST_ID, MEDIUM_STORE_ITEM_SIZE},
                                           std::pair{WEEKEND_BUNDLE_ID, SPECIAL_OFFER_STORE_ITEM_SIZE}}) {
            if (const StoreItem* found = FindStoreItem(store, itemId)) {
                StoreItem& offer = *offers.add_store_items();
                offer = *found;
                offer.set_popup_item_size(size);
                offer.add_special_offer_vgp_placement_triggers("activities");
            }
        }
    }
    world.Push(SPECIAL_OFFER_UPDATED_DYNAMIC_MESSAGE, offers);
}

void EarnSpecialOffers(World& world) {
    if (world.Number(OFFERS_EARNED)++ == 0) {
        PushSpecialOffers(world);
    }
}

uint64_t NextFreeItemTime(const StoreResponse& store, uint64_t now) {
    uint64_t next = 0;
    for (const StoreTab& tab : store.tabs()) {
        for (const StoreItem& item : tab.items()) {
            const uint64_t availableAt = item.purchase_limits().limit_elapsed_timestamp();
            if (item.is_free() && availableAt > now && (next == 0 || availableAt < next)) {
                next = availableAt;
            }
        }
    }
    return next;
}

const StoreItem* FindStoreItem(const StoreResponse& store, uint64_t itemId) {
    for (const StoreTab& tab : store.tabs()) {
        for (const StoreItem& item : tab.items()) {
            if (item.id() == itemId) {
                return &item;
            }
        }
    }
    return nullptr;
}

namespace {

/// Whether the offer is one of the packs tab's, wherever it is bought.
bool IsStorePack(World& world, uint64_t itemId) {
    const StoreResponse store = StoreOf(world);
    const auto tab = std::ranges::find(store.tabs(), PACKS_TAB_ID, &StoreTab::id);
    return tab != store.tabs().end() &&
           std::ranges::find(tab->items(), itemId, &StoreItem::id) != tab->items().end();
}

}  // namespace

void GrantStoreItem(World& world, const StoreItem& item, BuyStoreItemResponse& response) {
    const std::string storeBefore = StoreOf(world).SerializeAsString();
    // The VIP month makes the player a VIP from now, or adds its days to a standing that has not run out yet,
    // and pays gems each day; the week only adds its days. The reply tells the client when the standing ends.
    const bool isMonth = item.store_pack_type() == GEMS_SUBSCRIPTION_PACK;
    if (isMonth || item.id() == VIP_WEEK_ID) {
        Player& player = world.Player();
        const bool wasVip = player.vip_expire_timestamp() > world.Now();
        player.set_vip_expire_timestamp(std::max(player.vip_expire_timestamp(), world.Now()) +
                                        (isMonth ? VIP_MONTH_S : VIP_WEEK_S));
        if (!wasVip) {
            GiveTheDaysVipAttempts(world);
        }
        if (isMonth) {
            if (!wasVip || world.Number(VIP_GEM_DAYS_OWED) == 0) {
                world.Number(VIP_GEMS_PAID_DAY) = static_cast<int64_t>(world.DayStart());
            }
            world.Number(VIP_GEM_DAYS_OWED) += VIP_MONTH_DAYS;
            world.Number(VIP_DAILY_GEMS) = static_cast<int64_t>(item.vip_data().daily_reward().count());
        }
        PlayerVipStatusUpdatedDynamicMessage standing;
        standing.set_expire_timestamp(player.vip_expire_timestamp());
        world.Push(PLAYER_VIP_STATUS_UPDATED_DYNAMIC_MESSAGE, standing);
    }
    for (const ItemCountRange& range : item.item_counts()) {
        // A season's pass brings what its track gave for the levels reached already.
        if (GrantPassportSeasonPass(world, response.mutable_inventory_delta(), range.item_id())) {
            continue;
        }
        Grant(world, response.mutable_inventory_delta(), range.item_id(),
              DrawCount(world, range.count_min(), range.count_max()));
    }
    for (serverproto::Unit& boosted : UnitsBoostedBy(world, item)) {
        const bool joins = FindUnit(world, boosted.definition_id()) == nullptr;
        PutUnit(world, response.mutable_inventory_delta(), std::move(boosted));
        if (joins) {
            CountDeed(world, Deed::UnitRecruited);
        }
    }
    if (item.player_activity() != 0) {
        AdvanceActivity(world, item.player_activity(), 1);
    }
    if (IsStorePack(world, item.id())) {
        CountDeed(world, Deed::PackOpened);
    }
    // A track bought starts at its first reward, which can be claimed at once.
    if (item.daily_reward_id() != 0) {
        for (DailyReward& track : *world.Player().mutable_daily_rewards()) {
            if (track.reward_id() == item.daily_reward_id()) {
                track = DailyReward();
                track.set_reward_id(item.daily_reward_id());
            }
        }
        response.set_daily_reward_id(item.daily_reward_id());
    }
    for (const StoreItemGrant& group : ChanceGrantsOf(world, item)) {
        if (world.Dice().Value() >= group.percent_chance()) {
            continue;
        }
        if (const StoreItemGrantOption* drawn = DrawOption(world, group)) {
            Grant(world, response.mutable_inventory_delta(), drawn->item().item_id(),
                  DrawCount(world, drawn->item().count_min(), drawn->item().count_max()));
        }
    }
    if (const std::optional<DriveCourse> course = CourseOf(world, item)) {
        *response.mutable_progression_info() = DescribeCourse(world, *course);
        TakeCourse(world, *course);
    }
    if (item.has_purchase_limits()) {
        ++world.DailyNumber("store.bought." + std::to_string(item.id()));
        const StoreResponse store = StoreOf(world);
        if (const StoreItem* now = FindStoreItem(store, item.id())) {
            *response.mutable_purchase_limits() = now->purchase_limits();
        }
    }
    // A purchase that changed the store, as an offer that runs into a limit, is sold once or unlocks another,
    // answers the store whole: the client's shelves would go on selling what it sold. So does one that fills
    // a chest, whose reveal tells how full it is.
    StoreResponse storeAfter = StoreOf(world);
    if (item.player_activity() != 0 || storeAfter.SerializeAsString() != storeBefore) {
        *response.mutable_refreshed_store() = std::move(storeAfter);
    }
}

std::vector<serverproto::Unit> UnitsBoostedBy(World& world, const StoreItem& item) {
    // The banner raises Brindle a level, the chest its heroes five; a hero the player has not yet joins, the
    // chest's at its levels. No boost passes the highest level a unit may have, and a unit that stands there
    // already is not raised.
    const uint64_t levels = item.id() == HERO_CHEST_ID ? HERO_CHEST_UPGRADE_LEVELS : 1;
    std::vector<uint64_t> heroes;
    if (item.id() == HERO_CHEST_ID) {
        heroes = {BRINDLE_ID, TOLLA_ID};
    } else if (item.id() == BRINDLES_BANNER_ID) {
        heroes = {BRINDLE_ID};
    }
    const uint64_t highest = HighestUnitLevel(world);
    std::vector<serverproto::Unit> raised;
    for (const uint64_t unitId : heroes) {
        const serverproto::Unit* owned = FindUnit(world, unitId);
        serverproto::Unit boosted = owned != nullptr ? *owned : MakeUnit(world, unitId);
        // The banner's Brindle joins as he is made.
        if (owned != nullptr || item.id() == HERO_CHEST_ID) {
            const uint64_t level = std::min(boosted.level() + levels, highest);
            if (level <= boosted.level() && owned != nullptr) {
                continue;
            }
            boosted.set_level(std::max(level, boosted.level()));
        }
        WorkOutStats(world, boosted);
        raised.push_back(std::move(boosted));
    }
    return raised;
}

std::vector<StoreItemGrant> ChanceGrantsOf(World& world, const StoreItem& item) {
    if (item.id() != HERO_CHEST_ID) {
        return {};
    }
    // The chest also draws one bonus: rare runes now and then, and a tonic most of the time. The options'
    // chances make up the whole draw, so that the odds shown are the odds drawn.
    StoreItemGrant bonus;
    bonus.set_title_loc_key("STORE_ODDS_BONUS_DRAW");
    bonus.set_percent_chance(0.2525f);
    for (const auto& [itemId, least, most, chance] :
         {std::tuple{TRAINING_TONIC_ID, 10U, 30U, 0.8771f}, std::tuple{world.GoldId(), 1000U, 5000U, 0.1184f},
          std::tuple{FALLING_STAR_RUNES_ID, 1U, 3U, 0.00445f},
          std::tuple{GLIMMER_RUNES_ID, 1U, 1U, 0.00005f}}) {
        StoreItemGrantOption& option = *bonus.add_options();
        option.mutable_item()->set_item_id(itemId);
        option.mutable_item()->set_count_min(least);
        option.mutable_item()->set_count_max(most);
        option.mutable_item()->set_guaranteed(false);
        option.set_percent_chance(chance);
    }
    return {bonus};
}

std::optional<HyperdriveProgressionInfo> DriveProgressionOf(World& world, const StoreItem& item) {
    if (std::optional<DriveCourse> course = CourseOf(world, item)) {
        return DescribeCourse(world, *course);
    }
    return std::nullopt;
}

bool IsStoreChestOpen(World& world, const StoreItem& item) {
    if (item.player_activity() == 0) {
        return true;
    }
    const PlayerActivity* chest = StoreChestOf(world, item);
    return chest != nullptr && chest->current_value() < chest->required_value();
}

}  // namespace Taviolo::Sandbox
