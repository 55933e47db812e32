/*
 * Spoils one field in the answers that a sandbox server sends to the client under test, then
 * judges how the client coped. The descriptor of an RPC's answer is walked to list the changes
 * that suit its fields, and each change later finds its field again by a dotted path, through
 * protobuf reflection. To run one, a hook goes onto the server, the start or a battle is played
 * with it in place, and the hook comes off before anything is judged. The hook and the judging
 * share a counter of changed answers and a set of what those answers told of the player. The
 * counter decides whether there is anything to judge, and the set which differences in the
 * client's record are excused.
 */
#include "support/hostile_answers.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>

#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/handlers.h"
#include "support/kept_gains.h"
#include "support/kind_names.h"

namespace Taviolo {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

using Kind = FieldChange::Kind;

// Used twice: as the last of `StartCalls`, and as the one call whose change turns off the
// comparison of records in `PlayTheStartWithChange`.
constexpr const char* PLAYER_CALL = "player";

/// How many entries a lengthened list holds.
constexpr int LONG_LIST = 400;
/// The most fields of a record whose own fields are changed below the first level.
constexpr int SMALL_RECORD = 8;
/// Names nothing in the sample game data, nor in any record the sandbox makes.
constexpr uint64_t UNKNOWN_ID = 987'654'321'987ULL;
constexpr const char* UNKNOWN_TEXT_ID = "no-such-id-7f3a";
constexpr int32_t UNKNOWN_ENUM = 77'777;
constexpr int64_t BELOW_ZERO = -5;
// 4294967303. Code that cuts it to 32 bits is left with 7, a small number that looks sound.
constexpr int64_t PAST_32_BITS = (int64_t{1} << 32) + 7;
// One and not zero: zero is the default of a number, which a proto3 field without presence does
// not even send.
constexpr int64_t PAST = 1;
constexpr int64_t FAR_FUTURE = 253'402'300'799'000;
/// The first two bytes of the three of "€": a character cut short.
constexpr std::string_view HALF_A_CHARACTER = "\xE2\x82";
/// What the client logs of an answer that it cannot read.
constexpr const char* UNREADABLE_REPLY = " is no valid ";

/// The messages that carry what the client keeps of the player as it is told: of what a change to them
/// lies about it can know no better.
constexpr std::array TOLD_AS_KEPT{"serverproto.InventoryDelta", "serverproto.CampaignProgress",
                                  "serverproto.EventStatus"};

// The ending decides, whatever its case and with no underscore asked for: `definition_id`, `id`
// and `item_ids` all pass.
bool IsIdName(std::string_view name) {
    return Strings::EndsWithIgnoreCase(name, "id") || Strings::EndsWithIgnoreCase(name, "ids") ||
           Strings::EndsWithIgnoreCase(name, "units") || Strings::EndsWithIgnoreCase(name, "spells") ||
           Strings::EndsWithIgnoreCase(name, "auras");
}

// Compares whole words between underscores, unlike `IsIdName`: `created_at` passes by its "at",
// but `stat` does not, though it ends in the same letters.
bool IsTimeName(std::string_view name) {
    for (const std::string& word : Strings::Split(name, '_')) {
        for (const std::string_view time : {"time", "timestamp", "at", "expiry", "expiration", "deadline"}) {
            if (Strings::EqualsIgnoreCase(word, time)) {
                return true;
            }
        }
    }
    return false;
}

// Enums and bools have C++ types of their own in protobuf, so they fall to the default and get no
// number kinds.
bool IsInteger(const FieldDescriptor& field) {
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
        case FieldDescriptor::CPPTYPE_INT64:
        case FieldDescriptor::CPPTYPE_UINT32:
        case FieldDescriptor::CPPTYPE_UINT64:
            return true;
        default:
            return false;
    }
}

