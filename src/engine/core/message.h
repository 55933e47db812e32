#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/errors.h"

namespace google::protobuf {
class Arena;
class MessageLite;
template <class Element>
class RepeatedPtrField;
}  // namespace google::protobuf

namespace Engine {

namespace Detail {

/// Shared ownership of the arena that one message tree lives on. Handles may be copied on any thread.
class ArenaHandle {
public:
    ArenaHandle() = default;
    /// `arena` is null or was made by `Create`.
    explicit ArenaHandle(google::protobuf::Arena* arena);
    ArenaHandle(const ArenaHandle& other) : ArenaHandle(other._arena) {}
    ArenaHandle(ArenaHandle&& other) noexcept : _arena(std::exchange(other._arena, nullptr)) {}
    ArenaHandle& operator=(ArenaHandle other) noexcept;
    ~ArenaHandle();

    static ArenaHandle Create();

    google::protobuf::Arena* Get() const { return _arena; }

private:
    google::protobuf::Arena* _arena = nullptr;
};

google::protobuf::Arena* RequireArena(const google::protobuf::MessageLite* message);
bool ParseInto(google::protobuf::MessageLite& message, std::string_view bytes);

/// `message` itself, its arena now retained by `target`; or a copy on `target` where that would close a
/// circle.
google::protobuf::MessageLite* LinkInto(google::protobuf::Arena* target,
                                        google::protobuf::MessageLite& message);

}  // namespace Detail

/// A nullable pointer to a protocol message that keeps the message's whole tree alive. Handles share the
/// message, so an edit through one shows through all. A pointer into a tree converts to one:
///
///     Message<Unit> unit = player->mutable_units(0);
///     Message<InventoryDelta> delta = Share(reply->inventory_delta());      // null when absent
template <class T>
class Message {
public:
    Message() = default;
    Message(std::nullptr_t) {}
    /// `message` lies in a tree made by `NewMessage`.
    Message(T* message) : _arena(Detail::RequireArena(message)), _message(message) {}

    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Message(const Message<U>& other) : Message(static_cast<T*>(other.Get())) {}

    Message(const Message&) = default;
    Message(Message&& other) noexcept
        : _arena(std::move(other._arena)), _message(std::exchange(other._message, nullptr)) {}

    Message& operator=(Message other) noexcept {
        _arena = std::move(other._arena);
        _message = other._message;
        return *this;
    }

    T* Get() const { return _message; }
    T* operator->() const { return &Require(_message); }
    T& operator*() const { return Require(_message); }

    explicit operator bool() const { return _message != nullptr; }
    /// Handles are equal when they point to the same record.
    bool operator==(const Message& other) const { return _message == other._message; }
    bool operator==(const T* other) const { return _message == other; }
    bool operator==(std::nullptr_t) const { return _message == nullptr; }

private:
    Detail::ArenaHandle _arena;
    T* _message = nullptr;
};

/// An empty message, the root of a new tree.
template <class T>
Message<T> NewMessage() {
    const Detail::ArenaHandle arena = Detail::ArenaHandle::Create();
    return T::default_instance().New(arena.Get());
}

/// A deep copy, the root of a new tree.
template <class T>
Message<T> CopyMessage(const T& source) {
    Message<T> copy = NewMessage<T>();
    copy->CopyFrom(source);
    return copy;
}

/// The bytes that peers expect of `message`: as the library writes them, but with a float or double of -0
/// left out, as one of 0 is. The library writes the sign, which no peer does.
std::string WireBytes(const google::protobuf::MessageLite& message);

/// The message that `bytes` encode, or null when they do not parse.
template <class T>
Message<T> ParseMessage(std::string_view bytes) {
    Message<T> message = NewMessage<T>();
    return Detail::ParseInto(*message, bytes) ? message : nullptr;
}

/// A handle to a record reached through a plain accessor. An absent sub-message gives null, and a message
/// that lies in no tree (one on the stack) gives a copy.
template <class T>
Message<T> Share(const T& message) {
    if (&message == &T::default_instance()) {
        return nullptr;
    }
    return message.GetArena() != nullptr ? Message<T>(const_cast<T*>(&message)) : CopyMessage(message);
}

/// Handles to all records of a repeated field: a list to keep, sort or walk while the field changes.
template <class T>
std::vector<Message<T>> ShareAll(const google::protobuf::RepeatedPtrField<T>& list) {
    std::vector<Message<T>> messages;
    messages.reserve(list.size());
    for (const T& message : list) {
        messages.push_back(Share(message));
    }
    return messages;
}

/// Appends the record itself, not a copy, to a list of another tree, which from then on keeps the record's
/// tree alive. Links run one way only: a record whose tree already keeps the list's alive is copied after
/// all.
template <class T>
Message<T> Adopt(google::protobuf::RepeatedPtrField<T>* list, const Message<T>& message) {
    T* linked = static_cast<T*>(Detail::LinkInto(list->GetArena(), *message));
    list->UnsafeArenaAddAllocated(linked);
    return linked;
}

/// The same, in place of the element at `index`. Handles to the old element stay good.
template <class T>
Message<T> AdoptAt(google::protobuf::RepeatedPtrField<T>* list, int index, const Message<T>& message) {
    At(*list, index);
    Message<T> linked = Adopt(list, message);
    list->SwapElements(index, list->size() - 1);
    list->UnsafeArenaReleaseLast();
    return linked;
}

/// The same for a singular field, which a null `message` clears:
///
///     Adopt(*player, &Player::unsafe_arena_set_allocated_profile, profile);
template <class Parent, class T>
void Adopt(Parent& parent, void (Parent::*setField)(T*), const Message<T>& message) {
    (parent.*setField)(message ? static_cast<T*>(Detail::LinkInto(parent.GetArena(), *message)) : nullptr);
}

/// Empties a repeated field and leaves its records as they are for the handles that still hold them.
template <class T>
void EraseAll(google::protobuf::RepeatedPtrField<T>* list) {
    list->erase(list->begin(), list->end());
}

/// Removes the records that `shouldErase` picks, leaving them as they are, and tells how many there were.
template <class T, class Test>
int EraseIf(google::protobuf::RepeatedPtrField<T>* list, Test shouldErase) {
    const int size = list->size();
    int kept = 0;
    for (int index = 0; index < size; ++index) {
        if (!shouldErase(list->Get(index))) {
            list->SwapElements(kept++, index);
        }
    }
    list->DeleteSubrange(kept, size - kept);
    return size - kept;
}

}  // namespace Engine

template <class T>
struct std::hash<Engine::Message<T>> {
    size_t operator()(const Engine::Message<T>& message) const { return std::hash<T*>{}(message.Get()); }
};
