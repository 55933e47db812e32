#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "proto/serverproto.h"

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

/// The texts in which a progression boost's lines read: along a campaign, up a tower, through a challenge,
/// and the multiplier of rewards.
struct HyperdriveLineKeys {
    std::string_view Campaign;
    std::string_view Tower;
    std::string_view Challenge;
    std::string_view Multiplier;
};

/// The lines of what a progression boost carries the player past, in the order that they read: each
/// campaign, the tower, each challenge, then the multiplier. A line whose attributes come short, or whose
/// place is no integer, or one past which there is no next place to show, is left out.
std::vector<std::string> HyperdriveProgressionLines(const Serverproto::HyperdriveProgressionInfo& info,
                                                    Tessark::LocalizationManager& lm,
                                                    const HyperdriveLineKeys& keys);

/// Whether the record holds a line that `HyperdriveProgressionLines` shows.
bool HasHyperdriveProgressionLine(const Serverproto::HyperdriveProgressionInfo& info);

}  // namespace Taviolo
