#pragma once

#include <span>
#include <string_view>

namespace Taviolo::Fuzz {

/// Feeds one input to a parser of text that comes from outside. A target never fails on a faulty input: only
/// a crash, a sanitizer's report or an escaping exception is a finding.
using Target = void (*)(std::string_view input);

/// A target by the name of its link (`fuzz_NAME`) and of its corpus folder.
struct NamedTarget {
    std::string_view Name;
    Target Run;
};

/// The targets of the program, or of every program in the tests.
extern const std::span<const NamedTarget> TARGET_LIST;

void RichText(std::string_view input);
void OutsideTextLayout(std::string_view input);
void SandboxJson(std::string_view input);
void PreviewAssetManifest(std::string_view input);
void FormatPattern(std::string_view input);
void SdkJson(std::string_view input);
void Bundle(std::string_view input);
void BundleManifestJson(std::string_view input);
void BundleTemplate(std::string_view input);
void GamedataFile(std::string_view input);
void DeepLink(std::string_view input);
void DeepLinkNavigation(std::string_view input);
void BattleControlText(std::string_view input);
void TextFile(std::string_view input);
void TypedPreferences(std::string_view input);
void ReplyEnvelope(std::string_view input);
void StoredValues(std::string_view input);
void PastedText(std::string_view input);
void DynamicLinkParameters(std::string_view input);
void MaintenanceStatus(std::string_view input);
void BootstrapConfiguration(std::string_view input);
void SystemMessage(std::string_view input);
void GamedataIndex(std::string_view input);
void BundleAssets(std::string_view input);
void RpcReplies(std::string_view input);
void BattleBootstrap(std::string_view input);
void RecoveryCache(std::string_view input);
void BattleFrame(std::string_view input);
void BattleStage(std::string_view input);
void GameCommandLine(std::string_view input);
void SocketTransport(std::string_view input);
void HttpTransport(std::string_view input);
void CachedDigests(std::string_view input);
void BundleMetadata(std::string_view input);
void SavedGameValues(std::string_view input);
void DateText(std::string_view input);

}  // namespace Taviolo::Fuzz
