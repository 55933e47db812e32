/*
 * Manages the shared life of protobuf arenas and carries records to and from bytes. Handles count
 * the users of an arena, and the last one to go deletes it. LinkInto lets a record in one arena be
 * used from another by storing a handle to its arena there, and copies the record where that would
 * close a cycle. ParseInto repairs malformed texts only after a plain parse has failed, and
 * WireBytes writes single negative zeros as plain ones.
 */
#include "engine/core/message.h"

#include <google/protobuf/arena.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <google/protobuf/message_lite.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/wire_format_lite.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/icu_text.h"

namespace Engine::Detail {

namespace {

using google::protobuf::Arena;
using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::MessageLite;
using google::protobuf::internal::WireFormatLite;

/// As deep as the library parses messages within messages.
constexpr int MAX_NESTING = 100;

/// An arena with its count, and the arenas whose records have been linked into it.
struct SharedArena {
    Arena arena;
    std::atomic<int> handles = 0;
    // Each handle keeps another arena alive while this one lives, because records here may point
    // into it.
    std::vector<ArenaHandle> retained;
};

/// Every arena is the first member of a `SharedArena`.
SharedArena& SharedOf(Arena* arena) {
    // Holds only for arenas that ArenaHandle::Create made; a plain Arena has no count or list
    // behind it.
    return *reinterpret_cast<SharedArena*>(arena);
}

// Whether `holder` keeps `arena` alive, directly or through others: if A retains B and B retains
// C, A retains C. An arena does not count as retaining itself. The recursion ends because LinkInto
// never closes a cycle.
bool Retains(Arena* holder, Arena* arena) {
    return std::ranges::any_of(SharedOf(holder).retained, [arena](const ArenaHandle& retained) {
        return retained.Get() == arena || Retains(retained.Get(), arena);
    });
}

/// `bytes`, a record of `type`, with each of its texts, and those of the records within it, made whole: a
/// byte that no UTF-8 text holds becomes U+FFFD, as it reads everywhere else in the app. The library refuses
/// a whole record for one such byte, and a server that cuts a name at a byte count sends them. False where
/// the bytes are damaged in another way, which the caller's parse then reports.
bool MakeTextsWhole(const Descriptor& type, std::string_view bytes, std::string& whole, int nesting) {
    if (nesting > MAX_NESTING || bytes.size() > std::numeric_limits<int>::max()) {
        return false;
    }
    google::protobuf::io::CodedInputStream input(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                 static_cast<int>(bytes.size()));
    google::protobuf::io::StringOutputStream sink(&whole);
    // Its destructor trims the unused end of the buffer, so `whole` has its final length only once
    // this function has returned.
    google::protobuf::io::CodedOutputStream output(&sink);
    while (!input.ExpectAtEnd()) {
        const uint32_t tag = input.ReadTag();
        // The loop has already ruled out the end of the input, so a 0 here means a damaged tag.
        if (tag == 0) {
            return false;
        }
        const FieldDescriptor* field = type.FindFieldByNumber(WireFormatLite::GetTagFieldNumber(tag));
        const bool holdsRecord =
            field != nullptr &&
            WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED &&
            (field->type() == FieldDescriptor::TYPE_STRING || field->type() == FieldDescriptor::TYPE_MESSAGE);
        // Numbers, `bytes` fields, groups and fields that the type does not know are copied
        // through with their tags, so nothing is lost.
        if (!holdsRecord) {
            if (!WireFormatLite::SkipField(&input, tag, &output)) {
                return false;
            }
            continue;
        }
        uint32_t length = 0;
        std::string value;
        // A length above the range of int turns negative in the cast, and ReadString refuses it,
        // as it does one that runs past the end.
        if (!input.ReadVarint32(&length) || !input.ReadString(&value, static_cast<int>(length))) {
            return false;
        }
        std::string made;
        if (field->type() == FieldDescriptor::TYPE_STRING) {
            made = Detail::ToUtf8(Detail::ToIcu(value));
        } else if (!MakeTextsWhole(*field->message_type(), value, made, nesting + 1)) {
            return false;
        }
        output.WriteTag(tag);
        // The length is written anew because a repair can change it. The two bytes 41 FF become 41
        // EF BF BD, so a length of 2 becomes 4, and the records around it grow too.
        output.WriteVarint32(static_cast<uint32_t>(made.size()));
        output.WriteString(made);
    }
    return !output.HadError();
}

/// Calls `each` with every record within `message`, and with `message` itself last.
template <class TMessage, class Each>
void ForEachRecord(TMessage& message, const Each& each) {
    const google::protobuf::Reflection& reflection = *message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    // Lists only the fields that are set, so the Mutable calls below never create a record that
    // was absent.
    reflection.ListFields(message, &fields);
    for (const FieldDescriptor* field : fields) {
        if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
            continue;
        }
        if (!field->is_repeated()) {
            // The branch is chosen at compile time, since the Mutable calls do not accept a const
            // message.
            if constexpr (std::is_const_v<TMessage>) {
                ForEachRecord(reflection.GetMessage(message, field), each);
            } else {
                ForEachRecord(*reflection.MutableMessage(&message, field), each);
            }
            continue;
        }
        for (int index = 0; index < reflection.FieldSize(message, field); ++index) {
            if constexpr (std::is_const_v<TMessage>) {
                ForEachRecord(reflection.GetRepeatedMessage(message, field, index), each);
            } else {
                ForEachRecord(*reflection.MutableRepeatedMessage(&message, field, index), each);
            }
        }
    }
    each(message, fields);
}

/// The single floats and doubles of the record that hold -0.
std::vector<const FieldDescriptor*> NegativeZerosOf(const google::protobuf::Message& message,
                                                    const std::vector<const FieldDescriptor*>& fields) {
    const google::protobuf::Reflection& reflection = *message.GetReflection();
    std::vector<const FieldDescriptor*> zeros;
    for (const FieldDescriptor* field : fields) {
        // Elements of a repeated field are written whatever their value, so a -0 among them stays.
        if (field->is_repeated()) {
            continue;
        }
        // Fields of other types stand in as 1.0, which fails the test below.
        const double value =
            field->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE  ? reflection.GetDouble(message, field)
            : field->cpp_type() == FieldDescriptor::CPPTYPE_FLOAT ? reflection.GetFloat(message, field)
                                                                  : 1.0;
        // -0.0 compares equal to 0, so only the sign bit tells them apart.
        if (value == 0 && std::signbit(value)) {
            zeros.push_back(field);
        }
    }
    return zeros;
}

}  // namespace

