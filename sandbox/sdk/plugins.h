#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sandbox/sdk/stand_in.h"
#include "sdk/json/json_stringer.h"

namespace Taviolo::Sandbox {

/// The phone's store. It charges nothing, and restores at each sign-in what was bought but never consumed.
class StoreStandIn final : public StandIn {
public:
    explicit StoreStandIn(std::filesystem::path ledgerFile);

    /// How purchases end; "purchaseFailed" is a player who cancels.
    std::string Outcome = "purchaseSuccessful";
    /// Off, product queries are taken and never answered, as by a store that has not started yet.
    bool AnswersQueries = true;
    /// On, purchases wait at the store, as a player does who reads the price, until `AnswerHeldPurchases`.
    bool HoldsPurchases = false;
    /// Ends the purchases held so far, oldest first, as `Outcome` says.
    void AnswerHeldPurchases();
    size_t HeldPurchases() const { return _heldPurchases.size(); }

private:
    void Created() override { _hasRestored = false; }
    NativeValue Answer(std::string_view method, const NativeArguments& arguments) override;
    void ListPrices(const std::vector<std::string>& productIds) const;
    void Purchase(const std::string& productId);
    void Restore() const;
    void Save() const;

    std::filesystem::path _ledgerFile;
    /// Product ids by transaction id.
    Plosk::TextMap _unconsumed;
    /// The product ids of the purchases held.
    std::vector<std::string> _heldPurchases;
    bool _hasRestored = false;
};

/// Ads that load at once and are over as soon as they have begun.
class AdsStandIn final : public StandIn {
public:
    bool CanLoad = true;
    bool CanShow = true;
    /// Off, a load is taken and does not come back, as on a network that has gone quiet, until
    /// `AnswerHeldLoads`.
    bool AnswersLoads = true;
    /// Ends the loads held so far, oldest first, as `CanLoad` says.
    void AnswerHeldLoads();
    size_t HeldLoads() const { return _heldLoads.size(); }

private:
    void Created() override {
        _loadedTypes.clear();
        _heldLoads.clear();
    }
    NativeValue Answer(std::string_view method, const NativeArguments& arguments) override;
    void Load(const NativeArguments& arguments);
    static void Report(const NativeArguments& arguments, const char* status, bool succeeded);

    std::set<std::string> _loadedTypes;
    std::vector<NativeArguments> _heldLoads;
};

/// Knows its ids and keeps the privacy switches.
class AnalyticsStandIn final : public StandIn {
public:
    NativeValue GetField(std::string_view name) override;

private:
    NativeValue Answer(std::string_view method, const NativeArguments& arguments) override;

    std::map<std::string, bool, std::less<>> _switches{{"usageSharing", true}, {"internalTargetedAds", true}};
};

/// A help desk whose staff have answered the player's questions `UnreadCount` times. Its screens are the
/// game's help page, which it opens in the phone's browser: shown, they show the answers, which are read from
/// then on, and the session on them ends as the page is handed over, which the plug-in tells the game's help
/// desk by name. Where the browser cannot open it, the call fails as the plug-in's does, by a Java exception,
/// and nothing is read.
class SupportStandIn final : public StandIn {
public:
    /// The answers of the staff that the player has not read yet.
    int UnreadCount = 0;
    std::string FaqUrl = "https://taviolo.example/help";

private:
    NativeValue Answer(std::string_view method, const NativeArguments& arguments) override;

    /// The answer to the unread count, which home asks for every few seconds, written in the same room.
    Plosk::JsonStringer _countAnswer;
};

/// Consent, tags, e-mail verification and accounts. No mail is sent, so any PIN but zeros is the right one.
class CentralServicesStandIn final : public StandIn {
public:
    /// Where an address verified stays verified, as the service keeps it from one start of the game to the
    /// next.
    explicit CentralServicesStandIn(std::filesystem::path accountFile);

    /// What the consent screen reports.
    JsonMap Consent{{"noticeAccepted", true}, {"personalizationAccepted", true}};
    /// JSON texts by tag name.
    Plosk::TextMap Tags{{"ow_nonspende_N_days_resource", R"({"Enable": true})"},
                        {"enable_for_team_taviolo", R"({"Enable": true})"}};
    std::string EmailState = "INVALID";
    std::string AccountStatus = "DEL_REC_NOT_FOUND";
    /// What the game's server does when an account is deleted; nothing when the stand-ins run without one.
    std::function<void()> AccountDeleted;
    /// On, the answers of the e-mail checks wait, as on a slow network, until `AnswerHeldEmailChecks`.
    bool HoldsEmailChecks = false;
    /// Sends the answers held so far, oldest first.
    void AnswerHeldEmailChecks();
    size_t HeldEmailChecks() const { return _heldEmailAnswers.size(); }

private:
    NativeValue Answer(std::string_view entryPoint, const NativeArguments& arguments) override;
    void ShowConsent(const std::string& placement) const;
    std::string VerifyEmail(std::string_view step, const NativeArguments& arguments);
    void Save() const;

    std::filesystem::path _accountFile;

    std::vector<JsonMap> _heldEmailAnswers;
};

}  // namespace Taviolo::Sandbox
