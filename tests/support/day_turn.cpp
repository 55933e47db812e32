#include "support/day_turn.h"

#include "engine/core/clock.h"
#include "framework/time/chronos.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

void DayTurn::PassTheDaysEnd() {
    const auto dayEnd = static_cast<int64_t>(Get<PlayerDomainController>()->Record().day_end_timestamp());
    Skip(TimeSpan::FromSeconds(static_cast<double>(dayEnd - Clock::UtcNow().ToUnixSeconds() + 60)));
}

void DayTurn::PassTheDaysEndReadElsewhere() {
    const Ref<PlayerDomainController> player = Get<PlayerDomainController>();
    const auto dayEnd = static_cast<int64_t>(player->Record().day_end_timestamp());
    // The clocks move with no frame in between, so that no watch of the open screen's looks before the read.
    GameClock().SetUtcNow(DateTime::FromUnixSeconds(dayEnd + 60));
    Chronos::SetTimeSync(TimeSync(static_cast<uint64_t>(Clock::UtcNow().ToUnixSeconds())));
    Get<Serverproto::PlayerService>()->Player(NewMessage<Serverproto::PlayerRequest>(), {});
    WaitUntil([&] { return player->Record().day_end_timestamp() != static_cast<uint64_t>(dayEnd); },
              "the record of the new day");
}

std::vector<std::string> DayTurn::PlayPastTheDaysEnd(const CountOfTheDay& row, float openS,
                                                     bool readElsewhere) {
    std::vector<std::string> findings;
    const auto finding = [&](const std::string& what, const std::string& shown, const std::string& wanted) {
        findings.push_back(row.Screen + ", " + row.Count + (openS > 0 ? ", left open" : ", tapped at once") +
                           (readElsewhere ? ", the record read by another first" : "") + ": " + what + " \"" +
                           shown + "\" where the new day's is \"" + wanted + "\"");
    };
    row.Reach();
    const std::string newDay = row.NewDay();
    if (row.Shown() == newDay) {
        findings.push_back(row.Screen +
                           ": the day's count was not used before its end, so nothing is checked");
        return findings;
    }
    if (readElsewhere) {
        PassTheDaysEndReadElsewhere();
    } else {
        PassTheDaysEnd();
    }
    if (openS > 0) {
        Wait(openS);
        Settle();
        if (const std::string shown = row.Shown(); shown != newDay) {
            finding("it shows", shown, newDay);
        }
    }
    if (!row.Use) {
        return findings;
    }
    row.Use();
    Settle();
    std::string cameOfIt = row.WhatCameOfIt();
    // A tap that came before the new day was read may show it instead, for the next tap.
    if (cameOfIt != row.UsedOnANewDay && openS == 0 && row.Shown() == newDay) {
        row.Use();
        Settle();
        cameOfIt = row.WhatCameOfIt();
    }
    if (cameOfIt != row.UsedOnANewDay) {
        finding("its use came to", cameOfIt, row.UsedOnANewDay);
    }
    return findings;
}

}  // namespace Taviolo
