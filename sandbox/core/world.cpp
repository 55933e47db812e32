#include "sandbox/core/world.h"

#include "engine/core/clock.h"
#include "sandbox/core/content_host.h"
#include "sandbox/core/outside_texts.h"
#include "sandbox/core/player_rules.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t SECONDS_IN_DAY = 86'400;
constexpr const char* PLAYER_KEY = "player";

}  // namespace

World::World(const ContentHost& content, std::filesystem::path saveFile)
    : _content(content), _saved(std::move(saveFile)), _dice(Random::For("Sandbox::World")) {}

const Gamedata::StaticGamedata& World::Data() const {
    return _content.GamedataRoot();
}

const Gamedata::Constants& World::Constants() const {
    return *List(Data().Constants()).front();
}

const Gamedata::Unit& World::UnitDef(uint64_t id) const {
    return Given(List(Data().Unit()).Find(&Gamedata::Unit::Id, id), "unit");
}

const Gamedata::Spell& World::SpellDef(uint64_t id) const {
    return Given(List(Data().Spell()).Find(&Gamedata::Spell::Id, id), "spell");
}

const Gamedata::InventoryItem& World::ItemDef(uint64_t id) const {
    return Given(List(Data().InventoryItem()).Find(&Gamedata::InventoryItem::Id, id), "item");
}

uint64_t World::GoldId() const {
    return OrEmpty(Constants().CurrencyIds()).Grind();
}

uint64_t World::GemsId() const {
    return OrEmpty(Constants().CurrencyIds()).Premium();
}

uint64_t World::Now() const {
    return Clock::UtcNow().ToUnixSeconds();
}

uint64_t World::DayStart() const {
    return Now() / SECONDS_IN_DAY * SECONDS_IN_DAY;
}

uint64_t World::DayEnd() const {
    return DayStart() + SECONDS_IN_DAY;
}

serverproto::Player& World::Player() {
    return Record<serverproto::Player>(PLAYER_KEY);
}

int64_t& World::DailyNumber(const std::string& key) {
    const auto today = static_cast<int64_t>(DayStart());
    if (std::exchange(Number(key + ".day"), today) != today) {
        Number(key) = 0;
    }
    return Number(key);
}

void World::StartAfresh() {
    _saved.Clear();
    CreatePlayer(*this);
}

void World::Push(DynamicMessageType type, const ProtoMessage& message) {
    DynamicMessage& push = _effects.Pushes.emplace_back();
    push.set_type(type);
    OutsideTexts& outside = Memory<OutsideTexts>();
    if (!outside.IsOn) {
        push.set_payload(message.SerializeAsString());
        return;
    }
    const std::unique_ptr<ProtoMessage> disguised(message.New());
    disguised->CopyFrom(message);
    outside.Disguise(*disguised, Player().username());
    push.set_payload(disguised->SerializeAsString());
}

void World::ExpireCache(const std::string& rpcName) {
    ExpireRpcCacheMessage message;
    message.set_rpc_name(rpcName);
    Push(EXPIRE_RPC_CACHE_MESSAGE, message);
}

void World::CacheFor(TimeSpan lifetime, int numToKeep) {
    CacheSettings& settings = _effects.Caching.emplace();
    settings.set_expire_timestamp((Clock::UtcNow() + lifetime).ToUnixSeconds());
    settings.set_num_to_keep(numToKeep);
}

void World::After(TimeSpan delay, Task task) {
    _effects.Tasks.emplace_back(delay, std::move(task));
}

std::string World::SocketUrl() const {
    return "ws" + _url.substr(_url.find(':'));
}

World::Effects World::Transact(const Task& task) {
    _effects = {};
    // What the passing of time changes is no change of the call's.
    std::string caughtUp;
    try {
        if (Player().id().empty()) {
            StartAfresh();
        }
        CatchUp(*this);
        caughtUp = _saved.Uncommitted();
        task(*this);
        Settle(*this);
    } catch (...) {
        _saved.Rollback();
        throw;
    }
    _saved.Commit();
    _effects.HasChanged = _saved.Committed() != caughtUp;
    return std::exchange(_effects, {});
}

}  // namespace Taviolo::Sandbox