/// The ways that suit the field.
std::vector<Kind> KindsFor(const FieldDescriptor& field) {
    std::vector<Kind> kinds;
    // The list kinds come on top of those for the entry's type: a repeated integer `item_ids` gets
    // EmptyList, LongList and UnknownId. LeftOut is kept for single fields, since a list left out
    // is the same as an empty one.
    if (field.is_repeated()) {
        kinds.push_back(Kind::EmptyList);
        kinds.push_back(Kind::LongList);
    } else {
        kinds.push_back(Kind::LeftOut);
    }
    const std::string_view name = field.name();
    if (field.cpp_type() == FieldDescriptor::CPPTYPE_ENUM) {
        kinds.push_back(Kind::UnknownEnum);
    }
    if (IsInteger(field)) {
        // The id test comes first, so a name that would pass both tests is changed as an id.
        // Numbers that are neither id nor time are taken for counts.
        if (IsIdName(name)) {
            kinds.push_back(Kind::UnknownId);
        } else if (IsTimeName(name)) {
            kinds.push_back(Kind::Past);
            kinds.push_back(Kind::FarFuture);
        } else {
            kinds.push_back(Kind::BelowZero);
            kinds.push_back(Kind::Past32Bits);
        }
    }
    // Both `string` and `bytes` fields have CPPTYPE_STRING. The second test keeps `bytes` out,
    // where half a character would be nothing wrong.
    if (field.cpp_type() == FieldDescriptor::CPPTYPE_STRING && field.type() == FieldDescriptor::TYPE_STRING) {
        if (IsIdName(name)) {
            kinds.push_back(Kind::UnknownId);
        }
        kinds.push_back(Kind::BrokenText);
    }
    // For these, Past32Bits stands for a large number, 1e12, which `FloatOf` supplies.
    if (field.cpp_type() == FieldDescriptor::CPPTYPE_FLOAT ||
        field.cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE) {
        kinds.push_back(Kind::BelowZero);
        kinds.push_back(Kind::Past32Bits);
        kinds.push_back(Kind::NotANumber);
    }
    return kinds;
}

// Adds the changes of each field of `type`, then goes into the messages below it. `prefix` is the
// path so far, ending in a dot unless empty. With a depth of 2, `inventory_delta` is entered
// whatever its size, its `items` if their record has at most 8 fields, and from there `count`
// gives the path `inventory_delta.items.count`; at depth 0 nothing more is entered. The falling
// depth also ends the walk for a message type that contains itself.
void Collect(const std::string& rpcName, const Descriptor& type, const std::string& prefix, int depth,
             std::vector<FieldChange>& changes) {
    for (int index = 0; index < type.field_count(); ++index) {
        const FieldDescriptor& field = *type.field(index);
        const std::string path = prefix + std::string(field.name());
        // Before the descent, so that a message field is itself left out, or its list emptied and
        // lengthened, besides having its own fields changed.
        for (const Kind kind : KindsFor(field)) {
            changes.push_back({rpcName, path, kind});
        }
        // Below the first level, only the small records that lists and deltas hold: a whole record there, as
        // of a unit or a player, is reached by its own answer's fields.
        const bool isSmall = depth > 1 || (field.message_type() != nullptr &&
                                           field.message_type()->field_count() <= SMALL_RECORD);
        if (field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && depth > 0 && isSmall) {
            Collect(rpcName, *field.message_type(), path + ".", depth - 1, changes);
        }
    }
}

/// The number that a change sets, for an integer field of that type.
template <class T>
T Number(Kind kind) {
    switch (kind) {
        case Kind::UnknownId:
            // The smaller of the two, so that the cast cannot wrap round to some low id that
            // exists: an `int32_t` gets 2147483647, a `uint32_t` 4294967295, and the 64-bit types
            // the id unchanged.
            return static_cast<T>(std::min<uint64_t>(UNKNOWN_ID, std::numeric_limits<T>::max()));
        // A `uint32_t` gets 4294967291 and a `uint64_t` 18446744073709551611; the signed types
        // hold -5 itself.
        case Kind::BelowZero:
            // Of an unsigned field: what a server sends that wrote -5 into it.
            return static_cast<T>(BELOW_ZERO);
        case Kind::Past32Bits:
            return sizeof(T) > 4 ? static_cast<T>(PAST_32_BITS) : std::numeric_limits<T>::max();
        case Kind::Past:
            return static_cast<T>(PAST);
        case Kind::FarFuture:
            // Milliseconds of that size do not fit 32 bits, so a narrow field gets the latest time
            // that it can hold.
            return sizeof(T) > 4 ? static_cast<T>(FAR_FUTURE) : std::numeric_limits<T>::max();
        // `KindsFor` gives integer fields none of the remaining kinds that would lead here.
        default:
            return T{};
    }
}

