#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/random.h"
#include "sandbox/core/refusal.h"
#include "sandbox/core/saved_game.h"

namespace Taviolo::Sandbox {

class ContentHost;

/// All that the sandbox knows, as its handlers see it. They run one at a time, off the main thread, so they
/// use no `Object`, `Callback` or service of the client. Keep no reference into it from one call to the next.
class World {
public:
    using Task = std::function<void(World&)>;

    /// What one call or task has asked for, besides its changes to the saved game.
    struct Effects {
        std::vector<DynamicMessage> Pushes;
        std::optional<CacheSettings> Caching;
        TimeSpan ReplyDelay;
        std::vector<std::pair<TimeSpan, Task>> Tasks;
        /// Whether it changed the saved game, besides what the time that had passed changed.
        bool HasChanged = false;
        /// The keys of what it changed, if it did.
        std::vector<std::string> ChangedKeys;
    };

    World(const ContentHost& content, std::filesystem::path saveFile);

    // Game data. A lookup that misses is a client fault, with `NotFound`.

    const Gamedata::StaticGamedata& Data() const;
    const Gamedata::Constants& Constants() const;
    const Gamedata::Unit& UnitDef(uint64_t id) const;
    const Gamedata::Spell& SpellDef(uint64_t id) const;
    const Gamedata::InventoryItem& ItemDef(uint64_t id) const;
    uint64_t GoldId() const;
    uint64_t GemsId() const;

    // Time, in seconds since 1970. The game day runs from midnight to midnight, UTC.

    uint64_t Now() const;
    uint64_t DayStart() const;
    uint64_t DayEnd() const;

    // What is saved. Start a key with the feature's name: "store.shipments".

    serverproto::Player& Player();
    /// Any message serves as a record. It is empty at first, and looking at it so saves nothing.
    template <class T>
    T& Record(const std::string& key) {
        return static_cast<T&>(_saved.Record(key, T::default_instance()));
    }
    /// The same, for a record whose being there is what counts, as `HasRecord` tells: saved even while empty.
    template <class T>
    T& Keep(const std::string& key) {
        return static_cast<T&>(_saved.Keep(key, T::default_instance()));
    }
    /// Whether the record holds something or is kept.
    bool HasRecord(const std::string& key) const { return _saved.HasRecord(key); }
    /// 0 at first, and not saved while 0.
    int64_t& Number(const std::string& key) { return _saved.Number(key); }
    /// The same, but 0 again on each new day.
    int64_t& DailyNumber(const std::string& key);
    void Forget(const std::string& key) { _saved.Erase(key); }
    /// While one stands, what changes is what a live server would have had before the call: what the sandbox
    /// makes up on the first look at it (the sample clubs, a floor's layout, when a sale ends) or what time
    /// has brought (a raid's cooldown over). It is saved, but it is no change of the call's, so that a read
    /// stays a read. Once the call has changed anything, what follows goes with that change.
    ///
    ///     if (since == 0) {
    ///         const World::Beforehand madeUp(world);
    ///         since = world.Now();
    ///     }
    class Beforehand {
    public:
        explicit Beforehand(World& world);
        ~Beforehand();
        Beforehand(const Beforehand&) = delete;
        Beforehand& operator=(const Beforehand&) = delete;

    private:
        World& _world;
        bool _isUnchanged;
        int _exceptions;
    };
    /// Forgets all that is saved, and makes a new player.
    void StartAfresh();

    /// The one `T` of this sandbox, for what is neither saved nor undone, such as a battle under way.
    template <class T>
    T& Memory() {
        std::shared_ptr<void>& memory = _memories[typeid(T)];
        if (!memory) {
            memory = std::make_shared<T>();
        }
        return *static_cast<T*>(memory.get());
    }

    Random& Dice() { return _dice; }

    // Talking to the client. None of it happens if the call is refused.

    /// Rides on the reply to the call being answered; from a task, it goes out of band.
    void Push(DynamicMessageType type, const ProtoMessage& message);
    /// Makes the client drop its cached replies of that RPC.
    void ExpireCache(const std::string& rpcName);
    /// Lets the client answer equal requests from this reply.
    void CacheFor(TimeSpan lifetime, int numToKeep = 1);
    void DelayReply(TimeSpan delay) { _effects.ReplyDelay = delay; }
    /// Runs `task` later. It does not outlast the sandbox.
    void After(TimeSpan delay, Task task);

    /// "http://127.0.0.1:PORT" and "ws://127.0.0.1:PORT"
    const std::string& Url() const { return _url; }
    std::string SocketUrl() const;

    // For the server.

    const ContentHost& Content() const { return _content; }
    /// What is saved, as it stands.
    const SavedGame& Saved() const { return _saved; }
    void SetUrl(std::string url) { _url = std::move(url); }
    /// Brings the player up to the present, runs `task` and saves. What it throws is passed on, with nothing
    /// changed. Inside another, it saves with the outer one: what it throws undoes only its own changes.
    Effects Transact(const Task& task);
    /// Runs `task` as a part of the call under way, as one handler answers for another. What it throws is
    /// passed on, with its own changes and what it asked of the client undone; the call's others stay.
    void Attempt(const Task& task);

private:
    /// Forgets the daily numbers of days past, as the passing of time does.
    void ForgetPastDays();
    /// Dates the daily numbers that the call used and that count anything today.
    void DateDailyNumbers();

    const ContentHost& _content;
    SavedGame _saved;
    /// Those used by the call under way.
    std::set<std::string> _dailyKeys;
    /// What the call under way found, with what was brought about beforehand: a change from it is the call's.
    std::optional<SavedGame::Mark> _found;
    std::map<std::type_index, std::shared_ptr<void>> _memories;
    Random _dice;
    Effects _effects;
    /// How many transactions are under way, each inside the one before.
    int _depth = 0;
    std::string _url;
};

}  // namespace Taviolo::Sandbox
