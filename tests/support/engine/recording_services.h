/*
 * Keeps answers and records side by side as public fields: a test sets the answers before the code
 * under test asks, and reads the records afterwards. What needs a callback is defined in the .cpp,
 * while simple requests write their field inline. No lock guards the fields apart from the crash
 * log, so a test must not read them while another thread calls the service.
 */
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/device.h"

// Device services that note what they are asked and answer as a test tells them to. See test_device.h.
namespace Engine::Testing {

struct RecordingAdvertisingId final : AdvertisingIdService {
    bool Request(Answer answer) override;

    /// With none, the request is not supported.
    std::optional<std::string> Id;
    // Handed over beside the id, so it reaches the caller only when `Id` is set.
    std::string Error;
};

struct RecordingBrowser final : BrowserService {
    void LoadPage(const std::string& url, Callback<void(const std::string& error)> answer) override;
    void ClearPageCache() override { ++CacheClearings; }
    bool Launch(const std::string& url) override;

    std::vector<std::string> OpenedUrls;
    std::vector<std::string> LoadedPages;
    int CacheClearings = 0;

    /// When not empty, pages fail with it.
    std::string PageError;
    /// A device with nothing to open a link with.
    bool RefusesLinks = false;
};

struct RecordingClipboard final : ClipboardService {
    // Gives back the last text set, or what the test itself put in `Content`.
    std::string Text() const override { return Content; }
    void SetText(const std::string& text) override { Content = text; }

    std::string Content;
};

struct RecordingCloud final : CloudService {
    struct LoggedEvent {
        std::string Name;
        std::string ParameterName;
        Parameter Value;

        // Lets a test compare whole events: two are equal when name, parameter name and value all
        // are.
        bool operator==(const LoggedEvent&) const = default;
    };

    void CheckDependencies(Callback<void(CloudStatus)> answer) override;
    void LogEvent(const std::string& name, const std::string& parameterName, const Parameter& value) override;
    void SetCrashUserId(const std::string& id) override { CrashUserId = id; }
    // A key that is set twice keeps its later value, and the earlier one leaves no trace.
    void SetCrashKey(const std::string& key, const std::string& value) override { CrashKeys[key] = value; }
    void AddCrashLog(std::string_view line) override;
    // Exceptions go into the same log as plain lines, so a test sees both in the order in which
    // they came.
    void ReportException(std::string_view text) override { AddCrashLog(text); }
    void RequestShortLink(const ShortLinkRequest& request,
                          Callback<void(const ShortLinkResult&)> answer) override;

    std::vector<std::string> CrashLog() const;

    CloudStatus Status = CloudStatus::Available;
    ShortLinkResult ShortLink{ShortLinkResult::Outcome::Completed, "https://links.example/short"};

    std::vector<LoggedEvent> Events;
    std::string CrashUserId;
    std::map<std::string, std::string> CrashKeys;
    std::vector<ShortLinkRequest> ShortLinkRequests;

private:
    // Mutable because `CrashLog()` is const and still has to lock it.
    mutable std::mutex _crashLogMutex;
    std::vector<std::string> _crashLog;
};

struct RecordingSharing final : SharingService {
    struct Share {
        std::string Message;
        std::string Subject;
        std::string ChooserTitle;
    };

    void ShareText(const std::string& message, const std::string& subject,
                   const std::string& chooserTitle) override {
        Shares.push_back({message, subject, chooserTitle});
    }

    std::vector<Share> Shares;
};

struct RecordingSignIn final : SignInService {
    void Authenticate(Callback<void(bool success, const std::string& error)> answer) override;
    // Follows `AccountId` alone: the account is reported even before `Authenticate` is called.
    std::string UserId() const override { return AccountId; }
    void RequestServerAuthCode(bool reauthenticate, Callback<void(const std::string& code)> answer) override;
    void RequestIdentityVerification(Callback<void(const IdentityVerification&)> answer) override;

    /// With an account, signing in succeeds; without one it fails with `Error`.
    std::string AccountId;
    std::string Error{CANCELED};
    std::string ServerAuthCode = "test-auth-code";
    // Carries an error until a test replaces it.
    IdentityVerification Verification{.Error = "wrong platform"};

    /// When false, a sign-in never ends.
    bool Answers = true;
    int Attempts = 0;
};

struct RecordingVibrator final : VibratorService {
    bool HasVibrator() const override { return IsPresent; }
    int SdkVersion() const override { return ApiLevel; }
    void Buzz() override { ++Buzzes; }
    // Only the length is kept, not the amplitude, and `Buzzes` does not count these pulses.
    void Vibrate(int64_t milliseconds, int amplitude) override { PulsesMs.push_back(milliseconds); }

    bool IsPresent = true;
    int ApiLevel = 30;
    int Buzzes = 0;
    std::vector<int64_t> PulsesMs;
};

}  // namespace Engine::Testing
