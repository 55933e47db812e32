/*
 * Parses bytes and JSON into protobuf messages with logging instead of exceptions, and filters and
 * combines inventory deltas. The two byte parsers share ParseOrLog and differ in log category and
 * wording. The delta helpers work on copies, so the deltas passed in stay as they were.
 */
#include "net/proto_util.h"

#include <google/protobuf/util/json_util.h>

#include <algorithm>

#include "engine/core/saturating.h"
#include "framework/logging/log.h"

namespace Taviolo::ProtoUtil {
namespace {

// The log line holds the caller's complaint, the byte count and the expected type, but not the
// bytes themselves: 12 bad bytes for a battle read "Failed to init battle: 12 bytes are no valid
// ..." and the type's name.
bool ParseOrLog(google::protobuf::Message& message, std::string_view bytes, LogCategory category,
                std::string_view complaint) {
    if (Engine::Detail::ParseInto(message, bytes)) {
        return true;
    }
    Log::Error(category, "{0}{1} bytes are no valid {2}", complaint, bytes.size(), message.GetTypeName());
    return false;
}

}  // namespace

Message<Serverproto::BattleLib_Bootstrap> TryParseBattleData(std::string_view bytes) {
    const auto bootstrap = NewMessage<Serverproto::BattleLib_Bootstrap>();
    return ParseOrLog(*bootstrap, bytes, LogCategory::Battle, "Failed to init battle: ") ? bootstrap
                                                                                         : nullptr;
}

bool TryParseInto(google::protobuf::Message& message, std::string_view bytes) {
    return ParseOrLog(message, bytes, LogCategory::Common, "Failed to parse data to proto: ");
}

bool TryParseJsonInto(google::protobuf::Message& message, std::string_view json) {
    // The default options apply, so a field name that the message type lacks fails the parse as
    // well. After a failure the message may be partly filled and should be dropped, as
    // TryParseJson does.
    const auto status = google::protobuf::util::JsonStringToMessage(std::string(json), &message);
    if (!status.ok()) {
        Log::Error(LogCategory::Service, "failed to parse json for message type: [{0}]. Exception: [{1}]",
                   message.GetTypeName(), status.ToString());
    }
    return status.ok();
}

Message<Serverproto::PlayerProfileSimple> ToSimpleProfile(const Serverproto::Player& player) {
    const auto profile = NewMessage<Serverproto::PlayerProfileSimple>();
    profile->set_id(player.id());
    profile->set_username(player.username());
    profile->set_level(player.level());
    profile->set_avatar_id(player.avatar_id());
    profile->set_club_id(player.club_id());
    profile->set_club_name(player.club_name());
    profile->set_club_avatar_id(player.club_avatar_id());
    profile->set_club_role(player.club_role());
    profile->set_show_vip_profile_bg(player.show_vip_profile_bg());
    profile->set_collection_power(player.collection_power());
    // The results screens show the player in this profile, framed as everywhere else.
    profile->set_frame_id(player.profile_frame_id());
    return profile;
}

bool IsGain(const Serverproto::InventoryItem& item) {
    return IsGain(item.count());
}

std::vector<Message<Serverproto::InventoryItem>> Gains(
    const google::protobuf::RepeatedPtrField<Serverproto::InventoryItem>& items) {
    std::vector<Message<Serverproto::InventoryItem>> gains;
    for (const Serverproto::InventoryItem& item : items) {
        if (IsGain(item)) {
            gains.push_back(Share(item));
        }
    }
    return gains;
}

Message<Serverproto::InventoryDelta> CopyGains(const Serverproto::InventoryDelta& delta) {
    const auto gains = CopyMessage(delta);
    // Only the items are filtered; the delta's other fields stay in the copy.
    EraseIf(gains->mutable_items(), [](const auto& item) { return !IsGain(item); });
    return gains;
}

Message<Serverproto::InventoryDelta> Joined(const Serverproto::InventoryDelta& first,
                                            const Serverproto::InventoryDelta& second) {
    const auto joined = CopyMessage(first);
    // The items are taken out of a copy of the second delta before the merge, because MergeFrom
    // appends repeated fields and would list a shared item twice. For single fields that both set,
    // the second delta's plain values win.
    Serverproto::InventoryDelta rest = second;
    rest.clear_items();
    joined->MergeFrom(rest);
    for (const Serverproto::InventoryItem& item : second.items()) {
        const auto same =
            std::find_if(joined->mutable_items()->begin(), joined->mutable_items()->end(),
                         [&](const Serverproto::InventoryItem& kept) {
                             // An item's identity is its id together with the club_exclusive flag,
                             // so the same id with a different flag keeps an entry of its own.
                             return kept.id() == item.id() && kept.club_exclusive() == item.club_exclusive();
                         });
        if (same == joined->mutable_items()->end()) {
            *joined->add_items() = item;
        } else {
            // Counts of 5 and 3 become 8 in the first delta's entry, whose other fields stay.
            // Saturating addition stops at the int64_t limit instead of wrapping to a negative
            // count, which would no longer be a gain. An item that the second delta lists twice is
            // added up too, as the search covers entries appended earlier in this loop.
            same->set_count(Saturating::Add<int64_t>(same->count(), item.count()));
        }
    }
    return joined;
}

}  // namespace Taviolo::ProtoUtil
