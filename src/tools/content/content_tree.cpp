/*
 * Reads the content folder into archives in memory: theme, pieces and resources share the built-in
 * one, while views and bundles get archives by name. Each asset read from a file goes through Put,
 * which refuses an id that is already taken. A file that fails adds a problem, and the others are
 * still read. The rules of bundles.xml come last, as they pick among the bundles found and may
 * copy their files.
 */
#include "tools/content/content_tree.h"

#include <fmt/format.h>
#include <fnmatch.h>

#include <algorithm>
#include <pugixml.hpp>

#include "engine/assets/templates/theme.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"

namespace Taviolo::Content {
namespace {

namespace fs = std::filesystem;
using namespace Engine;

/// Sorts the source files into a tree.
class SourceReader {
public:
    explicit SourceReader(fs::path folder) : _folder(std::move(folder)) {}

    ContentTree Read() {
        ForEachFile("theme", [&](const fs::path& file) { AddToTheme(Theme::THEME_FOLDER, file); });
        ForEachFile("pieces", [&](const fs::path& file) { AddToTheme(Theme::PIECES_FOLDER, file); });
        ForEachFile("views",
                    [&](const fs::path& file) { AddToBundle(ContentTree::BundleOfView(file.stem()), file); });
        ForEachFile("bundles", [&](const fs::path& file) {
            // "bundles/icons.xml" fills the bundle "icons", and so does "bundles/icons/gold.png".
            // In deeper folders only the nearest one gives the name.
            const bool isWholeBundle = file.parent_path() == _folder / "bundles";
            AddToBundle(isWholeBundle ? file.stem() : file.parent_path().filename(), file);
        });
        ForEachFile("resources", [&](const fs::path& file) {
            // The subfolders stay part of the name: "resources/fonts/a.png" becomes "fonts/a.png",
            // and "resources/a.png" just "a.png".
            const fs::path below = file.lexically_relative(_folder / "resources").parent_path();
            AddAssets(_tree.Resources, below.empty() ? "" : below.generic_string() + '/', file);
        });
        if (Files::Exists(_folder / "bundles.xml")) {
            Attempt([&] { ApplyRules(_folder / "bundles.xml"); });
        }
        // AddToBundle makes the entry before it reads the file, so a bundle whose files all failed
        // is still here, empty.
        std::erase_if(_tree.Bundles, [](const auto& entry) { return entry.second.Archive.Files.empty(); });
        // The tree is moved out, so a reader is good for one Read.
        return std::move(_tree);
    }

private:
    // Whatever the work added before it threw stays in the tree, such as the first assets of a
    // file whose third has no name.
    void Attempt(const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& error) {
            _tree.Problems.emplace_back(error.what());
        }
    }

