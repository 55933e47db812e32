/*
 * Hands the device from one account to another through the app's own screens, then looks for what
 * the first one left behind. The takeover taps its way from the home screen and ends at home
 * again, so the leftovers can be checked right after it.
 */
#include "support/account_takeover.h"

#include "player/model/player_domain_controller.h"
#include "sandbox/settings/account_link.h"

namespace Taviolo {

void AccountTakeover::TakeOverTheOtherDevicesAccount() {
    std::string code;
    Server().Edit(
        [&code](Sandbox::World& world) { code = Sandbox::AccountLink::OtherDeviceLinkCode(world); });
    Tap("HudView.SettingsButton");
    Tap("SettingsView.AccountLinkButton");
    Tap("AccountLinkView.EnterCodeButton");
    TypeInto("AccountLinkView.EnterCodeInputField", code);
    Tap("AccountLinkView.EnterCodeSubmitButton");
    // Outlasts the sandbox's TYPING_TIME by a second before the completion is looked for.
    Wait(static_cast<float>(Sandbox::AccountLink::TYPING_TIME.TotalSeconds()) + 1);
    WaitUntil([this] { return IsShowing("AccountLinkView.SecondaryAccountCompletionWindow"); },
              "the completion");
    Tap("AccountLinkView.SecondaryAccountCompletionButton");
    WaitForHome();
    Settle();
}

void AccountTakeover::ExpectNoneLeftForTheNextAccount(const std::vector<Leftover>& leftovers) {
    StartAtHome();
    // Copied now, because after the takeover the controller answers for the second account. The
    // two ids must differ, or the final checks would be made on the first account.
    const std::string firstAccountId = Get<PlayerDomainController>()->PlayerId();
    ASSERT_FALSE(firstAccountId.empty());
    for (const Leftover& leftover : leftovers) {
        SCOPED_TRACE(leftover.Where);
        leftover.Leave();
        // Each leaves something, or the check after the takeover proves nothing.
        ASSERT_FALSE(leftover.StillShown().empty())
            << leftover.Where << " holds nothing of the first account";
    }

    TakeOverTheOtherDevicesAccount();
    ASSERT_NE(Get<PlayerDomainController>()->PlayerId(), firstAccountId);
    for (const Leftover& leftover : leftovers) {
        const std::string shown = leftover.StillShown();
        EXPECT_TRUE(shown.empty()) << leftover.Where << " shows the first account's " << leftover.What << ": "
                                   << shown;
    }
}

}  // namespace Taviolo