// Any kind but NotANumber and BelowZero gives the large number. Float fields get it cast down to
// `float`, which stays finite.
double FloatOf(Kind kind) {
    if (kind == Kind::NotANumber) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return kind == Kind::BelowZero ? -1.0 : 1e12;
}

/// Sets the single field, or each entry of the list, to what the change says.
bool SetValue(Message& message, const FieldDescriptor& field, Kind kind) {
    const Reflection& reflection = *message.GetReflection();
    const int count = field.is_repeated() ? reflection.FieldSize(message, &field) : 1;
    // An empty list has no entry to change. False keeps the answer from being counted as changed.
    if (count == 0) {
        return false;
    }
    for (int index = 0; index < count; ++index) {
        const bool list = field.is_repeated();
        // Reflection's accessors are tied to the field's C++ type and to whether it is a list, and
        // calling the wrong one is a fatal error in protobuf. Hence one case per type and two
        // calls in each.
        switch (field.cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                list ? reflection.SetRepeatedInt32(&message, &field, index, Number<int32_t>(kind))
                     : reflection.SetInt32(&message, &field, Number<int32_t>(kind));
                break;
            case FieldDescriptor::CPPTYPE_INT64:
                list ? reflection.SetRepeatedInt64(&message, &field, index, Number<int64_t>(kind))
                     : reflection.SetInt64(&message, &field, Number<int64_t>(kind));
                break;
            case FieldDescriptor::CPPTYPE_UINT32:
                list ? reflection.SetRepeatedUInt32(&message, &field, index, Number<uint32_t>(kind))
                     : reflection.SetUInt32(&message, &field, Number<uint32_t>(kind));
                break;
            case FieldDescriptor::CPPTYPE_UINT64:
                list ? reflection.SetRepeatedUInt64(&message, &field, index, Number<uint64_t>(kind))
                     : reflection.SetUInt64(&message, &field, Number<uint64_t>(kind));
                break;
            case FieldDescriptor::CPPTYPE_FLOAT:
                list ? reflection.SetRepeatedFloat(&message, &field, index, static_cast<float>(FloatOf(kind)))
                     : reflection.SetFloat(&message, &field, static_cast<float>(FloatOf(kind)));
                break;
            case FieldDescriptor::CPPTYPE_DOUBLE:
                list ? reflection.SetRepeatedDouble(&message, &field, index, FloatOf(kind))
                     : reflection.SetDouble(&message, &field, FloatOf(kind));
                break;
            case FieldDescriptor::CPPTYPE_ENUM:
                // The kind is not asked: UnknownEnum is the one kind from `KindsFor` that reaches
                // an enum here. The setters that take a plain integer are needed, as no descriptor
                // exists for a value that the enum does not define.
                list ? reflection.SetRepeatedEnumValue(&message, &field, index, UNKNOWN_ENUM)
                     : reflection.SetEnumValue(&message, &field, UNKNOWN_ENUM);
                break;
            case FieldDescriptor::CPPTYPE_STRING: {
                // BrokenText keeps the text and adds two bytes, so "Ada" grows from 3 bytes to 5,
                // and an empty text becomes the two bytes alone. Other kinds replace the whole
                // text with the unknown id.
                std::string text = kind == Kind::BrokenText
                                       ? (list ? reflection.GetRepeatedString(message, &field, index)
                                               : reflection.GetString(message, &field)) +
                                             std::string(HALF_A_CHARACTER)
                                       : std::string(UNKNOWN_TEXT_ID);
                list ? reflection.SetRepeatedString(&message, &field, index, std::move(text))
                     : reflection.SetString(&message, &field, std::move(text));
                break;
            }
            // Bools and messages have no value to spoil here; `KindsFor` gives them LeftOut or the
            // list kinds, which `Change` handles itself.
            default:
                return false;
        }
    }
    return true;
}

