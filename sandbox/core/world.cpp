#include "sandbox/core/world.h"

#include <exception>

#include "sandbox/core/content_host.h"
#include "sandbox/core/outside_texts.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/server_clock.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t SECONDS_IN_DAY = 86'400;
constexpr const char* PLAYER_KEY = "player";
/// A daily number's key and this name the day that it counts.
constexpr const char* DAY_SUFFIX = ".day";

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
    return ServerClock::UtcNow().ToUnixSeconds();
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
    // Dated once the call is over, so that a look at one that counts nothing today saves nothing. Outside a
    // call, the day may have turned since its date.
    const int64_t day = Number(key + DAY_SUFFIX);
    if (day != 0 && day != static_cast<int64_t>(DayStart())) {
        Number(key) = 0;
        _saved.Erase(key + DAY_SUFFIX);
    }
    _dailyKeys.insert(key);
    return Number(key);
}

void World::ForgetPastDays() {
    const auto today = static_cast<int64_t>(DayStart());
    const std::map<std::string, int64_t> numbers = _saved.Numbers();
    for (const auto& [key, day] : numbers) {
        if (!key.ends_with(DAY_SUFFIX)) {
            continue;
        }
        const std::string counted = key.substr(0, key.size() - std::string_view(DAY_SUFFIX).size());
        if (day != today || !numbers.contains(counted)) {
            _saved.Erase(key);
            _saved.Erase(counted);
        }
    }
}

void World::DateDailyNumbers() {
    const auto today = static_cast<int64_t>(DayStart());
    for (const std::string& key : std::exchange(_dailyKeys, {})) {
        if (Number(key) != 0) {
            Number(key + DAY_SUFFIX) = today;
        } else {
            _saved.Erase(key + DAY_SUFFIX);
        }
    }
}

World::Beforehand::Beforehand(World& world)
    : _world(world),
      _isUnchanged(world._found && !world._saved.HasChangedSince(*world._found)),
      _exceptions(std::uncaught_exceptions()) {}

World::Beforehand::~Beforehand() {
    // A call that throws is undone whole.
    if (_isUnchanged && std::uncaught_exceptions() == _exceptions) {
        _world._found = _world._saved.Marked();
    }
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
    settings.set_expire_timestamp((ServerClock::UtcNow() + lifetime).ToUnixSeconds());
    settings.set_num_to_keep(numToKeep);
}

void World::After(TimeSpan delay, Task task) {
    _effects.Tasks.emplace_back(delay, std::move(task));
}

std::string World::SocketUrl() const {
    return "ws" + _url.substr(_url.find(':'));
}

World::Effects World::Transact(const Task& task) {
    // One may run inside another, as a part of a call or a look aside: the outer one goes on as it was, and
    // only the outermost saves or goes back to what was saved.
    struct Outer {
        Effects effects;
        std::set<std::string> dailyKeys;
        std::optional<SavedGame::Mark> found;
    };
    const bool isOutermost = _depth == 0;
    const std::optional<SavedGame::Mark> mark = isOutermost ? std::nullopt : std::optional(_saved.Marked());
    const bool isOuterUnchanged = !isOutermost && _found && !_saved.HasChangedSince(*_found);
    Outer outer{std::exchange(_effects, {}), std::exchange(_dailyKeys, {}), std::exchange(_found, {})};
    ++_depth;
    const auto resume = [&] {
        --_depth;
        _effects = std::move(outer.effects);
        _dailyKeys = std::move(outer.dailyKeys);
        _found = std::move(outer.found);
    };
    // What the passing of time changes is no change of the call's.
    try {
        if (Player().id().empty()) {
            StartAfresh();
        }
        ForgetPastDays();
        CatchUp(*this);
        DateDailyNumbers();
        _found = _saved.Marked();
        task(*this);
        Settle(*this);
        DateDailyNumbers();
    } catch (...) {
        if (mark) {
            _saved.RollbackTo(*mark);
        } else {
            _saved.Rollback();
        }
        resume();
        throw;
    }
    Effects effects = std::exchange(_effects, {});
    effects.ChangedKeys = _saved.ChangedSince(*_found);
    effects.HasChanged = !effects.ChangedKeys.empty();
    if (isOutermost) {
        _saved.Commit();
    }
    resume();
    // What the inner one only brought about beforehand is no change of the outer's either.
    if (isOuterUnchanged && !effects.HasChanged) {
        _found = _saved.Marked();
    }
    return effects;
}

void World::Attempt(const Task& task) {
    const SavedGame::Mark mark = _saved.Marked();
    const Effects effects = _effects;
    const std::set<std::string> dailyKeys = _dailyKeys;
    const std::optional<SavedGame::Mark> found = _found;
    try {
        task(*this);
    } catch (...) {
        _saved.RollbackTo(mark);
        _effects = effects;
        _dailyKeys = dailyKeys;
        _found = found;
        throw;
    }
}

}  // namespace Taviolo::Sandbox