    // A directory is iterated in no set order, so the paths are sorted first. This settles which
    // of two clashing files is refused, and the order of the problems. A subfolder that does not
    // exist sets the error code and yields no files.
    void ForEachFile(std::string_view subfolder, const std::function<void(const fs::path&)>& visit) {
        std::set<fs::path> files;
        std::error_code absent;
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(_folder / subfolder, absent)) {
            if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.') &&
                entry.path().extension() != ".md") {
                files.insert(entry.path());
            }
        }
        for (const fs::path& file : files) {
            Attempt([&] { visit(file); });
        }
    }

    std::string SourceNameOf(const fs::path& file) const {
        return (_folder.filename() / file.lexically_relative(_folder)).generic_string();
    }

    void Put(BundleArchive& archive, const std::string& name, std::string bytes, const fs::path& source) {
        // The archive's name must be set by now, as it begins the id. Ids are compared in lower
        // case, so "icons/Gold" and "icons/gold" clash; the first one read stays, and the error
        // names its file.
        const std::string id = fmt::format("{}/{}", archive.Name, BundleArchive::AssetNameOf(name));
        const auto [first, isNew] = _sources.emplace(Strings::ToLower(id), SourceNameOf(source));
        if (!isNew) {
            throw TemplateError(SourceNameOf(source), fmt::format("{} is in {} already", id, first->second));
        }
        archive.Files[name] = std::move(bytes);
    }

    void AddToTheme(std::string_view prefix, const fs::path& file) {
        // Only the file's own name is kept, so files of the same name in two subfolders of the
        // theme clash.
        Put(_tree.Resources, std::string(prefix) + file.filename().string(),
            TemplateNode::WithOrigin(Files::Read(file), SourceNameOf(file)), file);
    }

    void AddToBundle(const std::string& name, const fs::path& file) {
        BundleArchive& archive = _tree.Bundles[name].Archive;
        archive.Name = name;
        AddAssets(archive, "", file);
    }

    void AddAssets(BundleArchive& archive, const std::string& prefix, const fs::path& file) {
        const std::string bytes = Files::Read(file);
        if (file.extension() != BundleArchive::TEMPLATE_EXTENSION) {
            Put(archive, prefix + file.filename().string(), bytes, file);
            return;
        }
        const auto add = [&](std::string_view name, std::string_view tag, std::string_view xml, int line) {
            const std::string_view extension =
                tag == "Scene" ? BundleArchive::SCENE_EXTENSION : BundleArchive::TEMPLATE_EXTENSION;
            Put(archive, fmt::format("{}{}{}", prefix, name, extension),
                TemplateNode::WithOrigin(xml, SourceNameOf(file), line), file);
        };

        pugi::xml_document document;
        const bool isWellFormed = document.load_buffer(bytes.data(), bytes.size());
        const pugi::xml_node root = document.document_element();
        // What is wrong with a file is told when it is checked.
        if (!isWellFormed || std::string_view(root.name()) != "Assets") {
            // The whole file is one asset, named after the file.
            add(file.stem().string(), root.name(), bytes, 1);
            return;
        }
        // Each child is cut out as it is written, so that its lines keep their numbers.
        for (const pugi::xpath_node& found : root.select_nodes("*")) {
            const pugi::xml_node asset = found.node();
            const pugi::xml_node next = asset.select_node("following-sibling::*").node();
            const std::size_t start = asset.offset_debug() - 1;
            // An asset reaches to the next element, or to the closing tag after the last one, so a
            // comment between two assets goes with the one before it.
            const std::size_t end = next ? next.offset_debug() - 1 : bytes.rfind("</Assets");
            const int line = 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + start, '\n'));
            if (!asset.attribute("name")) {
                throw TemplateError(fmt::format("{}:{}", SourceNameOf(file), line), "an asset needs a name");
            }
            add(asset.attribute("name").value(), asset.name(),
                std::string_view(bytes).substr(start, end - start), line);
        }
    }

    // Rules apply in the order of the file, so of two Order rules that match a bundle the later
    // one holds. The pattern "ui_view_*" matches "ui_view_shopview". An error ends the pass, but
    // what earlier rules have set stays.
    void ApplyRules(const fs::path& file) {
        for (const TemplateNode& rule : TemplateNode::Parse(Files::Read(file), SourceNameOf(file)).Children) {
            for (const TemplateAttribute& pattern : rule.WordsOf("match")) {
                for (auto& [name, bundle] : _tree.Bundles) {
                    if (fnmatch(pattern.Value.c_str(), name.c_str(), 0) == 0) {
                        ApplyRule(rule, bundle);
                    }
                }
            }
        }
    }

    void ApplyRule(const TemplateNode& rule, Bundle& bundle) {
        if (rule.Tag == "Included") {
            bundle.IsIncluded = true;
        } else if (rule.Tag == "Tutorial") {
            bundle.IsForTutorial = true;
        } else if (rule.Tag == "Order") {
            // A place that is missing or is no number gives 0, the same as having no rule.
            bundle.DownloadOrder = Strings::Parse<int>(rule.ValueOf("place")).value_or(0);
        } else if (rule.Tag == "BuiltIn") {
            // The bundle stays as it is, and its files are copied under its name: "Gold.png" of
            // "icons" becomes "icons/Gold.png", so the id still leads to it when no bundle is
            // open. A name that is already there is left alone, so matching a bundle twice does no
            // harm.
            for (const auto& [name, bytes] : bundle.Archive.Files) {
                _tree.Resources.Files.emplace(fmt::format("{}/{}", bundle.Archive.Name, name), bytes);
            }
        } else {
            throw TemplateError(rule.Where, fmt::format("there is no rule <{}>", rule.Tag));
        }
    }

    fs::path _folder;
    ContentTree _tree{.Resources = {.Name = "resources"}};
    // The source of each asset, by its id in lower case.
    std::map<std::string, std::string> _sources;
};

}  // namespace

ContentTree ContentTree::Read(const fs::path& folder) {
    return SourceReader(folder).Read();
}

std::string ContentTree::BundleOfView(const std::string& templateName) {
    return "ui_view_" + Strings::ToLower(templateName);
}

}  // namespace Taviolo::Content