/// Appends to the list a copy of its entry at `index`.
void AppendCopy(Message& message, const FieldDescriptor& field, int index) {
    const Reflection& reflection = *message.GetReflection();
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            reflection.AddInt32(&message, &field, reflection.GetRepeatedInt32(message, &field, index));
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            reflection.AddInt64(&message, &field, reflection.GetRepeatedInt64(message, &field, index));
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            reflection.AddUInt32(&message, &field, reflection.GetRepeatedUInt32(message, &field, index));
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            reflection.AddUInt64(&message, &field, reflection.GetRepeatedUInt64(message, &field, index));
            break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            reflection.AddFloat(&message, &field, reflection.GetRepeatedFloat(message, &field, index));
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            reflection.AddDouble(&message, &field, reflection.GetRepeatedDouble(message, &field, index));
            break;
        case FieldDescriptor::CPPTYPE_BOOL:
            reflection.AddBool(&message, &field, reflection.GetRepeatedBool(message, &field, index));
            break;
        case FieldDescriptor::CPPTYPE_ENUM:
            reflection.AddEnumValue(&message, &field,
                                    reflection.GetRepeatedEnumValue(message, &field, index));
            break;
        case FieldDescriptor::CPPTYPE_STRING:
            reflection.AddString(&message, &field, reflection.GetRepeatedString(message, &field, index));
            break;
        case FieldDescriptor::CPPTYPE_MESSAGE: {
            // `New` makes an empty message of the entry's own type without knowing it at compile
            // time. `AddAllocatedMessage` takes ownership of the copy, hence the `release`.
            const Message& entry = reflection.GetRepeatedMessage(message, &field, index);
            std::unique_ptr<Message> copy(entry.New());
            copy->CopyFrom(entry);
            reflection.AddAllocatedMessage(&message, &field, copy.release());
            break;
        }
    }
}

// Gives whether the message was altered, which ends up deciding whether the answer counts as
// changed. LeftOut expects a single field, EmptyList and LongList a list, as `KindsFor` hands them
// out: `HasField` and `FieldSize` each accept just one of the two.
bool Change(Message& message, const FieldDescriptor& field, Kind kind) {
    const Reflection& reflection = *message.GetReflection();
    switch (kind) {
        case Kind::LeftOut:
            // A field without presence that stands at its default reads as not set, so leaving it
            // out would change nothing.
            if (!reflection.HasField(message, &field)) {
                return false;
            }
            reflection.ClearField(&message, &field);
            return true;
        case Kind::EmptyList:
            if (reflection.FieldSize(message, &field) == 0) {
                return false;
            }
            reflection.ClearField(&message, &field);
            return true;
        case Kind::LongList: {
            // Taken once, before the list grows, so that `added % size` stays within the first
            // entries: of 3 entries, the new ones at 3, 4, 5 and 6 copy those at 0, 1, 2 and 0, up
            // to 400 in all. An empty list has nothing to copy, and would make the remainder
            // divide by zero.
            const int size = reflection.FieldSize(message, &field);
            if (size == 0) {
                return false;
            }
            // The list's own entries over and over.
            for (int added = size; added < LONG_LIST; ++added) {
                AppendCopy(message, field, added % size);
            }
            return true;
        }
        default:
            return SetValue(message, field, kind);
    }
}

