/*
 * Stands in for the central services where no native library exists, by running callbacks and
 * raising events inside the call itself. Nothing is stored, so callers must be ready for the
 * answer before their own request returns. Methods not overridden keep the interface's default
 * bodies.
 */
#include "sdk/bridge/marshalling.h"
#include "sdk/centralservices/central_services.h"

namespace Plosk::ZarvoCentralServices {
namespace {

constexpr const char* INVALID = "INVALID";

/// Answers at once. The title waits for the consent screen to finish and the login for the account query, so
/// those two succeed.
class DummyZarvoCentralServices final : public Object, public IZarvoCentralServices {
    void Dispose() override {}

    void GetTag(const std::string& tagName, const OptionalText& currentTag, TagCallback tagCallback,
                PayloadCallback payloadCallback) override {
        // Both callbacks are required although only the first runs, so a null one fails here as it
        // does with the native component.
        RequireArgument(tagCallback, "tagCallback");
        RequireArgument(payloadCallback, "payloadCallback");
        // Keeps the player on the current tag, or an empty one, with empty metadata.
        tagCallback(currentTag.value_or(""), "{}");
    }

    void Show(const std::string& placement) override {
        ShowConsentReceived({.Status = "showFinished", .Placement = placement});
    }

    void RequestPin(const std::string&, EVSCallback callback) override { callback(INVALID, ""); }
    void VerifyPin(const std::string&, const std::string&, EVSCallback callback) override {
        callback(INVALID, "");
    }
    void CheckState(EVSCallback callback) override { callback(INVALID, ""); }

    void RequestAccountOperation(AccountAction action, AccountCallback callback,
                                 const std::optional<TextMap>&) override {
        // Only a query gets a regular status; DELETE and CANCEL_DELETE are answered with INVALID.
        callback({.Status = action == AccountAction::QUERY ? "DEL_REC_NOT_FOUND" : INVALID});
    }
};

}  // namespace

Ref<IZarvoCentralServices> ZarvoCentralServicesFactory::CreateDummy() {
    return New<DummyZarvoCentralServices>();
}

}  // namespace Plosk::ZarvoCentralServices
