/*
 * Builds `BattleUpdate` messages whose numbers are pushed to an extreme, by walking the message
 * descriptors with protobuf reflection instead of naming each field. `FarRecords` takes the names
 * from `FarRecordNames`, has `FarRecord` build a result for each, and merges them into one. Below
 * that, `FillField` and `Fill` call each other down the nested messages until a depth runs out,
 * while `FarOf` turns the asked-for value into one that the field's type can hold. Fields that
 * name a unit, a player or a visual are recognised by their names and take the target's ids
 * instead. A field added to the message is therefore filled with no change here, unless
 * `CourseRecords` lists it.
 */
#include "support/far_battle_records.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <string_view>

#include "support/kind_names.h"

namespace Taviolo {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

/// The records that decide what happens next, not what shows of it.
const std::set<std::string_view>& CourseRecords() {
    // These are matched against the field names of `BattleUpdate`, so an entry must be spelled
    // exactly as the field is, or the record gets filled after all. `clock_s` is here because
    // `FarRecord` sets it from the target, and a far value would replace that time.
    static const std::set<std::string_view> names{"spawns",
                                                  "deaths",
                                                  "fleeing_units",
                                                  "encounters_started",
                                                  "encounters_ended",
                                                  "battle_ended",
                                                  "event_cinematic_start",
                                                  "start_encounter_exit_cinematic",
                                                  "messages",
                                                  "battle_choice_triggered",
                                                  "battle_busy",
                                                  "battle_skip_exit_cinematic",
                                                  "forfeit_enabled",
                                                  "debug_logs",
                                                  "clock_s"};
    return names;
}

// The size test comes first because `substr` throws when its start lies past the end of the name,
// as the wrapped difference would for a name shorter than `end`.
bool EndsWith(std::string_view name, std::string_view end) {
    return name.size() >= end.size() && name.substr(name.size() - end.size()) == end;
}

// The suffix carries its underscore, so `caster_unit_id` matches but `subunit_id` does not. The
// target and source names are matched whole: another name ending in `_target_id` would get a far
// number until it is added here.
bool NamesAUnit(std::string_view name) {
    return name == "unit_id" || EndsWith(name, "_unit_id") || name == "target_id" || name == "source_id" ||
           name == "target_unit" || name == "new_target_id";
}

template <class T>
T FarOf(FarValue value) {
    using Limits = std::numeric_limits<T>;
    // Chosen at compile time, so the infinities and NaN are never asked of a whole type, for which
    // `numeric_limits` gives 0.
    if constexpr (std::is_floating_point_v<T>) {
        switch (value) {
            case FarValue::NotANumber:
                return Limits::quiet_NaN();
            case FarValue::Infinity:
                return Limits::infinity();
            case FarValue::MinusInfinity:
                return -Limits::infinity();
            case FarValue::BelowZero:
                return T{-1e9};
            case FarValue::Largest:
                return Limits::max();
        }
    } else {
        // A whole number knows no infinity: the far ends stand for it.
        switch (value) {
            case FarValue::NotANumber:
            case FarValue::Largest:
            case FarValue::Infinity:
                return Limits::max();
            case FarValue::MinusInfinity:
            case FarValue::BelowZero:
                // For `int32_t` this is -2147483648. For `uint32_t` the -1 wraps to 4294967295,
                // which is also its maximum, so all five far values come out the same in an
                // unsigned field.
                return Limits::is_signed ? Limits::min() : static_cast<T>(-1);
        }
    }
    // Reached only by a value that is none of the enumerators.
    return T{};
}

// Declared ahead because `FillField` and `Fill` call each other.
void Fill(Message& message, FarValue value, const FarRecordsTarget& target, int depth);

void FillField(Message& message, const FieldDescriptor& field, FarValue value, const FarRecordsTarget& target,
               int depth) {
    const Reflection& reflection = *message.GetReflection();
    const std::string_view name = field.name();
    const bool repeated = field.is_repeated();
    // Carries every whole number as 64 bits and narrows it to the field's own type, since
    // reflection needs the accessor that matches that type. A repeated field gains one element a
    // call, and a singular one is overwritten.
    const auto setUnsigned = [&](uint64_t number) {
        if (field.cpp_type() == FieldDescriptor::CPPTYPE_UINT32) {
            const auto narrow = static_cast<uint32_t>(number);
            repeated ? reflection.AddUInt32(&message, &field, narrow)
                     : reflection.SetUInt32(&message, &field, narrow);
        } else if (field.cpp_type() == FieldDescriptor::CPPTYPE_UINT64) {
            repeated ? reflection.AddUInt64(&message, &field, number)
                     : reflection.SetUInt64(&message, &field, number);
        } else if (field.cpp_type() == FieldDescriptor::CPPTYPE_INT32) {
            const auto narrow = static_cast<int32_t>(number);
            repeated ? reflection.AddInt32(&message, &field, narrow)
                     : reflection.SetInt32(&message, &field, narrow);
        } else if (field.cpp_type() == FieldDescriptor::CPPTYPE_INT64) {
            const auto narrow = static_cast<int64_t>(number);
            repeated ? reflection.AddInt64(&message, &field, narrow)
                     : reflection.SetInt64(&message, &field, narrow);
        }
    };
    const bool isWhole = field.cpp_type() == FieldDescriptor::CPPTYPE_UINT32 ||
                         field.cpp_type() == FieldDescriptor::CPPTYPE_UINT64 ||
                         field.cpp_type() == FieldDescriptor::CPPTYPE_INT32 ||
                         field.cpp_type() == FieldDescriptor::CPPTYPE_INT64;
    // The names are tested before the switch on types, so that an id never gets a far number. A
    // field of such a name that is not a whole number, a message for instance, falls through to
    // the switch.
    if (isWhole && NamesAUnit(name)) {
        setUnsigned(target.UnitId);
        return;
    }
    if (isWhole && EndsWith(name, "player_id")) {
        setUnsigned(target.PlayerId);
        return;
    }
    if (isWhole && name == "visual_id") {
        setUnsigned(target.VisualId);
        return;
    }
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_FLOAT:
            repeated ? reflection.AddFloat(&message, &field, FarOf<float>(value))
                     : reflection.SetFloat(&message, &field, FarOf<float>(value));
            return;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            repeated ? reflection.AddDouble(&message, &field, FarOf<double>(value))
                     : reflection.SetDouble(&message, &field, FarOf<double>(value));
            return;
        case FieldDescriptor::CPPTYPE_UINT32:
            setUnsigned(FarOf<uint32_t>(value));
            return;
        case FieldDescriptor::CPPTYPE_UINT64:
            setUnsigned(FarOf<uint64_t>(value));
            return;
        case FieldDescriptor::CPPTYPE_INT32:
            // Widened with its sign and cut back in `setUnsigned`: -2147483648 becomes
            // 0xFFFFFFFF80000000, whose low 32 bits are -2147483648 again.
            setUnsigned(static_cast<uint64_t>(static_cast<int64_t>(FarOf<int32_t>(value))));
            return;
        case FieldDescriptor::CPPTYPE_INT64:
            setUnsigned(static_cast<uint64_t>(FarOf<int64_t>(value)));
            return;
        case FieldDescriptor::CPPTYPE_MESSAGE:
            // At depth 0 the nested message is not even created, so a message type that contains
            // itself cannot recurse without end.
            if (depth > 0) {
                Fill(repeated ? *reflection.AddMessage(&message, &field)
                              : *reflection.MutableMessage(&message, &field),
                     value, target, depth - 1);
            }
            return;
        default:
            // Flags, enums and texts are no numbers: they stay as a sound engine leaves them.
            return;
    }
}

