/*
 * Checks that a screen's count follows the end of a day, of a VIP or of some other time while the
 * screen is in use. A row supplies the callbacks: one reaches the screen, others read what it
 * shows and what it should show afterwards. Each check reaches the screen, takes the expected
 * text, makes sure that the screen does not show it yet, moves time past the end and compares. The
 * findings come back as sentences, and an empty list means that nothing differed.
 */
#include "support/day_turn.h"

#include "engine/core/clock.h"
#include "framework/time/chronos.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/server.h"

namespace Taviolo {

void DayTurn::PassTheDaysEnd() {
    // The end comes from the player's record, and the skip goes 60 seconds beyond it: with 600
    // seconds left, it is 660.
    const auto dayEnd = static_cast<int64_t>(Get<PlayerDomainController>()->Record().day_end_timestamp());
    Skip(TimeSpan::FromSeconds(static_cast<double>(dayEnd - Clock::UtcNow().ToUnixSeconds() + 60)));
}

void DayTurn::PassTheDaysEndReadElsewhere() {
    const Ref<PlayerDomainController> player = Get<PlayerDomainController>();
    // Kept from before the clocks move, since the wait below ends once the record's day end
    // differs from it.
    const auto dayEnd = static_cast<int64_t>(player->Record().day_end_timestamp());
    // The clocks move with no frame in between, so that no watch of the open screen's looks before the read.
    GameClock().SetUtcNow(DateTime::FromUnixSeconds(dayEnd + 60));
    // The synced time is set from the clock just moved, so that both agree on the new day before
    // the request goes out.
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
    // The expected text is read before the day turns, so the screen's later state cannot influence
    // it.
    const std::string newDay = row.NewDay();
    // A count that already looks like the new day's could not reveal a stale screen. It is
    // reported as a finding, so that the row does not pass without having checked anything.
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
    // With 0 seconds, the screen's text is not compared here, and the first tap comes straight
    // after the turn.
    if (openS > 0) {
        Wait(openS);
        Settle();
        if (const std::string shown = row.Shown(); shown != newDay) {
            finding("it shows", shown, newDay);
        }
    }
    // A row without a use is only looked at, so it ends here.
    if (!row.Use) {
        return findings;
    }
    row.Use();
    Settle();
    std::string cameOfIt = row.WhatCameOfIt();
    // A tap that came before the new day was read may show it instead, for the next tap.
    if (cameOfIt != row.UsedOnANewDay && openS == 0 && row.Shown() == newDay) {
        // Only a tap made at once gets this second try, and only if the screen now shows the new
        // day. The second outcome replaces the first and is judged below.
        row.Use();
        Settle();
        cameOfIt = row.WhatCameOfIt();
    }
    if (cameOfIt != row.UsedOnANewDay) {
        finding("its use came to", cameOfIt, row.UsedOnANewDay);
    }
    return findings;
}

void DayTurn::BecomeAVipUntil(TimeSpan fromNow) {
    // Whole seconds are kept, so 90.9 becomes 90, counted from the server's own time. The span
    // must not be negative, as the result is unsigned.
    const auto seconds = static_cast<uint64_t>(fromNow.TotalSeconds());
    Server().Edit(
        [seconds](Sandbox::World& world) { world.Player().set_vip_expire_timestamp(world.Now() + seconds); });
}

std::vector<std::string> DayTurn::PlayPastTheVipsEnd(const CountOfTheDay& row) {
    std::vector<std::string> findings;
    row.Reach();
    const Ref<PlayerDomainController> player = Get<PlayerDomainController>();
    if (!player->IsVip()) {
        findings.push_back(row.Screen +
                           ": the player is no VIP when the screen shows, so nothing is checked");
        return findings;
    }
    const std::string afterTheVip = row.NewDay();
    if (const std::string shown = row.Shown(); shown == afterTheVip) {
        findings.push_back(row.Screen + ", " + row.Count + ": it shows \"" + shown +
                           "\" to a VIP too, so nothing is checked");
        return findings;
    }
    // Measured after the screen is reached, so the time spent getting there is already taken off.
    // The wait runs 1 second past the end: 12 seconds left make 13.
    const TimeSpan left = player->GetVipExpireTimestamp() - Chronos::SyncedRealTimeUtc();
    Wait(static_cast<float>(left.TotalSeconds()) + 1.0f);
    Settle();
    // If the VIP still held, a difference in the text would say nothing about the screen, so this
    // is reported on its own.
    if (player->IsVip()) {
        findings.push_back(row.Screen + ": the VIP's time did not end");
        return findings;
    }
    if (const std::string shown = row.Shown(); shown != afterTheVip) {
        findings.push_back(row.Screen + ", " + row.Count + ": it shows \"" + shown +
                           "\" where a player who is no VIP has \"" + afterTheVip + "\"");
    }
    return findings;
}

std::vector<std::string> DayTurn::PlayPastItsEnd(const CountOfTheDay& row,
                                                 const std::function<DateTime()>& end) {
    std::vector<std::string> findings;
    row.Reach();
    const std::string afterTheEnd = row.NewDay();
    if (const std::string shown = row.Shown(); shown == afterTheEnd) {
        findings.push_back(row.Screen + ", " + row.Count + ": it shows \"" + shown +
                           "\" before its end too, so nothing is checked");
        return findings;
    }
    // The end is asked for only once the screen has been reached.
    const DateTime endsAt = end();
    const TimeSpan lead = TimeSpan::FromSeconds(BEFORE_THE_END_S);
    // Skips to BEFORE_THE_END_S before the end, so that the end itself passes during the wait with
    // the screen open. When less time is left, nothing is skipped and the wait runs further past
    // the end.
    if (const TimeSpan left = endsAt - Chronos::SyncedRealTimeUtc(); left > lead) {
        Skip(left - lead);
    }
    Wait(BEFORE_THE_END_S + LEFT_OPEN_S);
    Settle();
    // Standing exactly at the end still counts as not ended.
    if (Chronos::SyncedRealTimeUtc() <= endsAt) {
        findings.push_back(row.Screen + ": the time of " + row.Count + " did not end");
        return findings;
    }
    if (const std::string shown = row.Shown(); shown != afterTheEnd) {
        findings.push_back(row.Screen + ", " + row.Count + ": it shows \"" + shown +
                           "\" past its end, where it has \"" + afterTheEnd + "\"");
    }
    return findings;
}

}  // namespace Taviolo
