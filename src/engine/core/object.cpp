/*
 * Keeps track of how long objects live and deletes them at the end of the frame. Each object has a
 * separate `Lifetime` that counts owners and observers and stays until both counts are zero, so
 * handles can still ask about an object that is gone. Losing the last owner, or `Expire`, puts the
 * object in a queue that `CollectGarbage` empties. While an object is being built, a
 * `Construction` on the stack tells the `Object` constructor its class and container. The queue
 * and the counts have no lock.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <vector>

#include "engine/di/container.h"

namespace Engine {

namespace {

/// An object to look at when the frame ends. The entry observes the lifetime, which so outlasts it.
struct Garbage {
    Object* object;
    Detail::Lifetime* lifetime;
};

std::vector<Garbage>& GarbageQueue() {
    // Never destroyed: static handles release their objects while the process exits.
    static auto* queue = new std::vector<Garbage>;
    return *queue;
}

// The innermost construction under way on this thread; each one remembers the one around it, so a
// constructor may itself call `New`.
thread_local Detail::Construction* s_construction = nullptr;

void QueueForCollection(Detail::Lifetime* lifetime) {
    // The flag keeps an object to one entry at a time, since a second would delete it twice. The
    // observer added here is given back by `CollectGarbage`.
    if (!std::exchange(lifetime->isQueued, true)) {
        ++lifetime->observers;
        GarbageQueue().push_back({lifetime->object, lifetime});
    }
}

void DeleteIfUnused(Detail::Lifetime* lifetime) {
    if (lifetime->owners == 0 && lifetime->observers == 0) {
        delete lifetime;
    }
}

}  // namespace

Detail::Lifetime* Detail::LifetimeOf(const Object* object) {
    return object != nullptr ? object->_lifetime : nullptr;
}

// Queues a live object instead of deleting it, so a new owner taken before the frame ends can
// still save it. Once the object is gone or expired, only the `Lifetime` is left to free.
void Detail::ReleaseOwner(Lifetime* lifetime) {
    if (--lifetime->owners > 0) {
        return;
    }
    if (lifetime->object != nullptr) {
        QueueForCollection(lifetime);
    } else {
        DeleteIfUnused(lifetime);
    }
}

void Detail::ReleaseObserver(Lifetime* lifetime) {
    --lifetime->observers;
    DeleteIfUnused(lifetime);
}

Detail::Construction::Construction(ClassInfo& info, Container* scope)
    : _info(info), _scope(scope), _outer(std::exchange(s_construction, this)), _recorder(info) {}

// Also runs when the constructor throws, so the outer construction is current again.
Detail::Construction::~Construction() {
    s_construction = _outer;
}

void Detail::Construction::Finish(const void* instance) {
    _recorder.Finish(instance);
}

Object::Object() {
    // Each `Construction` serves one object. A plain `Object` member of a class made by `New`
    // finds it already claimed and throws, as does one on the stack with no construction under
    // way.
    if (s_construction == nullptr || std::exchange(s_construction->_isClaimed, true)) {
        throw std::logic_error(
            "An Engine::Object is made by New<T>(), never on the stack or as a plain member");
    }
    _class = &s_construction->_info;
    _scope = s_construction->_scope;
    // An object observes its own lifetime until its destructor has run.
    _lifetime = new Detail::Lifetime{.object = this, .observers = 1};
    // Comes last, so a constructor that throws above leaves the count as it was.
    ++_class->liveCount;
}

Object::~Object() {
    // Still queued only when a constructor threw after it had handed out a reference.
    if (_lifetime->isQueued) {
        for (Garbage& garbage : GarbageQueue()) {
            if (garbage.lifetime == _lifetime) {
                // The failed `new` frees the memory itself; `CollectGarbage` will then delete a
                // null pointer, which does nothing.
                garbage.object = nullptr;
            }
        }
    }
    --_class->liveCount;
    _lifetime->object = nullptr;
    // Comes last because it may free the `Lifetime`.
    Detail::ReleaseObserver(_lifetime);
}

void* Object::As(Type type) {
    for (const Detail::BaseInfo& base : _class->bases) {
        if (base.type == type) {
            // The offsets count from the start of the most derived object, which
            // `dynamic_cast<void*>` finds.
            return static_cast<std::byte*>(dynamic_cast<void*>(this)) + base.offset;
        }
    }
    return nullptr;
}

bool Object::IsA(Type type) const {
    return std::ranges::any_of(_class->bases,
                               [type](const Detail::BaseInfo& base) { return base.type == type; });
}

Container& Object::Scope() const {
    // The default container is looked up on each call, so an object without its own follows a
    // change of default.
    Container* scope = _scope ? _scope.Get() : Container::Default();
    if (scope == nullptr) {
        throw BindingError(GetType().FullName() +
                           " was made outside any container, and there is no default one");
    }
    return *scope;
}

void Object::Expire() {
    if (!IsExpired()) {
        // Queueing must come first: the entry copies the object's address, which the next line
        // clears. A second call does nothing.
        QueueForCollection(_lifetime);
        _lifetime->object = nullptr;
    }
}

void CollectGarbage() {
    // Each destructor may add to the queue, so chains of owners go in one pass and without recursion.
    std::vector<Garbage>& queue = GarbageQueue();
    // Walks by index and copies the entry, because a destructor may make the vector grow and move
    // its elements.
    for (size_t index = 0; index < queue.size(); ++index) {
        const auto [object, lifetime] = queue[index];
        // Cleared before the delete, so the destructor need not search the queue, and an object
        // that is kept can be queued again later.
        lifetime->isQueued = false;
        if (lifetime->owners == 0 || lifetime->object == nullptr) {
            // Handles test as null while the destructor runs, and a reference taken and dropped
            // there does not queue the object again.
            lifetime->object = nullptr;
            delete object;
        }
        Detail::ReleaseObserver(lifetime);
    }
    queue.clear();
}

std::map<std::string, int> LiveObjectCounts() {
    std::map<std::string, int> counts;
    for (const Detail::ClassInfo* info : Detail::AllClasses()) {
        if (info->liveCount > 0) {
            // Adds rather than assigns, so classes that share a full name are counted together.
            counts[info->type.FullName()] += info->liveCount;
        }
    }
    return counts;
}

int LiveObjectCount() {
    int count = 0;
    for (const Detail::ClassInfo* info : Detail::AllClasses()) {
        count += info->liveCount;
    }
    return count;
}

int LiveObjectCount(Type type) {
    int count = 0;
    for (const Detail::ClassInfo* info : Detail::AllClasses()) {
        count += info->type == type ? info->liveCount : 0;
    }
    return count;
}

}  // namespace Engine