// Follows the path one name per call, with `at` the index of the name to find in this message. For
// `inventory_delta.items.count` it enters the delta, then each item, and at the last name hands
// over to `Change`. A name that the message lacks, or a path that goes on below a plain value,
// gives false.
bool ApplyAt(Message& message, const std::vector<std::string>& names, size_t at, Kind kind) {
    const FieldDescriptor* field = message.GetDescriptor()->FindFieldByName(names[at]);
    if (field == nullptr) {
        return false;
    }
    if (at + 1 == names.size()) {
        return Change(message, *field, kind);
    }
    const Reflection& reflection = *message.GetReflection();
    if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
        return false;
    }
    if (!field->is_repeated()) {
        // `HasField` has to come first: `MutableMessage` would create an absent message, and the
        // answer would then hold something that the server did not send.
        return reflection.HasField(message, field) &&
               ApplyAt(*reflection.MutableMessage(&message, field), names, at + 1, kind);
    }
    bool changed = false;
    for (int index = 0; index < reflection.FieldSize(message, field); ++index) {
        // The call stands to the left of `||` so that it runs for each entry. The other way round,
        // the first entry changed would keep the rest from being touched.
        changed = ApplyAt(*reflection.MutableRepeatedMessage(&message, field, index), names, at + 1, kind) ||
                  changed;
    }
    return changed;
}

/// Whether the path goes through a message whose contents the client keeps as it is told.
bool LiesAboutWhatIsKept(const FieldChange& change) {
    // Walks message types and not an answer, so the result depends on the path alone, whether or
    // not an answer held the field.
    const auto handler = Sandbox::RpcHandlers().find(change.RpcName);
    if (handler == Sandbox::RpcHandlers().end()) {
        return false;
    }
    const Descriptor* type = handler->second.ResponseType->GetDescriptor();
    for (const std::string& name : Strings::Split(change.Path, '.')) {
        const FieldDescriptor* field = type == nullptr ? nullptr : type->FindFieldByName(name);
        // The path has reached a plain value, or a name that the type lacks, without meeting one
        // of the kept messages.
        if (field == nullptr || field->message_type() == nullptr) {
            return false;
        }
        type = field->message_type();
        // The last name counts too: a path of just `inventory_delta`, left out as a whole, lies
        // about the inventory as much as one to a field inside it.
        if (Lists::Contains(TOLD_AS_KEPT, std::string_view(type->full_name()))) {
            return true;
        }
    }
    return false;
}

/// Adds what the answer tells of the player's record, in the words of `KeptGains::ShownNotHeld`'s findings:
/// "item 40 ", "unit 7 ", "level ", "campaign battle ", "event tier ".
void NoteWhatItTells(const Message& message, std::set<std::string>& told) {
    const Descriptor& type = *message.GetDescriptor();
    const Reflection& reflection = *message.GetReflection();
    const std::string_view name = type.full_name();
    // A field that the type lacks reads as 0. One that it has must be a `uint64`, as `GetUInt64`
    // accepts no other type.
    const auto number = [&](const char* fieldName) {
        const FieldDescriptor* field = type.FindFieldByName(fieldName);
        return field == nullptr ? uint64_t{0} : reflection.GetUInt64(message, field);
    };
    // The space after the number matters, as findings are matched by how they begin: "item 4 "
    // must not also cover item 40.
    if (name == "serverproto.InventoryItem") {
        told.insert(fmt::format("item {} ", number("id")));
    } else if (name == "serverproto.Unit") {
        told.insert(fmt::format("unit {} ", number("definition_id")));
    } else if (name == "serverproto.PlayerLevelUp") {
        told.insert("level ");
    } else if (name == "serverproto.CampaignProgress") {
        told.insert("campaign battle ");
    } else if (name == "serverproto.EventStatus") {
        told.insert("event tier ");
    }
    for (int index = 0; index < type.field_count(); ++index) {
        const FieldDescriptor& field = *type.field(index);
        if (field.cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
            continue;
        }
        if (field.is_repeated()) {
            for (int entry = 0; entry < reflection.FieldSize(message, &field); ++entry) {
                NoteWhatItTells(reflection.GetRepeatedMessage(message, &field, entry), told);
            }
        } else if (reflection.HasField(message, &field)) {
            // Just messages that are present are entered. An absent one reads as an empty default,
            // which would note things that the answer did not tell, and would lead on without end
            // in a type that contains itself.
            NoteWhatItTells(reflection.GetMessage(message, &field), told);
        }
    }
}

}  // namespace

