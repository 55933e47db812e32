#include "engine/core/message.h"

#include <google/protobuf/arena.h>
#include <google/protobuf/message_lite.h>
#include <google/protobuf/stubs/logging.h>

#include <algorithm>
#include <atomic>
#include <limits>

namespace Engine::Detail {

namespace {

using google::protobuf::Arena;
using google::protobuf::MessageLite;

/// An arena with its count, and the arenas whose records have been linked into it.
struct SharedArena {
    Arena arena;
    std::atomic<int> handles = 0;
    std::vector<ArenaHandle> retained;
};

/// Every arena is the first member of a `SharedArena`.
SharedArena& SharedOf(Arena* arena) {
    return *reinterpret_cast<SharedArena*>(arena);
}

bool Retains(Arena* holder, Arena* arena) {
    return std::ranges::any_of(SharedOf(holder).retained, [arena](const ArenaHandle& retained) {
        return retained.Get() == arena || Retains(retained.Get(), arena);
    });
}

}  // namespace

ArenaHandle::ArenaHandle(Arena* arena) : _arena(arena) {
    if (_arena != nullptr) {
        SharedOf(_arena).handles.fetch_add(1, std::memory_order_relaxed);
    }
}

ArenaHandle& ArenaHandle::operator=(ArenaHandle other) noexcept {
    std::swap(_arena, other._arena);
    return *this;
}

ArenaHandle::~ArenaHandle() {
    if (_arena != nullptr && SharedOf(_arena).handles.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete &SharedOf(_arena);
    }
}

ArenaHandle ArenaHandle::Create() {
    return ArenaHandle(&(new SharedArena)->arena);
}

Arena* RequireArena(const MessageLite* message) {
    if (message != nullptr && message->GetArena() == nullptr) {
        throw std::logic_error("This " + message->GetTypeName() + " lies in no tree made by NewMessage");
    }
    return message != nullptr ? message->GetArena() : nullptr;
}

bool ParseInto(MessageLite& message, std::string_view bytes) {
    // The caller reports bytes that do not parse.
    const google::protobuf::LogSilencer silencer;
    return bytes.size() <= std::numeric_limits<int>::max() &&
           message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
}

MessageLite* LinkInto(Arena* target, MessageLite& message) {
    Arena* source = message.GetArena();
    if (target == nullptr || Retains(source, target)) {
        MessageLite* copy = message.New(target);
        copy->CheckTypeAndMergeFrom(message);
        return copy;
    }
    std::vector<ArenaHandle>& retained = SharedOf(target).retained;
    if (source != target && std::ranges::find(retained, source, &ArenaHandle::Get) == retained.end()) {
        retained.emplace_back(source);
    }
    return &message;
}

}  // namespace Engine::Detail
