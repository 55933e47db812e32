#include "support/layout_reach.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>
#include <pugixml.hpp>

#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "framework/tessark.h"

namespace Taviolo {
namespace {

constexpr std::string_view VIEWS_FOLDER = "content/views";
constexpr std::string_view RECORD_SUFFIX = ".reached";
/// The first line of a record, which names its case.
constexpr std::string_view CASE_LINE = "case ";

/// What parts "Template" from "Element" in the name of a shown element; no template's name holds it.
constexpr char ELEMENT_MARK = '#';

/// The folder in whose files the layout check's cases are written: the cases written there keep a record
/// each.
constexpr std::string_view LAYOUT_CASES_FOLDER = "journeys/layout/";

struct Record {
    std::string Case;
    std::filesystem::path File;
    std::set<std::string> Noted;
};

/// The record of the case running in this process, once it has begun one.
Record& Current() {
    static Record record;
    return record;
}

/// A case's record's name: gtest's names hold '/' where a case takes parameters, and the process's number
/// keeps apart the records of one case that several processes play at once, each in a language of its own.
std::string FileNameOf(std::string_view name) {
    std::string file(name);
    std::ranges::replace_if(file, [](char c) { return c == '/' || c == '\\'; }, '~');
    return file + "." + std::to_string(getpid()) + std::string(RECORD_SUFFIX);
}

void Append(const std::filesystem::path& file, std::string_view line) {
    std::ofstream out(file, std::ios::app);
    out << line << '\n';
    if (!out) {
        throw std::runtime_error("cannot write the layout's record " + file.string());
    }
}

/// Begins a record for each case of the layout check as it starts, whatever its fixture.
class RecordEachLayoutCase final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& info) override {
        if (std::string_view(info.file()).find(LAYOUT_CASES_FOLDER) != std::string_view::npos) {
            LayoutReach::BeginCase(std::string(info.test_suite_name()) + "." + info.name());
        }
    }
    void OnTestEnd(const testing::TestInfo&) override { Current() = {}; }
};

[[maybe_unused]] const bool IS_RECORDING = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new RecordEachLayoutCase);
    return true;
}();

/// The name that the scene gives what an element of a template makes: its own name, else the last named step
/// of the last field that it fills ("Rows[2].Badge" gives "Badge"), else none (it is known by its tag only).
std::string SceneNameOf(const pugi::xml_node& element) {
    if (const pugi::xml_attribute name = element.attribute("name")) {
        return name.value();
    }
    const std::vector<std::string> fields =
        Strings::Split(element.attribute("field").value(), ' ', Strings::EmptyPieces::Drop);
    if (fields.empty()) {
        return {};
    }
    const std::vector<std::string> steps =
        Strings::SplitAtAny(fields.back(), ".[]?", Strings::EmptyPieces::Drop);
    const auto named = std::find_if(steps.rbegin(), steps.rend(),
                                    [](const std::string& step) { return !Strings::Parse<int>(step); });
    return named != steps.rend() ? *named : std::string();
}

/// The elements that draw nothing of their own: an empty rectangle, and a button that takes taps and shows
/// nothing.
constexpr std::string_view UNDRAWN_ELEMENTS[] = {"Rect", "Space", "Hit"};
/// The elements that look at the world for the screen, and are no part of it.
constexpr std::string_view CAMERAS[] = {"Camera", "VirtualCamera"};

/// Whether what `element` makes is never drawn, whatever state shows it: a camera, or an element that draws
/// nothing, holds nothing and takes no component that might draw (a size to measure, a place held in a row,
/// a cover that only takes taps).
bool IsNeverDrawn(const pugi::xml_node& element) {
    const std::string_view tag = element.name();
    if (std::ranges::find(CAMERAS, tag) != std::end(CAMERAS)) {
        return true;
    }
    const bool holdsNothing =
        !element.find_child([](const pugi::xml_node& child) { return child.type() == pugi::node_element; });
    return std::ranges::find(UNDRAWN_ELEMENTS, tag) != std::end(UNDRAWN_ELEMENTS) && holdsNothing &&
           !element.attribute("with") && !element.attribute("as");
}

/// Puts in `hidden` the named elements under `element` that are made inactive and would be drawn if shown.
void CollectHidden(const pugi::xml_node& element, std::set<std::string>& hidden) {
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::string_view(child.attribute("active").value()) == "false" && !IsNeverDrawn(child)) {
            if (std::string name = SceneNameOf(child); !name.empty()) {
                hidden.insert(std::move(name));
            }
        }
        CollectHidden(child, hidden);
    }
}

}  // namespace

std::map<std::string, std::string> LayoutReach::Templates(const std::filesystem::path& sourceFolder) {
    const std::filesystem::path views = sourceFolder / VIEWS_FOLDER;
    std::map<std::string, std::string> templates;
    for (const Files::FoundFile& found : Files::Walk(views)) {
        if (found.Path.extension() != ".xml") {
            continue;
        }
        const auto [at, isNew] = templates.emplace(found.Path.stem().string(),
                                                   found.Path.lexically_relative(views).generic_string());
        if (!isNew) {
            throw std::runtime_error("two templates share the name " + at->first);
        }
    }
    return templates;
}