std::string NameOf(Kind kind) {
    // These names end up in the names of test cases through `FieldChange::Name`, so they may hold
    // letters, digits and underscores alone.
    static constexpr std::array NAMES = std::to_array<KindName<Kind>>({
        {Kind::LeftOut, "LeftOut"},
        {Kind::UnknownEnum, "UnknownEnum"},
        {Kind::EmptyList, "EmptyList"},
        {Kind::LongList, "LongList"},
        {Kind::UnknownId, "UnknownId"},
        {Kind::BelowZero, "BelowZero"},
        {Kind::Past32Bits, "Past32Bits"},
        {Kind::Past, "Past"},
        {Kind::FarFuture, "FarFuture"},
        {Kind::NotANumber, "NotANumber"},
        {Kind::BrokenText, "BrokenText"},
    });
    return std::string(NameIn(NAMES, kind, "Unnamed"));
}

std::string FieldChange::Name() const {
    // For example `pve_battle_end`, `inventory_delta.items.count` and BelowZero give
    // `pve_battle_end_inventory_delta_items_count_BelowZero`.
    std::string name = RpcName + "_" + Path + "_" + NameOf(What);
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
}

bool FieldChange::ApplyTo(Message& answer) const {
    return ApplyAt(answer, Strings::Split(Path, '.'), 0, What);
}

std::vector<FieldChange> ChangesOfAnswer(const std::string& rpcName, int depth) {
    const auto handler = Sandbox::RpcHandlers().find(rpcName);
    // Throws instead of giving an empty list, with which a misspelt RPC would look like one that
    // has nothing to test.
    if (handler == Sandbox::RpcHandlers().end()) {
        throw std::invalid_argument("the sandbox does not answer " + rpcName);
    }
    std::vector<FieldChange> changes;
    // Needs the descriptor alone, no running server. The list can therefore hold changes to fields
    // that no answer on a given path carries; `JudgeChange` skips those.
    Collect(rpcName, *handler->second.ResponseType->GetDescriptor(), "", depth, changes);
    return changes;
}

std::vector<HostileAnswers::Way> HostileAnswers::Ways() {
    // This opener needs to be told which battle to open, so a lambda brings it to the form that
    // `Way::OpenSquad` asks for. The other ways pass their member functions directly.
    const auto campaign = [](HostileAnswers& journey) {
        journey.OpenCampaignSquad({HERO_CAMPAIGN, 0, 1, 0});
        return std::string("SquadSelectView.BattleButton");
    };
    // The order of the calls counts: `PlayTheBattle` takes the last as the one that ends the
    // battle. Several modes share `multiplayer_battle_result`, so a change to it is tried once per
    // mode.
    return {
        {"Campaign", campaign, {"pve_battle_start", "pve_battle_end"}},
        {"Tower", &HostileAnswers::OpenTowerFloorSquad, {"tower_battle_start", "tower_battle_end"}},
        {"ClubDungeon",
         &HostileAnswers::OpenClubDungeonSquad,
         {"club_dungeon_battle_start", "club_dungeon_battle_end"}},
        {"Raid", &HostileAnswers::OpenRaidSquad, {"raid_battle_start", "raid_battle_end"}},
        {"Expedition",
         &HostileAnswers::OpenExpeditionSquad,
         {"club_expedition_battle_start", "club_expedition_battle_end"}},
        {"Hill", &HostileAnswers::OpenKothSquad, {"koth_battle_start", "koth_battle_result"}},
        {"Arena", &HostileAnswers::OpenArenaSquad, {"pvp_find_match", "multiplayer_battle_result"}},
        {"LimitedTimeArena",
         &HostileAnswers::OpenLimitedTimeArenaSquad,
         {"limited_time_arena_battle_start", "limited_time_arena_battle_result"}},
        {"Friendly",
         &HostileAnswers::OpenFriendlyChallengeSquad,
         {"social_pvp_match", "multiplayer_battle_result"}},
        {"Coop", &HostileAnswers::OpenCoopSquad, {"coop_find_match", "multiplayer_battle_result"}},
    };
}

