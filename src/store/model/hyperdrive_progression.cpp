/*
 * Turns a progression record into localized lines, and tells without building any text whether
 * there would be one. Both functions use the same predicates, which check the number of attributes
 * and parse the indices. A line that passes can therefore be read by position and its parsed
 * indices dereferenced without another check. A new kind of line, or a changed condition, has to
 * go into both functions, or the answer and the lines drift apart.
 */
#include "store/model/hyperdrive_progression.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/strings.h"
#include "framework/localization/localization_manager.h"

namespace Taviolo {

namespace {

/// A place counted from 0, which a line shows counted from 1.
std::optional<int64_t> ParseIndex(const std::string& text) {
    const std::optional<int64_t> index = Strings::Parse<int64_t>(text);
    // Lines show the index plus one, and adding one to the largest `int64_t` would overflow, which
    // is undefined for signed integers.
    if (!index || *index == std::numeric_limits<int64_t>::max()) {
        return std::nullopt;
    }
    return index;
}

/// Name key, map index, node index, a note.
bool IsCampaignLine(const Serverproto::LocalizableMessage& line) {
    const auto& parts = line.attributes();
    // The size test comes first, so that `parts[1]` and `parts[2]` are not read from a shorter
    // list. The fourth attribute is shown as it stands and needs no parsing.
    return parts.size() >= 4 && ParseIndex(parts[1]) && ParseIndex(parts[2]);
}

/// Name key, floor index.
bool IsTowerLine(const Serverproto::LocalizableMessage& line) {
    const auto& parts = line.attributes();
    return parts.size() >= 2 && ParseIndex(parts[1]);
}

/// Name key, a note, stage index.
bool IsChallengeLine(const Serverproto::LocalizableMessage& line) {
    const auto& parts = line.attributes();
    return parts.size() >= 3 && ParseIndex(parts[2]);
}

}  // namespace

std::vector<std::string> HyperdriveProgressionLines(const Serverproto::HyperdriveProgressionInfo& info,
                                                    Tessark::LocalizationManager& lm,
                                                    const HyperdriveLineKeys& keys) {
    std::vector<std::string> lines;
    for (const auto& campaign : info.campaign_progress()) {
        if (IsCampaignLine(campaign)) {
            const auto& parts = campaign.attributes();
            // The arguments fill the text in the order name, map, node, note. Indices `0` and `4`
            // read as map 1 and node 5.
            lines.push_back(lm.Localize(keys.Campaign, lm.Localize(parts[0]), *ParseIndex(parts[1]) + 1,
                                        *ParseIndex(parts[2]) + 1, parts[3]));
        }
    }
    if (info.has_tower_progress() && IsTowerLine(info.tower_progress())) {
        const auto& parts = info.tower_progress().attributes();
        lines.push_back(lm.Localize(keys.Tower, lm.Localize(parts[0]), *ParseIndex(parts[1]) + 1));
    }
    for (const auto& challenge : info.summoners_challenges_progress()) {
        if (IsChallengeLine(challenge)) {
            const auto& parts = challenge.attributes();
            // Here the note comes before the stage, as in the attributes, so a stage index of `2`
            // reads as 3 after the note.
            lines.push_back(
                lm.Localize(keys.Challenge, lm.Localize(parts[0]), parts[1], *ParseIndex(parts[2]) + 1));
        }
    }
    // A multiplier of 0 or less adds no line. The number of valid days is passed along but does
    // not decide whether the line appears.
    if (info.reward_multiplier() > 0.0f) {
        lines.push_back(lm.Localize(keys.Multiplier, info.reward_multiplier(), info.multiplier_valid_days()));
    }
    return lines;
}

bool HasHyperdriveProgressionLine(const Serverproto::HyperdriveProgressionInfo& info) {
    return std::ranges::any_of(info.campaign_progress(), IsCampaignLine) ||
           (info.has_tower_progress() && IsTowerLine(info.tower_progress())) ||
           std::ranges::any_of(info.summoners_challenges_progress(), IsChallengeLine) ||
           info.reward_multiplier() > 0.0f;
}

}  // namespace Taviolo
