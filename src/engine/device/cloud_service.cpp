/*
 * Answers cloud requests with fixed successes, one frame later, and holds the events through which
 * tokens, messages and links reach their listeners.
 */
#include "engine/device/cloud_service.h"

#include "engine/core/app_static.h"
#include "engine/device/answer_later.h"

namespace Engine {

namespace {

AppStatic<Event<const std::string&>> s_tokenReceived;
AppStatic<Event<const PushMessage&>> s_messageReceived;
AppStatic<Event<const DynamicLink&>> s_linkReceived;

}  // namespace

std::string DynamicLink::Query() const {
    // The fragment goes first, so that a "?" inside it is not taken for the start of the query:
    // "a/b?x=1#y?z" gives "?x=1", and "a/b#y?z" gives nothing.
    const std::string address = Url.substr(0, Url.find('#'));
    const size_t start = address.find('?');
    return start == std::string::npos ? "" : address.substr(start);
}

void CloudService::CheckDependencies(Callback<void(CloudStatus)> answer) {
    AnswerLater(std::move(answer), CloudStatus::Available);
}

void CloudService::RequestShortLink(const ShortLinkRequest& request,
                                    Callback<void(const ShortLinkResult&)> answer) {
    AnswerLater(std::move(answer), ShortLinkResult{ShortLinkResult::Outcome::Completed, request.LongLink});
}

Event<const std::string&>& CloudService::TokenReceived() {
    return *s_tokenReceived;
}

Event<const PushMessage&>& CloudService::MessageReceived() {
    return *s_messageReceived;
}

Event<const DynamicLink&>& CloudService::LinkReceived() {
    return *s_linkReceived;
}

}  // namespace Engine