std::string HostileAnswers::OpenCoopSquad() {
    BecomeSeasonedPlayer();
    StartAtHome();
    return OpenTheLanternsCoopSquad();
}

HostileAnswers::ChangeHook HostileAnswers::HookChange(const FieldChange& change) {
    // Its counter and set are shared pointers, and the lambda holds copies of them and of the
    // change. Both sides can therefore use them, however long the server keeps the lambda.
    ChangeHook hook;
    // What the changed answers told of the record, as they were and as they went; read once the server
    // has let go of the hook.
    Server().ChangeAnswers(
        [change, changed = hook.Changed, told = hook.Told](const std::string& rpcName, Message& answer) {
            if (rpcName != change.RpcName) {
                return false;
            }
            // Noted before and after the change, as the client may differ from the server about
            // both. If item 40 is renamed to an unknown id, the client lacks the one and shows the
            // other, and both have to be excused.
            NoteWhatItTells(answer, *told);
            if (!change.ApplyTo(answer)) {
                return false;
            }
            NoteWhatItTells(answer, *told);
            ++*changed;
            return true;
        });
    return hook;
}

void HostileAnswers::JudgeChange(const FieldChange& change, const ChangeHook& hook, const std::string& stop,
                                 bool hasRecord) {
    // Comes first: once the hook is off, nothing writes to the counter and the set while they are
    // read here, and calls made during the checks get unchanged answers.
    Server().ChangeAnswers(nullptr);
    if (*hook.Changed == 0) {
        // A path that stopped though no answer was changed has a cause other than the change, so
        // it is a failure. GoogleTest reports a test with a failure as failed even if it is
        // skipped afterwards.
        if (!stop.empty()) {
            ADD_FAILURE() << "Before the change found its field the path stopped at " << stop;
        }
        GTEST_SKIP() << "The answers of " << change.RpcName << " on this path never hold " << change.Path;
    }
    // Once an answer was changed, a path that stopped is no failure in itself, as the client may
    // have good reason not to go on. The trace puts the stop beside whatever check fails below.
    SCOPED_TRACE(change.RpcName + "'s " + change.Path + ", " + NameOf(change.What) + ". " +
                 (stop.empty() ? "The path went on to its end" : "The path stopped at " + stop));
    ExpectUsable();
    if (hasRecord) {
        ExpectTheRecordAsTheServerHoldsIt(change, *hook.Told);
    }
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
    EXPECT_THAT(ClientFaults(), testing::IsEmpty());
    // The callers allow logged errors for the whole test, so this one has to be looked for by its
    // text.
    if (change.What == Kind::BrokenText) {
        // The rest of the answer is sound, and a text reads with U+FFFD for its bad bytes.
        EXPECT_THAT(Errors(), testing::Not(testing::Contains(testing::HasSubstr(UNREADABLE_REPLY))))
            << "Half a character in one text made the whole answer unreadable";
    }
}

void HostileAnswers::PlayWithChange(const Way& way, const FieldChange& change) {
    AllowErrors();
    // Set before the play begins, so that answers of the RPC on the way to the squad screen are
    // changed as well.
    const ChangeHook hook = HookChange(change);
    const std::string stop = PlayTheBattle(way);
    JudgeChange(change, hook, stop, true);
}

std::vector<std::string> HostileAnswers::StartCalls() {
    return {"meta", "auth_token", PLAYER_CALL};
}

