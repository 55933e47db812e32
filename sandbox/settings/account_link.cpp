/*
 * Answers the three linking calls from codes in the world's memory, with delayed tasks standing in
 * for the person at the other device. When this device gives the code, generating it schedules the
 * verification code, and verifying checks both and clears them. When it takes one,
 * OtherDeviceLinkCode must have offered a code first, and the delayed task pushes the second
 * account's id. SignInWith then trades the two players on that id. The second account and its id
 * are records of the world, apart from the codes.
 */
#include "sandbox/settings/account_link.h"

#include "engine/core/guid.h"
#include "engine/core/strings.h"
#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox::AccountLink {
namespace {

// I, O, 0 and 1 are left out, being easy to misread. Letters must stay capitals, because IsTyped
// raises what was typed before it compares.
constexpr std::string_view CODE_CHARACTERS = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int CODE_LENGTH = 6;
constexpr const char* SECOND_ACCOUNT = "account_link.second_account";
constexpr const char* SECOND_ACCOUNT_ANON_ID = "account_link.second_account_anon_id";

/// Codes live no longer than a link takes, so they are not saved.
struct Codes {
    // Issued, its expiry and TypedVerifyCode serve the link where this device gives the code, the
    // other three fields the one where it takes a code.
    std::string Issued;
    int64_t IssuedExpiry = 0;
    std::string TypedVerifyCode;
    std::string Offered;
    std::string OfferedVerifyCode;
    int64_t VerifyExpiry = 0;
};

std::string NewCode(World& world) {
    std::string code;
    for (int i = 0; i < CODE_LENGTH; ++i) {
        code += CODE_CHARACTERS[static_cast<size_t>(world.Dice().Index(CODE_CHARACTERS.size()))];
    }
    return code;
}

std::string NewVerifyCode(World& world) {
    return std::to_string(world.Dice().Range(100000, 1000000));
}

/// A player of its own, a little ahead of a new one.
Player& SecondAccount(World& world) {
    // Asked before Keep, after which the record exists and would no longer look new.
    const bool isNew = !world.HasRecord(SECOND_ACCOUNT);
    Player& second = world.Keep<Player>(SECOND_ACCOUNT);
    if (isNew) {
        // Copied once, so later progress of the player does not carry over. A player at level 10
        // gives a second account at level 13, and the new id keeps the two apart.
        second = world.Player();
        second.set_id(NewGuid());
        second.set_username("Marrowind");
        second.set_level(second.level() + 3);
    }
    return second;
}

/// A code as the player means it: the codes are made of capitals and digits, so the case that a phone's
/// keyboard gives, and the blank that it adds after a word, say nothing.
bool IsTyped(const std::string& typed, const std::string& code) {
    // Without the check for an empty code, a blank entry would match a code that has not been made
    // yet.
    return !code.empty() && Strings::ToUpper(Strings::Trim(typed)) == code;
}

bool IsLive(World& world, int64_t expiry) {
    // The second of expiry itself is too late: a code made at 1000 expires at 1600 and is last
    // good at 1599.
    return static_cast<int64_t>(world.Now()) < expiry;
}

void GenerateAccountLinkCode(World& world, const GenerateAccountLinkCodeRequest&,
                             GenerateAccountLinkCodeResponse& response) {
    Codes& codes = world.Memory<Codes>();
    codes.Issued = NewCode(world);
    codes.IssuedExpiry = static_cast<int64_t>(world.Now()) + CODE_LIFETIME_S;
    // A verification code typed for the previous code must not confirm the new one.
    codes.TypedVerifyCode.clear();
    response.set_account_link_code(codes.Issued);
    response.set_code_expiration_timestamp(codes.IssuedExpiry);
    world.After(TYPING_TIME, [issued = codes.Issued](World& later) {
        Codes& now = later.Memory<Codes>();
        // A newer code, or a finished link, has changed Issued by then, so the task of the older
        // code stops here.
        if (now.Issued != issued || !IsLive(later, now.IssuedExpiry)) {
            return;
        }
        now.TypedVerifyCode = NewVerifyCode(later);
        later.Push(ACCOUNT_LINK_CODE_ENTERED_DYNAMIC_MESSAGE, AccountLinkCodeEnteredDynamicMessage());
    });
}
SANDBOX_CHANGE("generate_account_link_code", GenerateAccountLinkCode);

void EnterAccountLinkCode(World& world, const EnterAccountLinkCodeRequest& request,
                          EnterAccountLinkCodeResponse& response) {
    Codes& codes = world.Memory<Codes>();
    // Refuses everything until OtherDeviceLinkCode has offered a code. The offer stays until the
    // task below clears it, so entering it again only makes a new verification code, and the
    // earlier task then finds a mismatch.
    RefuseUnless(IsTyped(request.account_link_code(), codes.Offered), AccountLinkCodeDoesNotExist);
    codes.OfferedVerifyCode = NewVerifyCode(world);
    codes.VerifyExpiry = static_cast<int64_t>(world.Now()) + CODE_LIFETIME_S;
    response.set_account_link_verify_code(codes.OfferedVerifyCode);
    response.set_verify_code_expiration_timestamp(codes.VerifyExpiry);
    world.After(TYPING_TIME, [verifyCode = codes.OfferedVerifyCode](World& later) {
        Codes& now = later.Memory<Codes>();
        if (now.OfferedVerifyCode != verifyCode || !IsLive(later, now.VerifyExpiry)) {
            return;
        }
        now.Offered.clear();
        AccountLinkCodeVerifiedDynamicMessage verified;
        verified.set_new_anon_id(SecondAccountAnonId(later));
        later.Push(ACCOUNT_LINK_CODE_VERIFIED_DYNAMIC_MESSAGE, verified);
    });
}
SANDBOX_CHANGE("enter_account_link_code", EnterAccountLinkCode);

void VerifyAccountLinkCode(World& world, const VerifyAccountLinkCodeRequest& request,
                           VerifyAccountLinkCodeResponse&) {
    Codes& codes = world.Memory<Codes>();
    RefuseUnless(!codes.Issued.empty() && request.account_link_code() == codes.Issued &&
                     IsLive(world, codes.IssuedExpiry),
                 AccountLinkCodeDoesNotExist);
    // TypedVerifyCode is empty until the delayed task has run, so verifying too early is refused.
    // A refusal clears nothing, and the player can try again.
    RefuseUnless(IsTyped(request.account_link_verify_code(), codes.TypedVerifyCode),
                 AccountLinkVerifyCodeDoesNotExist);
    codes.Issued.clear();
    codes.TypedVerifyCode.clear();
}
SANDBOX_CHANGE("verify_account_link_code", VerifyAccountLinkCode);

}  // namespace

