/*
 * Runs the content build on a small source folder and checks what it writes and which problems it
 * reports. Each test starts from the fixture's bundle, piece and view, writes files over or beside
 * them, and builds again with the same settings, so that later builds can reuse what earlier ones
 * left in the build folder. Problems are compared as text, with the file and line or the language
 * they name.
 */
#include "tools/content/content_build.h"

#include <gmock/gmock.h>

#include "engine/assets/bundle_manifest.h"
#include "engine/core/encoding.h"
#include "engine/core/files.h"
#include "engine/device/folders.h"
#include "proto/serverproto.h"

namespace Taviolo::Content {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The settings are declared last but are still ready when the constructor's body writes its files,
// as members are initialized before the body runs.
class ContentBuild : public testing::Test {
protected:
    ContentBuild() {
        // The two patterns are what the first test looks for: bundles named ui_* are also
        // packaged, and icons is marked as a tutorial asset.
        Write("bundles.xml", "<Bundles><Included match='ui_*'/><Tutorial match='icons'/></Bundles>");
        Write("bundles/icons.xml",
              "<Assets>\n<Sprite name='a'>star</Sprite>\n<Sprite name='b'>ring</Sprite>\n</Assets>");
        Write("pieces/shop/Tile.xml", "<Image sprite='icons/a'/>");
        Write("views/shop/ShopView.xml", "<Canvas><Tile/></Canvas>");
    }

    void Write(std::string_view name, std::string_view text) {
        Files::Write(_settings.SourceFolder / name, text);
    }
    std::string Served(std::string_view name) {
        return Files::Read(_settings.BuildFolder / "content/assets" / name);
    }

