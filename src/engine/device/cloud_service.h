#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/event.h"

namespace Engine {

enum class CloudStatus { Available, Disabled, Missing, UpdateRequired, OtherFailure };

struct PushMessage {
    std::string From;
    std::map<std::string, std::string> Data;
};

struct DynamicLink {
    std::string Url;

    /// From the "?" up to any "#"; empty when there is none.
    std::string Query() const;
};

struct ShortLinkRequest {
    std::string LongLink;
    std::string DomainPrefix;
    std::string IosBundleId;
    std::string IosAppStoreId;
    std::string AndroidPackageName;
    std::string Title;
    std::string Description;
    std::string ImageUrl;
    bool HasShortPath = true;
};

struct ShortLinkResult {
    enum class Outcome { Completed, Canceled, Faulted };

    Outcome Status = Outcome::Faulted;
    std::string Url;
};

/// Analytics, crash reports, push messages and dynamic links. On a desktop it is available but sends nothing
/// anywhere, and a link stays as long as it is.
class CloudService {
public:
    using Parameter = std::variant<double, std::string>;

    virtual ~CloudService() = default;

    virtual void CheckDependencies(Callback<void(CloudStatus)> answer);
    virtual void Shutdown() {}

    virtual void LogEvent(const std::string& name, const std::string& parameterName, const Parameter& value) {
    }

    virtual void SetCrashUserId(const std::string& id) {}
    virtual void SetCrashKey(const std::string& key, const std::string& value) {}

    /// Safe on any thread.
    virtual void AddCrashLog(std::string_view line) {}
    virtual void ReportException(std::string_view text) {}

    virtual void RequestShortLink(const ShortLinkRequest& request,
                                  Callback<void(const ShortLinkResult&)> answer);

    /// Raised by the platform. The listeners are dropped when the app ends.
    static Event<const std::string&>& TokenReceived();
    static Event<const PushMessage&>& MessageReceived();
    static Event<const DynamicLink&>& LinkReceived();
};

}  // namespace Engine
