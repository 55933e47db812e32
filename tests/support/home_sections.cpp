/*
 * Finds which sections of a home request the sandbox server leaves without an answer. The request
 * is either the client's last one, parsed from the server's stored envelope, or one built with
 * every section that is not deprecated. It is answered against the server's world, and protobuf
 * reflection then matches each section asked for with its field in the response.
 */
#include "support/home_sections.h"

#include <algorithm>

#include "sandbox/core/handlers.h"

namespace Taviolo {

// Every section that the client asks for has its handler.
const std::vector<std::string> HOME_SECTIONS_WITHOUT_HANDLER{};

namespace {

using google::protobuf::FieldDescriptor;

/// A section's answer is named as its request, or with "_response" for a request that ends "_request".
const FieldDescriptor* AnswerField(const FieldDescriptor& asked) {
    std::string name = asked.name();
    constexpr std::string_view REQUEST_SUFFIX = "_request";
    if (name.ends_with(REQUEST_SUFFIX)) {
        // For example, "x_request" becomes "x_response"; a name without the suffix is looked up
        // unchanged.
        name.replace(name.size() - REQUEST_SUFFIX.size(), REQUEST_SUFFIX.size(), "_response");
    }
    return serverproto::HomeResponse::descriptor()->FindFieldByName(name);
}

}  // namespace

std::vector<std::string> UnansweredHomeSections(Sandbox::Server& server) {
    serverproto::HomeRequest request;
    request.ParseFromString(server.LastEnvelope("home").payload());
    return UnansweredHomeSections(server, request);
}

serverproto::HomeRequest EveryHomeSection() {
    serverproto::HomeRequest request;
    const auto* type = serverproto::HomeRequest::descriptor();
    for (int index = 0; index < type->field_count(); ++index) {
        if (const FieldDescriptor* field = type->field(index); !field->options().deprecated()) {
            // Taking the mutable message marks the section as present even though it stays empty.
            // This works only for singular message fields.
            request.GetReflection()->MutableMessage(&request, field);
        }
    }
    return request;
}

std::vector<std::string> UnansweredHomeSections(Sandbox::Server& server,
                                                const serverproto::HomeRequest& request) {
    serverproto::HomeResponse response;
    server.Edit([&](Sandbox::World& world) { Sandbox::Answer(world, "home", request, response); });
    std::vector<std::string> unanswered;
    std::vector<const FieldDescriptor*> asked;
    // Lists only the fields that are set, so sections not asked for are never reported.
    request.GetReflection()->ListFields(request, &asked);
    for (const FieldDescriptor* field : asked) {
        if (std::ranges::find(HOME_SECTIONS_WITHOUT_HANDLER, field->name()) !=
            HOME_SECTIONS_WITHOUT_HANDLER.end()) {
            continue;
        }
        const FieldDescriptor* answer = AnswerField(*field);
        // A section whose answer has no field in the response type counts as unanswered, and the
        // null test must come before HasField. An answer that is set but empty counts as answered.
        if (answer == nullptr || !response.GetReflection()->HasField(response, answer)) {
            unanswered.push_back(field->name());
        }
    }
    return unanswered;
}

}  // namespace Taviolo