    const BuildSettings _settings{Folders::Data() / "content", Folders::Data() / "build"};
};

TEST_F(ContentBuild, WritesBundlesWithTheirManifestAndMetadata) {
    EXPECT_THAT(Build(_settings).Problems, IsEmpty());
    // The manifest is served as a packed archive too, with its JSON in the first file.
    const auto manifest =
        BundleManifest::FromJson(BundleArchive::Unpack(Served("manifest")).Files.begin()->second);
    // The view itself names no sprite; it needs icons only through the Tile piece that it places.
    EXPECT_THAT(manifest->AllDependencies("ui_view_shopview"), ElementsAre("icons"));
    EXPECT_EQ(manifest->HashOf("icons"), ContentHash::Of(Served("icons")));
    EXPECT_EQ(Files::Read(_settings.BuildFolder / "packaged/bundles/ui_view_shopview"),
              Served("ui_view_shopview"));

    Serverproto::AssetBundleMetadata metadata;
    ASSERT_TRUE(metadata.ParseFromString(Served("metadata")));
    // The first entry has to be icons, as its checksum is compared with that bundle's served
    // bytes.
    EXPECT_EQ(metadata.bundle_info(0).crc(), Encoding::Crc32(Served("icons")));
    EXPECT_TRUE(metadata.bundle_info(0).tutorial_asset());
}

TEST_F(ContentBuild, ChecksAgainOnlyWhatAChangeTouches) {
    EXPECT_EQ(Build(_settings).CheckedCount, 3);
    const std::string manifest = Served("manifest");
    // Nothing has changed, so nothing is checked, yet the manifest must still come out whole and
    // the same.
    EXPECT_EQ(Build(_settings).CheckedCount, 0);
    EXPECT_EQ(Served("manifest"), manifest);

    Write("pieces/shop/Tile.xml", "\n<Image sprite='icons/c'/>");
    const BuildResult result = Build(_settings);
    EXPECT_EQ(result.CheckedCount, 1);
    EXPECT_THAT(result.Problems, ElementsAre("content/pieces/shop/Tile.xml:2: there is no asset icons/c"));

    Write("bundles/icons.xml",
          "<Assets>\n<Sprite name='c'>star</Sprite>\n<Sprite name='b'>blob</Sprite>\n</Assets>");
    EXPECT_THAT(Build(_settings).Problems, ElementsAre(HasSubstr("content/bundles/icons.xml:3: ")));
}

TEST_F(ContentBuild, RefusesNumberSuffixesThatAreLongerThanACharacterOrAlike) {
    Write("texts/en/formats.txt", "NUMBER_FORMAT_MILLION_SUFFIX|M\nNUMBER_FORMAT_BILLION_SUFFIX|B\n");
    Write("texts/it/formats.txt", "NUMBER_FORMAT_MILLION_SUFFIX|M\nNUMBER_FORMAT_BILLION_SUFFIX|Mrd\n");
    Write("texts/de/formats.txt", "NUMBER_FORMAT_MILLION_SUFFIX|M\nNUMBER_FORMAT_BILLION_SUFFIX|M\n");
    Write("texts/fr/formats.txt", "NUMBER_FORMAT_MILLION_SUFFIX|M\nNUMBER_FORMAT_BILLION_SUFFIX|G\n");
    const std::vector<std::string> problems = Build(_settings).Problems;
    // Italian fails by length, as "Mrd" has three characters, and German by likeness, as its
    // billion reads "M" like its million. French "G" is one character and differs from "M", so it
    // must not be named.
    EXPECT_THAT(problems,
                testing::IsSupersetOf(
                    {"texts/de: NUMBER_FORMAT_BILLION_SUFFIX is \"M\"; a number suffix is one character, "
                     "unlike the others",
                     "texts/it: NUMBER_FORMAT_BILLION_SUFFIX is \"Mrd\"; a number suffix is one character, "
                     "unlike the others"}));
    EXPECT_THAT(problems, testing::Not(testing::Contains(HasSubstr("texts/fr: NUMBER"))));
}

TEST_F(ContentBuild, RefusesATextThatWouldShowALineBreakEscapeAsItStands) {
    // In these literals "\\n" writes a backslash and an n, while "\n" ends the line of the file.
    // Each language has one wrong text, under a different key, so English is checked like the
    // others and not taken as the model.
    Write("texts/en/home.txt", "HOME_A|One\\nTwo\nHOME_B|One<br>Two\n");
    Write("texts/de/home.txt", "HOME_A|Eins<br>Zwei\nHOME_B|Eins\\nZwei\n");
    const std::vector<std::string> problems = Build(_settings).Problems;
    EXPECT_THAT(
        problems,
        testing::IsSupersetOf({
            "texts/en: 1 texts show a backslash and an n as they stand (break a line with <br>): HOME_A",
            "texts/de: 1 texts show a backslash and an n as they stand (break a line with <br>): HOME_B",
        }));
}

TEST_F(ContentBuild, RefusesATextKeyWrittenTwice) {
    Write("texts/en/home.txt", "HOME_A|One\nHOME_B|Two\n");
    Write("texts/en/war.txt", "HOME_B|Other\n\nHOME_A|Again\nHOME_A|Thrice\n");
    // The second HOME_B has the very same text as the first and is refused all the same.
    Write("texts/de/home.txt", "HOME_A|Eins\nHOME_B|Zwei\nHOME_B|Zwei\n");
    const auto problems = Build(_settings).Problems;
    const std::string folder = (_settings.SourceFolder / "texts").string();
    EXPECT_THAT(problems,
                testing::IsSupersetOf({
                    folder + "/en/war.txt:1: HOME_B is written already at " + folder + "/en/home.txt:2",
                    folder + "/en/war.txt:3: HOME_A is written already at " + folder + "/en/home.txt:1",
                    folder + "/en/war.txt:4: HOME_A is written already at " + folder + "/en/home.txt:1",
                    folder + "/de/home.txt:3: HOME_B is written already at " + folder + "/de/home.txt:2",
                }));
    // The first one stands: German has both texts that English has, and no more.
    EXPECT_THAT(problems, testing::Not(testing::Contains(HasSubstr("texts/de: "))));
}

TEST_F(ContentBuild, RefusesALanguageThatLacksATextHasOneMoreOrMovesAPlaceholderOut) {
    Write("texts/en/home.txt",
          "HOME_A|Level {0}\nHOME_B|<b>{0}</b> of {1}\nHOME_C|One<br>Two\nHOME_D|Plain\n");
    // German puts {1} before {0}, which is allowed: a language may reorder placeholders, but not
    // lose them.
    Write("texts/de/home.txt",
          "HOME_A|Stufe {0}\nHOME_B|{1} von <b>{0}</b>\nHOME_C|Eins<br>Zwei\nHOME_D|Schlicht\n");
    // HOME_A loses {0} and HOME_C loses its <br>, which makes the 2 texts with other placeholders
    // or tags; HOME_D is missing and HOME_E is one too many.
    Write("texts/fr/home.txt", "HOME_A|Niveau\nHOME_B|<b>{0}</b> sur {1}\nHOME_C|Un deux\nHOME_E|En trop\n");
    const std::vector<std::string> problems = Build(_settings).Problems;
    EXPECT_THAT(problems, testing::Not(testing::Contains(HasSubstr("texts/de:"))));
    EXPECT_THAT(problems,
                testing::IsSupersetOf({
                    "texts/fr: 1 texts of English are missing: HOME_D",
                    "texts/fr: 1 texts are not in English: HOME_E",
                    "texts/fr: 2 texts have other placeholders or tags than English's: HOME_A, HOME_C",
                }));
    // No Japanese folder is written, yet the build reports all 4 English texts as missing there.
    // Such further problems are why the list above is matched as a part and not as the whole.
    EXPECT_THAT(problems, testing::Contains(HasSubstr("texts/ja: 4 texts of English are missing")));
}

}  // namespace
}  // namespace Taviolo::Content
