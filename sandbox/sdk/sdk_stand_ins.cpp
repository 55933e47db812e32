#include "sandbox/sdk/sdk_stand_ins.h"

#include "sandbox/server.h"
#include "sdk/ads/advertising.h"
#include "sdk/centralservices/central_services.h"

namespace Taviolo::Sandbox {
namespace {

/// Every class of a package is that package's stand-in.
class JavaStandIn final : public Plosk::IJavaBridge {
public:
    using Packages = std::map<std::string, Plosk::JavaRef>;

    explicit JavaStandIn(Packages packages) : _packages(std::move(packages)) {}

    // Constructing a class twice yields the same shared object, with the state it has gathered.
    Plosk::JavaRef Construct(std::string_view className) override { return FindClass(className); }
    Plosk::JavaRef FindClass(std::string_view className) override {
        for (const auto& [package, standIn] : _packages) {
            // The dot that ends each package name keeps "plosk.zarvoads." from matching a longer
            // name such as "plosk.zarvoadsextra.Main".
            if (className.starts_with(package)) {
                return standIn;
            }
        }
        throw std::runtime_error("No such class: " + std::string(className));
    }
    bool PushLocalFrame(int) override { return true; }
    void PopLocalFrame() override {}
    void ClearPendingException() override {}

private:
    Packages _packages;
};

}  // namespace

SdkStandIns::SdkStandIns(const std::filesystem::path& dataFolder)
    : Store(std::make_shared<StoreStandIn>(dataFolder / "sandbox_purchases.json")),
      CentralServices(std::make_shared<CentralServicesStandIn>(dataFolder / "sandbox_accounts.json")) {
    Plosk::NativePlatform& platform = Plosk::NativePlatform::Installed();
    platform.Java = std::make_shared<JavaStandIn>(JavaStandIn::Packages{
        {"plosk.zarvoiap.", Store},
        {"plosk.zarvoads.", Ads},
        {"zarvo.plugins.zarvoanalytics.", Analytics},
        {"plosk.zarvocustomersupport.", Support},
        {"plosk.zarvoapptracking.", AppTracking},
        {"plosk.zarvomarketing.", Marketing},
    });
    platform.Libraries = {{Plosk::ZarvoCentralServices::DLLImportName, CentralServices},
                          {Plosk::ZarvoAds::SHARED_LIBRARY_NAME, std::make_shared<StandIn>()}};
}

void SdkStandIns::DeleteAccountsOn(Server& server) {
    // Holds the server by reference and runs inside the account request, before its answer is
    // sent.
    CentralServices->AccountDeleted = [&server] { server.Edit([](World& world) { world.StartAfresh(); }); };
}

SdkStandIns::~SdkStandIns() {
    Plosk::NativePlatform::Installed() = {};
}

}  // namespace Taviolo::Sandbox
