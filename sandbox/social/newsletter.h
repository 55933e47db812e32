#pragma once

#include <optional>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/net/http_messages.h"

namespace Taviolo::Sandbox {

/// Where the newsletter's pages stand on the content server: one for each language, by the language's code,
/// as "/newsletter/en".
constexpr std::string_view NEWSLETTER_PATH = "/newsletter/";

/// The newsletter's page at `path`, with the moment it last changed as its "Last-Modified"; none for a path
/// that names no page, as one outside `NEWSLETTER_PATH` or with a code of other letters than a language's.
std::optional<Engine::HttpResponse> NewsletterPage(std::string_view path, Engine::DateTime published);

/// A moment as HTTP writes it: "Fri, 05 Jan 2024 13:07:09 GMT", in English whatever the culture.
std::string HttpDate(Engine::DateTime moment);

}  // namespace Taviolo::Sandbox