void Fill(Message& message, FarValue value, const FarRecordsTarget& target, int depth) {
    const google::protobuf::Descriptor& descriptor = *message.GetDescriptor();
    for (int index = 0; index < descriptor.field_count(); ++index) {
        FillField(message, *descriptor.field(index), value, target, depth);
    }
}

}  // namespace

namespace {

/// Every far value in its order, with the name that its cases carry.
constexpr std::array FAR_VALUE_NAMES = std::to_array<KindName<FarValue>>({
    {FarValue::NotANumber, "NotANumber"},
    {FarValue::Infinity, "Infinity"},
    {FarValue::MinusInfinity, "MinusInfinity"},
    {FarValue::BelowZero, "BelowZero"},
    {FarValue::Largest, "Largest"},
});

}  // namespace

std::string NameOf(FarValue value) {
    return std::string(NameIn(FAR_VALUE_NAMES, value, "Unknown"));
}

// Taken from the name table, so a new enumerator is missing from this list until it has an entry
// there. Built once, at the first call.
const std::vector<FarValue>& AllFarValues() {
    static const std::vector<FarValue> values = [] {
        std::vector<FarValue> every;
        for (const KindName<FarValue>& each : FAR_VALUE_NAMES) {
            every.push_back(each.What);
        }
        return every;
    }();
    return values;
}

std::vector<std::string> FarRecordNames() {
    std::vector<std::string> names;
    const google::protobuf::Descriptor& descriptor = *BattleUpdate::descriptor();
    for (int index = 0; index < descriptor.field_count(); ++index) {
        if (const std::string& name = descriptor.field(index)->name(); !CourseRecords().contains(name)) {
            names.push_back(name);
        }
    }
    return names;
}

BattleUpdate FarRecord(FarValue value, const FarRecordsTarget& target, std::string_view name) {
    // Two levels: the record is filled at depth 1 and the messages within it at depth 0, while
    // messages deeper still stay unset.
    constexpr int DEPTH = 2;
    BattleUpdate result;
    result.set_clock_s(target.ClockS);
    // A name that the message does not have leaves a result with the clock alone. `CourseRecords`
    // is not asked here, so a record listed there is filled too when it is named directly.
    if (const FieldDescriptor* field = BattleUpdate::descriptor()->FindFieldByName(std::string(name))) {
        FillField(result, *field, value, target, DEPTH);
    }
    return result;
}

BattleUpdate FarRecords(FarValue value, const FarRecordsTarget& target) {
    BattleUpdate result;
    for (const std::string& name : FarRecordNames()) {
        // Merging appends repeated fields and overwrites singular ones. Each part holds one record
        // and the same clock, so a repeated record ends with one element and the clock stays the
        // target's.
        result.MergeFrom(FarRecord(value, target, name));
    }
    return result;
}

}  // namespace Taviolo
