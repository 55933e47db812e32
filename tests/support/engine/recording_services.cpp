/*
 * Notes requests in public fields and hands the answers that a test has set to `AnswerLater`,
 * together with their callback. The crash log is the one record kept under a lock.
 */
#include "support/engine/recording_services.h"

#include "engine/device/answer_later.h"

namespace Engine::Testing {

bool RecordingAdvertisingId::Request(Answer answer) {
    // Without an id the callback is dropped, and false is all that the caller learns.
    if (Id) {
        AnswerLater(std::move(answer), *Id, true, Error);
    }
    return Id.has_value();
}

void RecordingBrowser::LoadPage(const std::string& url, Callback<void(const std::string& error)> answer) {
    LoadedPages.push_back(url);
    AnswerLater(std::move(answer), PageError);
}

bool RecordingBrowser::Launch(const std::string& url) {
    // A refused link is not noted, so `OpenedUrls` holds just the links for which true was
    // returned.
    if (RefusesLinks) {
        return false;
    }
    OpenedUrls.push_back(url);
    return true;
}

void RecordingCloud::CheckDependencies(Callback<void(CloudStatus)> answer) {
    AnswerLater(std::move(answer), Status);
}

void RecordingCloud::LogEvent(const std::string& name, const std::string& parameterName,
                              const Parameter& value) {
    Events.push_back({name, parameterName, value});
}

void RecordingCloud::AddCrashLog(std::string_view line) {
    const std::lock_guard lock(_crashLogMutex);
    _crashLog.emplace_back(line);
}

std::vector<std::string> RecordingCloud::CrashLog() const {
    // The copy is made under the lock, so the caller can walk it while other threads add lines.
    const std::lock_guard lock(_crashLogMutex);
    return _crashLog;
}

void RecordingCloud::RequestShortLink(const ShortLinkRequest& request,
                                      Callback<void(const ShortLinkResult&)> answer) {
    ShortLinkRequests.push_back(request);
    AnswerLater(std::move(answer), ShortLink);
}

void RecordingSignIn::Authenticate(Callback<void(bool success, const std::string& error)> answer) {
    // Counted before `Answers` is looked at, so an attempt that never ends shows too.
    ++Attempts;
    if (Answers) {
        // With an account the answer is true and no error; without one, false and `Error`.
        AnswerLater(std::move(answer), !AccountId.empty(), AccountId.empty() ? Error : "");
    }
}

void RecordingSignIn::RequestServerAuthCode(bool reauthenticate,
                                            Callback<void(const std::string& code)> answer) {
    AnswerLater(std::move(answer), ServerAuthCode);
}

void RecordingSignIn::RequestIdentityVerification(Callback<void(const IdentityVerification&)> answer) {
    AnswerLater(std::move(answer), Verification);
}

}  // namespace Engine::Testing