std::filesystem::path LayoutReach::Folder() {
    if (const char* folder = std::getenv("LAYOUT_REACHED"); folder != nullptr && *folder != '\0') {
        return folder;
    }
    return std::filesystem::path(TAVIOLO_BUILD_DIR) / "layout_reached";
}

void LayoutReach::BeginRun() {
    const std::filesystem::path folder = Folder();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
}

void LayoutReach::BeginCase(std::string_view name) {
    const std::filesystem::path folder = Folder();
    std::filesystem::create_directories(folder);
    Record& record = Current();
    record = {.Case = std::string(name), .File = folder / FileNameOf(name)};
    std::ofstream(record.File, std::ios::trunc) << CASE_LINE << name << '\n';
}

void LayoutReach::Note(std::string_view templateName) {
    Record& record = Current();
    if (record.File.empty() || !record.Noted.emplace(templateName).second) {
        return;
    }
    // A run that began since the case did has taken its record away: it begins again, naming the case.
    if (!std::filesystem::exists(record.File)) {
        std::filesystem::create_directories(record.File.parent_path());
        Append(record.File, std::string(CASE_LINE) + record.Case);
    }
    Append(record.File, templateName);
}

std::map<std::string, std::set<std::string>> LayoutReach::HiddenAtFirst(
    const std::filesystem::path& sourceFolder) {
    std::map<std::string, std::set<std::string>> hidden;
    for (const auto& [name, file] : Templates(sourceFolder)) {
        pugi::xml_document document;
        const std::filesystem::path path = sourceFolder / VIEWS_FOLDER / file;
        if (!document.load_file(path.c_str())) {
            throw std::runtime_error("cannot read the template " + path.string());
        }
        std::set<std::string> elements;
        CollectHidden(document.document_element(), elements);
        if (!elements.empty()) {
            hidden.emplace(name, std::move(elements));
        }
    }
    return hidden;
}

std::string LayoutReach::ElementName(std::string_view templateName, std::string_view element) {
    return std::string(templateName) + ELEMENT_MARK + std::string(element);
}

void LayoutReach::NoteShown(std::string_view templateName, std::string_view element) {
    Note(ElementName(templateName, element));
}

LayoutReach::Run LayoutReach::Read(const std::filesystem::path& folder) {
    Run run;
    for (const Files::FoundFile& found : Files::Walk(folder)) {
        if (found.Path.extension() != RECORD_SUFFIX) {
            continue;
        }
        const std::vector<std::string> lines = Strings::SplitLines(Files::Read(found.Path));
        if (lines.empty() || !lines.front().starts_with(CASE_LINE)) {
            throw std::runtime_error("a layout's record that names no case: " + found.Path.string());
        }
        run.Cases.insert(lines.front().substr(CASE_LINE.size()));
        for (size_t line = 1; line < lines.size(); ++line) {
            if (lines[line].find(ELEMENT_MARK) != std::string::npos) {
                run.Shown.insert(lines[line]);
            } else if (!lines[line].empty()) {
                run.Reached.insert(lines[line]);
            }
        }
    }
    return run;
}

std::set<std::string> LayoutReach::ListedCases(const std::filesystem::path& buildFolder,
                                               std::string_view prefix) {
    // One line a case, as cmake/list_tests.py writes them: add_test("prefix.Suite.Case" ...), and a line more
    // for each that CI leaves to the soak: set_tests_properties("prefix.Suite.Case" PROPERTIES LABELS soak).
    static const std::regex entry(R"re(^add_test\("([^"]+)")re");
    static const std::regex leftToTheSoak(R"re(^set_tests_properties\("([^"]+)" PROPERTIES LABELS soak\))re");
    std::set<std::string> cases;
    std::set<std::string> left;
    for (const std::string& line : Strings::SplitLines(Files::Read(buildFolder / "game_tests_cases.cmake"))) {
        std::smatch match;
        if (std::regex_search(line, match, entry) && match[1].str().starts_with(prefix)) {
            cases.insert(match[1].str().substr(prefix.size()));
        } else if (std::regex_search(line, match, leftToTheSoak) && match[1].str().starts_with(prefix)) {
            left.insert(match[1].str().substr(prefix.size()));
        }
    }
    for (const std::string& name : left) {
        cases.erase(name);
    }
    return cases;
}

std::vector<std::string> LayoutReach::Unreached(const std::map<std::string, std::string>& templates,
                                                const Run& run,
                                                const std::map<std::string, std::string>& excused) {
    std::vector<std::string> unreached;
    for (const auto& [name, file] : templates) {
        const bool isExcused = std::ranges::any_of(excused, [&](const auto& one) {
            return one.first == name || (one.first.ends_with('/') && file.starts_with(one.first));
        });
        if (!isExcused && !run.Reached.contains(name)) {
            unreached.push_back(name);
        }
    }
    return unreached;
}

std::vector<std::string> LayoutReach::NeverShown(const std::map<std::string, std::set<std::string>>& hidden,
                                                 const Run& run, const std::set<std::string>& excused) {
    std::vector<std::string> never;
    for (const auto& [name, elements] : hidden) {
        if (!run.Reached.contains(name)) {
            continue;
        }
        for (const std::string& element : elements) {
            std::string shown = ElementName(name, element);
            if (!run.Shown.contains(shown) && !excused.contains(shown)) {
                never.push_back(std::move(shown));
            }
        }
    }
    return never;
}

}  // namespace Taviolo
