#pragma once

#include <string_view>

namespace Taviolo::Fuzz {

/// Feeds one input to a parser of text that comes from outside. A target never fails on a faulty input: only
/// a crash, a sanitizer's report or an escaping exception is a finding.
using Target = void (*)(std::string_view input);

void RichText(std::string_view input);
void FormatPattern(std::string_view input);
void SdkJson(std::string_view input);
void Bundle(std::string_view input);
void BundleManifestJson(std::string_view input);
void BundleTemplate(std::string_view input);
void GamedataFile(std::string_view input);
void DeepLink(std::string_view input);
void BattleControlText(std::string_view input);
void TextFile(std::string_view input);
void ReplyEnvelope(std::string_view input);

}  // namespace Taviolo::Fuzz