std::string OtherDeviceLinkCode(World& world) {
    Codes& codes = world.Memory<Codes>();
    // The same code is shown until it has been used; the next request after that makes another.
    if (codes.Offered.empty()) {
        codes.Offered = NewCode(world);
    }
    return codes.Offered;
}

std::string OtherDeviceVerifyCode(World& world) {
    return world.Memory<Codes>().TypedVerifyCode;
}

std::string SecondAccountAnonId(World& world) {
    // Makes the account too, so an id is never handed out without an account behind it.
    SecondAccount(world);
    auto& handOver = world.Record<AccountLinkCodeVerifiedDynamicMessage>(SECOND_ACCOUNT_ANON_ID);
    if (handOver.new_anon_id().empty()) {
        handOver.set_new_anon_id("linked-" + NewGuid());
    }
    return handOver.new_anon_id();
}

void SignInWith(World& world, const std::string& anonId) {
    // HasRecord comes first because SecondAccountAnonId would make the account that is being asked
    // about.
    if (!world.HasRecord(SECOND_ACCOUNT) || anonId.empty() || anonId != SecondAccountAnonId(world)) {
        return;
    }
    Player& second = SecondAccount(world);
    world.Player().Swap(&second);
    // The id works once. The next link makes a new one, which leads back to the account just left.
    world.Forget(SECOND_ACCOUNT_ANON_ID);
}

SANDBOX_FEATURE(AccountLinking, "generate_account_link_code", "enter_account_link_code",
                "verify_account_link_code");

}  // namespace Taviolo::Sandbox::AccountLink