ArenaHandle::ArenaHandle(Arena* arena) : _arena(arena) {
    if (_arena != nullptr) {
        // Relaxed is enough for adding a user, as nothing is read on the strength of the new
        // count.
        SharedOf(_arena).handles.fetch_add(1, std::memory_order_relaxed);
    }
}

// Taking `other` by value covers copy, move and self-assignment; the arena held before is released
// when `other` goes out of scope.
ArenaHandle& ArenaHandle::operator=(ArenaHandle other) noexcept {
    std::swap(_arena, other._arena);
    return *this;
}

ArenaHandle::~ArenaHandle() {
    // The last release must see what other threads wrote before theirs, hence acquire and release.
    // Deleting also drops the retained handles, which may delete further arenas in turn.
    if (_arena != nullptr && SharedOf(_arena).handles.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete &SharedOf(_arena);
    }
}

ArenaHandle ArenaHandle::Create() {
    // The count starts at 0, and the returned handle raises it to 1.
    return ArenaHandle(&(new SharedArena)->arena);
}

// Null for a null message. A message on the heap throws, since there is no arena to count or to
// link.
Arena* RequireArena(const MessageLite* message) {
    if (message != nullptr && message->GetArena() == nullptr) {
        throw std::logic_error("This " + message->GetTypeName() + " lies in no tree made by NewMessage");
    }
    return message != nullptr ? message->GetArena() : nullptr;
}

bool ParseInto(MessageLite& message, std::string_view bytes) {
    // The caller reports bytes that do not parse.
    const google::protobuf::LogSilencer silencer;
    if (bytes.size() > std::numeric_limits<int>::max()) {
        return false;
    }
    if (message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        return true;
    }
    // A lite message has no descriptor to tell texts from other bytes, so it cannot be repaired.
    const auto* full = dynamic_cast<const google::protobuf::Message*>(&message);
    std::string whole;
    if (full == nullptr || !MakeTextsWhole(*full->GetDescriptor(), bytes, whole, 0)) {
        return false;
    }
    // Parsing starts from a cleared message, so nothing of the failed attempt remains, and it
    // still catches damage that the repair does not look for.
    return message.ParseFromString(whole);
}

// Gives a record that `target` may point to: `message` itself where its arena can be kept alive,
// otherwise a copy. With a target, `message` must lie in an arena from ArenaHandle::Create.
MessageLite* LinkInto(Arena* target, MessageLite& message) {
    Arena* source = message.GetArena();
    // If the source already retains the target, a handle the other way would keep both counts
    // above 0 for good. Without a target, the copy is on the heap and belongs to the caller.
    if (target == nullptr || Retains(source, target)) {
        MessageLite* copy = message.New(target);
        copy->CheckTypeAndMergeFrom(message);
        return copy;
    }
    std::vector<ArenaHandle>& retained = SharedOf(target).retained;
    // One handle for each source arena is enough, and none is stored for the target itself, which
    // would then never be deleted.
    if (source != target && std::ranges::find(retained, source, &ArenaHandle::Get) == retained.end()) {
        retained.emplace_back(source);
    }
    return &message;
}

}  // namespace Engine::Detail

namespace Engine {

std::string WireBytes(const google::protobuf::MessageLite& message) {
    using google::protobuf::FieldDescriptor;
    using FieldList = std::vector<const FieldDescriptor*>;
    const auto* full = dynamic_cast<const google::protobuf::Message*>(&message);
    bool hasZeros = false;
    if (full != nullptr) {
        // A first pass only looks, so that a message without negative zeros is serialized without
        // being copied.
        Detail::ForEachRecord(*full, [&](const google::protobuf::Message& record, const FieldList& fields) {
            hasZeros = hasZeros || !Detail::NegativeZerosOf(record, fields).empty();
        });
    }
    if (!hasZeros) {
        return message.SerializeAsString();
    }
    const std::unique_ptr<google::protobuf::Message> copy(full->New());
    copy->CopyFrom(*full);
    Detail::ForEachRecord(*copy, [](google::protobuf::Message& record, const FieldList& fields) {
        for (const FieldDescriptor* field : Detail::NegativeZerosOf(record, fields)) {
            // Protobuf leaves out a zero in a field without presence but tests its bits, so -0
            // would be written. As +0 it is left out like any other zero.
            field->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE
                ? record.GetReflection()->SetDouble(&record, field, 0.0)
                : record.GetReflection()->SetFloat(&record, field, 0.0f);
        }
    });
    return copy->SerializeAsString();
}

}  // namespace Engine
