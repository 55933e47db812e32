#pragma once

#include "sdk/bridge/record.h"

namespace Plosk::ZarvoCentralServices {

/// The download that belongs to a tag.
struct PayloadResult {
    std::string TagName;
    std::string PayloadName;
    std::string PayloadMetadata;
    std::string PayloadPath;
};

/// The progress of a consent screen: "showStarted", then "showFinished".
struct ShowConsentResult {
    std::string Status;
    OptionalError Error;
    std::string Placement;
};

struct ConsentStatus {
    bool NoticeAccepted = false;
    bool UnderAge = false;
    bool PreExistingUnderAge = false;
    bool Teen = false;
    bool BehavioralAdsAccepted = false;
    bool PersonalizationAccepted = false;
    bool AppTrackingTransparencyApplies = false;
    bool AppTrackingTransparencyAccepted = false;
};

struct ConsentUpdateResult {
    std::string Placement;
    std::string Error;
    bool DoesGDPRApply = false;
    bool DoesCCPAApply = false;
    bool DoesAgeGateApply = false;
    ZarvoCentralServices::ConsentStatus ConsentStatus;
};

enum class PrivacyType { NONE, CCPA, GDPR, AGEGATE };
enum class PrivacyApplyType { NONE_APPLIES, CCPA_APPLIES, GDPR_APPLIES, AGE_GATE_APPLIES };
enum class PrivacyApplyStatus { UNDETERMINED, DOES_NOT_APPLY, APPLY };
enum class UserResponseType { NONE, CCPA_BY_PLAYER, GDPR_BY_DEVICE, AGE_GATE_BY_DEVICE };
enum class UserResponseStatus { UNDETERMINED, PREDETERMINED, DENIED, ACCEPTED };
enum class UserAgeStatus { UNDETERMINED, UNDERAGE, AGEAPPROPRIATE };

struct PrivacyResponseStatus {
    PrivacyApplyType applyType{};
    PrivacyApplyStatus applyStatus{};
    UserResponseType responseType{};
    UserResponseStatus responseStatus{};
    UserAgeStatus ageStatus{};
};

enum class AccountAction { QUERY, DELETE, CANCEL_DELETE };

/// Where the deletion of an account stands. For the status "INVALID" the code and the error say what failed.
struct AccountStatus {
    enum class ErrorCode {
        Success = 0,
        ErrorNotConnectedToInternet = 1000,
        ErrorInternal = 1001,
        ErrorBadRequest = 4000,
        ErrorRequestTimedOut = 4003,
        ErrorAlreadyInPending = 4009,
        ErrorCancelDeletion = 4012,
        ErrorInvalidJsonResponse = 5000,
    };

    std::string Status{};
    ErrorCode Code{};
    std::string Error{};
    TextMap Extra{};
};

/// What an offer of the backend asks the game to do.
struct CustomAction {
    std::string Action;
    TextMap Data;
};

}  // namespace Plosk::ZarvoCentralServices