void HostileAnswers::PlayTheStartWithChange(const FieldChange& change) {
    AllowErrors();
    BecomeReturningPlayer();
    // Goes on before the launch, during which the start's calls are made; later it would miss
    // them.
    const ChangeHook hook = HookChange(change);
    std::string stop;
    try {
        LaunchToHome();
    } catch (const std::exception& stopped) {
        stop = std::string("the way home: ") + stopped.what();
    }
    // A start that a changed answer stopped before the player's record came has no record to compare, and a
    // changed record is itself what the client was told.
    const bool hasRecord = Get<PlayerDomainController>()->Player() != nullptr;
    JudgeChange(change, hook, stop, hasRecord && change.RpcName != PLAYER_CALL);
}

std::string HostileAnswers::PlayTheBattle(const Way& way) {
    // Names what is being waited for. It moves on before each stage, so that the catch below can
    // say where the path stopped.
    std::string step = "the squad screen";
    try {
        const std::string button = way.OpenSquad(*this);
        step = "the battle";
        // After the squad screen is open and before the tap: calls made on the way there are
        // forgotten, while those of the battle are all kept for the loop below.
        Server().ClearCalls();
        Tap(button);
        WaitUntil([this] { return IsFighting(); }, "the battle");
        const std::string& endCall = way.Calls.back();
        // The call that ends the battle is looked for first, so that no turn is waited for once
        // the battle is over. Otherwise the first card is played each turn, until no turn comes.
        while (!Lists::Contains(Server().Calls(), endCall) && WaitForTurn()) {
            PlayCard(0);
        }
        step = "the end's answer";
        // The call having been made is not enough: its answer may be the changed one, and the
        // client has to receive it before it is judged.
        WaitUntil([this, &endCall] { return Server().Unanswered(endCall) == 0; }, "the end's answer");
        // `JudgeChange` reads the empty text as a path that went to its end.
        return "";
    } catch (const std::exception& stop) {
        return step + ": " + stop.what();
    }
}

void HostileAnswers::ExpectUsable() {
    // Gives late dialogs time to open and a loading scrim time to go before either is looked for.
    Wait(PATIENCE_S);
    // Answers at most three dialogs, so that one which opens again after each tap cannot hold the
    // test forever. The checks after the loop then run on whatever is left on the screen.
    for (int dialog = 0; dialog < 3 && (View("DialogView") || View("SystemDialogView")); ++dialog) {
        const auto buttons = Reachable();
        // A failed ASSERT leaves this method alone; `JudgeChange` goes on with its other checks.
        ASSERT_FALSE(buttons.empty()) << "A dialog that cannot be answered. " << DescribeScreen();
        User().Tap(buttons.front());
        Wait(PATIENCE_S);
    }
    EXPECT_FALSE(View("LoadingScrimView")) << "A scrim stays up. " << DescribeScreen();
    EXPECT_TRUE(CanTapAnything()) << "Nothing can be tapped. " << DescribeScreen();
}

void HostileAnswers::ExpectTheRecordAsTheServerHoldsIt(const FieldChange& change,
                                                       const std::set<std::string>& told) {
    Settle();
    const Ref<PlayerDomainController> player = Get<PlayerDomainController>();
    std::vector<std::string> findings = KeptGains::ShownNotHeld(Server(), player->Record());
    // Findings are dropped just for a path through one of the kept messages. For other paths the
    // set may be filled too, but each difference counts.
    if (LiesAboutWhatIsKept(change)) {
        // With a changed count of item 40, "item 40 " is in `told`, and a finding that begins so
        // is dropped. One about item 7 stays and fails the test, unless a changed answer told of
        // that item too.
        std::erase_if(findings, [&](const std::string& finding) {
            return std::ranges::any_of(told,
                                       [&](const std::string& what) { return finding.starts_with(what); });
        });
    }
    EXPECT_THAT(findings, testing::IsEmpty())
        << "What the client shows of the player is not what the sandbox holds";
}

}  // namespace Taviolo
