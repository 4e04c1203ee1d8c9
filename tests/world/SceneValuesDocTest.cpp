// docs/scene-values.md names scene values as `Object` `Component.field`: each one it names is a
// field that the object (or template) of that name carries in the scene files, so the page never
// sends a teammate to a value that does not exist. "TableN" stands for Table0, Table1, ...

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Every object and template description of the scene files, by name and by "Root/Child" path.
void collect(const json& object, const std::string& prefix,
             std::multimap<std::string, json>& found) {
    if (!object.is_object() || !object.contains("name")) return;
    const std::string name = object["name"].get<std::string>();
    found.emplace(name, object);
    found.emplace(prefix + name, object);
    for (const json& child : object.value("children", json::array()))
        collect(child, prefix + name + "/", found);
}

bool carries(const std::multimap<std::string, json>& objects, const std::string& name,
             const std::string& type, const std::string& field) {
    auto [begin, end] = objects.equal_range(name);
    for (auto it = begin; it != end; ++it)
        for (const json& component : it->second.value("components", json::array()))
            if (component.value("type", "") == type && component.contains(field)) return true;
    return false;
}

TEST(SceneValuesPage, NamesOnlyFieldsTheScenesCarry) {
    std::multimap<std::string, json> objects;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(RESTAURANT_DATA_DIR) / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        const json scene = json::parse(std::ifstream(entry.path()), nullptr, false);
        if (!scene.is_object()) continue;
        for (const char* list : {"objects", "templates", "extend"})
            for (const json& object : scene.value(list, json::array()))
                collect(object, "", objects);
    }
    std::ifstream page(fs::path(RESTAURANT_SOURCE_DIR) / "docs" / "scene-values.md");
    ASSERT_TRUE(page) << "docs/scene-values.md";
    std::stringstream text;
    text << page.rdbuf();
    const std::string all = text.str();
    const std::regex named("`([A-Za-z0-9_/]+)` `([A-Za-z]+)\\.([A-Za-z0-9_]+)`");
    int checked = 0;
    for (std::sregex_iterator it(all.begin(), all.end(), named), end; it != end; ++it, ++checked) {
        std::string name = (*it)[1];
        if (name.ends_with('N')) name.back() = '0';  // "TableN": the first of them
        EXPECT_TRUE(carries(objects, name, (*it)[2], (*it)[3])) << it->str();
    }
    EXPECT_GT(checked, 0) << "the page's form changed: nothing was checked";
}

}  // namespace
