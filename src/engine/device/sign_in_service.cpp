/*
 * Answers each request through `AnswerLater` with a failure, in the form that its callback can
 * take.
 */
#include "engine/device/sign_in_service.h"

#include "engine/device/answer_later.h"

namespace Engine {

void SignInService::Authenticate(Callback<void(bool success, const std::string& error)> answer) {
    AnswerLater(std::move(answer), false, std::string(UNAVAILABLE));
}

void SignInService::RequestServerAuthCode(bool reauthenticate,
                                          Callback<void(const std::string& code)> answer) {
    // This callback has no error argument, so the empty code is the failure.
    AnswerLater(std::move(answer), std::string());
}

void SignInService::RequestIdentityVerification(Callback<void(const IdentityVerification&)> answer) {
    // `IsSuccess` keeps its default of false.
    AnswerLater(std::move(answer), IdentityVerification{.Error = "wrong platform"});
}

}  // namespace Engine
