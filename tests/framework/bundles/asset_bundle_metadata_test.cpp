/*
 * Checks the bundle metadata from building and parsing through lookups to the written file and the
 * text form. A builder collects entries, from calls or from protobuf bytes, and Build yields the
 * metadata that answers lookups by bundle name. Several checks work on exact bytes, because fields
 * that the message type does not know must survive a round trip.
 */
#include "framework/bundles/asset_bundle_metadata.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/device/folders.h"

namespace Tessark {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Keeps the order of the entries and any repeated names, so tests see the list itself and not the
// lookup by name.
std::vector<std::string> NamesOf(const AssetBundleMetadata& metadata) {
    std::vector<std::string> names;
    for (const Message<Serverproto::BundleInfo>& info : metadata.BundleInfos()) {
        names.push_back(info->bundle_name());
    }
    return names;
}

TEST(AssetBundleMetadata, LookupsAnswerFromTheLastEntryOfANameAndZeroForOthers) {
    AssetBundleMetadata::Builder builder;
    builder.AddBundleInfo("hero", 100, 0x1'2345'6789, 3, false)
        .AddBundleInfo("hero", 200, 7, std::nullopt, true)
        .AddBundleInfo("intro", 50, 0, 0, true);
    const AssetBundleMetadata metadata = builder.Build();
    // The metadata shares its message with the builder, so this entry appears in the list. The
    // lookups were set up by Build and don't have it.
    builder.AddBundleInfo("late", 10, 1, 1, false);

    EXPECT_THAT(NamesOf(metadata), ElementsAre("hero", "hero", "intro", "late"));
    // Both values come from the second "hero" entry, which hides the first one's size of 100 and
    // its wide CRC.
    EXPECT_EQ(metadata.GetCrc("hero"), 7u);
    EXPECT_EQ(metadata.GetDownloadSizeBytes("hero"), 200u);
    EXPECT_EQ(metadata.GetCrc("late"), 0u) << "an entry added after Build is listed but not looked up";
    EXPECT_EQ(metadata.GetDownloadSizeBytes("none"), 0u);

    // Needs a builder of its own, with "hero" entered once, so that the wide CRC is the one looked
    // up. The value takes 33 bits, and the top one is cut off.
    const AssetBundleMetadata first =
        AssetBundleMetadata::Builder().AddBundleInfo("hero", 1, 0x1'2345'6789, 1, false).Build();
    EXPECT_EQ(first.GetCrc("hero"), 0x2345'6789u) << "only the low 32 bits are a CRC";
}

TEST(AssetBundleMetadata, AnOrderOfZeroIsNoOrderAndIsNotWritten) {
    AssetBundleMetadata::Builder builder;
    builder.AddBundleInfo("a", 1, 1, std::nullopt, false).AddBundleInfo("b", 1, 1, 0, false);
    const std::string bytes = builder.Metadata()->SerializeAsString();
    const AssetBundleMetadata metadata = AssetBundleMetadata::Builder().ParseProtobufMsg(bytes).Build();
    for (const Message<Serverproto::BundleInfo>& info : metadata.BundleInfos()) {
        EXPECT_EQ(info->download_order(), 0);
        // The one-letter name takes three bytes (tag, length, letter), and the size and CRC of 1
        // take two each: 3 + 2 + 2 = 7. A written order, even of zero, would add to that, and the
        // false flag is left out as a default value.
        EXPECT_EQ(info->ByteSizeLong(), 7u) << "name, size and CRC only: " << info->bundle_name();
    }

    // No bytes at all are a valid message without entries.
    EXPECT_TRUE(AssetBundleMetadata::Builder().ParseProtobufMsg("").Build().BundleInfos().empty());
    // The length byte promises five bytes but only four follow, so the parse fails and throws.
    EXPECT_THROW(AssetBundleMetadata::Builder().ParseProtobufMsg("\x0A\x05hero"), std::invalid_argument);
}

TEST(AssetBundleMetadata, AWrittenFileReadsBackWithTheFieldsThatItDoesNotKnow) {
    // An entry "a" with an unknown field 6, then an unknown field 2 of the message itself.
    const std::string published("\x0A\x05\x0A\x01\x61\x30\x07\x10\x05", 9);
    AssetBundleMetadata::Builder builder;
    // Added after the parsed entry, so it is written between that entry and the message's own
    // unknown field.
    builder.ParseProtobufMsg(published).AddBundleInfo("b", 9, 2, 1, true);
    const AssetBundleMetadata metadata = builder.Build();
    // WriteTo does not create folders, so the target's folder must exist first.
    std::filesystem::create_directories(Folders::Data());
    const std::filesystem::path path = Folders::Data() / "metadata";
    metadata.WriteTo(path);

    const std::string written = Files::Read(path);
    // The first seven of the nine bytes are the whole entry "a" and the last two are the message's
    // own field. They were neighbours in the input, but the new entry now separates them.
    EXPECT_TRUE(written.starts_with(published.substr(0, 7))) << "entries first, their unknown fields kept";
    EXPECT_TRUE(written.ends_with(published.substr(7))) << "the message's own unknown fields last";
    const AssetBundleMetadata read = AssetBundleMetadata::Builder().ParseProtobufMsg(written).Build();
    EXPECT_THAT(NamesOf(read), ElementsAre("a", "b"));
    EXPECT_EQ(read.GetDownloadSizeBytes("b"), 9u);
    // Skipping the two bytes of tag and length leaves the five bytes of the entry itself, its
    // unknown field included.
    EXPECT_EQ(read.BundleInfos()[0]->SerializeAsString(), published.substr(2, 5));
}

TEST(AssetBundleMetadata, WritingIntoAFolderThatIsMissingWritesNothing) {
    const AssetBundleMetadata metadata =
        AssetBundleMetadata::Builder().AddBundleInfo("a", 1, 1, 1, false).Build();
    // The second path is a bare file name with no folder part, and it is refused in the same way
    // as a folder that does not exist.
    for (const std::filesystem::path& path :
         {Folders::Data() / "none" / "metadata", std::filesystem::path("metadata")}) {
        // A fresh list and hook for each path, so that exactly one error is expected per write.
        std::vector<std::string> errors;
        const LogHook hook([&](LogSeverity severity, std::string_view text) {
            if (severity == LogSeverity::Error) {
                errors.emplace_back(text);
            }
        });
        metadata.WriteTo(path);
        EXPECT_THAT(errors, ElementsAre(HasSubstr("Failed to write asset bundle metadata to path " +
                                                  path.string() + ". Directory did not exist")));
        EXPECT_FALSE(Files::Exists(path));
    }
}

TEST(AssetBundleMetadata, ItsTextListsEachEntryWithItsOrderOnlyWhenItHasOne) {
    const AssetBundleMetadata metadata = AssetBundleMetadata::Builder()
                                             .AddBundleInfo("hero", 1200, 77, 3, false)
                                             .AddBundleInfo("intro", 50, 5, std::nullopt, true)
                                             .Build();
    // The size and the CRC are printed in decimal. "intro" was added without an order, so its
    // order line is missing altogether instead of showing a zero.
    EXPECT_EQ(metadata.ToString(),
              "Bundle Info:\n"
              "  hero:\n"
              "    - 1200(B)\n"
              "    - 77\n"
              "    - 3 download order\n"
              "    - False (tutorial asset)\n"
              "  intro:\n"
              "    - 50(B)\n"
              "    - 5\n"
              "    - True (tutorial asset)\n");
}

}  // namespace
}  // namespace Tessark
