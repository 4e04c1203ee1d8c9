/*
 * Reads a scene's JSON into plain lists of objects and templates, checking its structure on the
 * way. Text is parsed, then includes are added recursively, then the file's own objects and
 * templates; extensions come last so they can reach everything gathered before. Structural
 * problems and unreadable files are thrown as a SceneError whose text names the place.
 */
#include "engine/world/SceneFile.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

// The place grows with the recursion, so a bad component is reported as, say, scene
// hall/Door/Handle. Components need only a type; their fields are not looked at.
void checkObject(const nlohmann::json& object, const std::string& where) {
    if (!object.is_object()) throw SceneError(where + ": an object must be a JSON object");
    if (!object.contains("name") || !object["name"].is_string())
        throw SceneError(where + ": an object needs a \"name\" text");
    std::string here = where + "/" + object["name"].get<std::string>();
    if (object.contains("components")) {
        if (!object["components"].is_array())
            throw SceneError(here + ": \"components\" must be a list");
        for (auto& component : object["components"])
            if (!component.is_object() || !component.contains("type") ||
                !component["type"].is_string())
                throw SceneError(here + ": each component needs a \"type\" text");
    }
    if (object.contains("children")) {
        if (!object["children"].is_array())
            throw SceneError(here + ": \"children\" must be a list");
        for (auto& child : object["children"]) checkObject(child, here);
    }
}

// "line N: " for the first place of the text quoted in the library's message ('...'), else "".
std::string lineOf(std::string_view text, std::string_view message) {
    const auto open = message.find('\'');
    const auto close = message.rfind('\'');
    // No quotes, a single one, or an empty quoted part gives no place to look for.
    if (open == std::string_view::npos || close <= open + 1) return {};
    const auto at = text.find(message.substr(open + 1, close - open - 1));
    if (at == std::string_view::npos) return {};
    return "line " +
           std::to_string(
               std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1) +
           ": ";
}

nlohmann::json parseJson(std::string_view text, const std::string& where) {
    try {
        nlohmann::json root = nlohmann::json::parse(text);
        if (!root.is_object()) throw SceneError(where + ": the file must hold a JSON object");
        return root;
    } catch (const nlohmann::json::parse_error& e) {
        // A parse error's own message already gives line and column.
        throw SceneError(where + ": " + e.what());
    } catch (const nlohmann::json::out_of_range& e) {
        // A number no double holds ("1E400"): the library names the number but not its place.
        throw SceneError(where + ": " + lineOf(text, e.what()) + e.what());
    }
}

std::string readText(const FileService& files, const std::string& name, const std::string& where) {
    std::string error;
    std::optional<std::string> text = files.read(name, error);
    if (!text) throw SceneError(where + ": " + error);
    return std::move(*text);
}

}  // namespace

// Included names are relative to the first file's folder, as the same `folder` is passed down.
void SceneFile::add(const nlohmann::json& root, const std::string& where, const FileService* files,
                    const std::string& folder, int depth) {
    constexpr int kMaxIncludeDepth = 8;  // deeper means an include cycle
    if (root.contains("include")) {
        if (!root["include"].is_array())
            throw SceneError(where + ": \"include\" must be a list of file names");
        for (auto& part : root["include"]) {
            if (!part.is_string())
                throw SceneError(where + ": \"include\" must be a list of file names");
            std::string file = part.get<std::string>();
            // Without a file service no include is possible. A name containing two dots in a row
            // is refused, even inside a file name, and a chain may go 8 files below the first.
            if (!files || depth >= kMaxIncludeDepth || file.find("..") != std::string::npos)
                throw SceneError(where + ": cannot include " + file);
            add(parseJson(readText(*files, folder + file, where), where + " (" + file + ")"),
                where + " (" + file + ")", files, folder, depth + 1);
        }
    }
    if (root.contains("objects")) {
        if (!root["objects"].is_array()) throw SceneError(where + ": \"objects\" must be a list");
        for (auto& object : root["objects"]) {
            checkObject(object, where);
            objects.push_back(object);
        }
    }
    if (root.contains("templates")) {
        if (!root["templates"].is_array())
            throw SceneError(where + ": \"templates\" must be a list");
        for (auto& object : root["templates"]) {
            checkObject(object, where + " template");
            // The whole record is kept along with its name; `name` is the scene's, which parse
            // sets before calling add.
            templates.push_back(std::make_shared<SceneTemplate>(
                SceneTemplate{object["name"].get<std::string>(), name, object}));
        }
    }
    if (root.contains("extend")) {
        if (!root["extend"].is_array()) throw SceneError(where + ": \"extend\" must be a list");
        for (auto& addition : root["extend"]) extend(addition, where);
    }
}

// Only top-level objects are searched, and only the first with the name is extended. Included
// files run their own extensions first, so an entry there cannot reach objects of a file added
// later.
void SceneFile::extend(const nlohmann::json& addition, const std::string& where) {
    if (!addition.is_object() || !addition.contains("name") || !addition["name"].is_string())
        throw SceneError(where + ": each \"extend\" entry needs the \"name\" of an object");
    for (auto& object : objects) {
        if (object["name"] != addition["name"]) continue;
        for (const char* list : {"components", "children"}) {
            if (!addition.contains(list)) continue;
            if (!addition[list].is_array())
                throw SceneError(where + ": \"" + list + "\" must be a list");
            // A list the object lacks starts as null, which push_back turns into an array.
            for (auto& item : addition[list]) object[list].push_back(item);
        }
        // Checked again because the added items have not been checked yet.
        checkObject(object, where);
        return;
    }
    throw SceneError(where + ": cannot extend " + addition["name"].dump() +
                     ": no such object (yet)");
}

SceneFile SceneFile::parse(std::string_view text, std::string name, const FileService* files,
                           const std::string& folder) {
    SceneFile file;
    file.name = name;
    const std::string where = "scene " + name;
    file.add(parseJson(text, where), where, files, folder, 0);
    return file;
}

SceneFile SceneFile::read(const FileService& files, const std::string& fileName, std::string name) {
    // For scenes/a/main.json the folder is scenes/a/; without a slash, npos + 1 wraps to 0 and the
    // folder is empty.
    const std::string folder =
        fileName.substr(0, fileName.find_last_of('/') + 1);  // "" or ending in '/'
    return parse(readText(files, fileName, "scene " + name), std::move(name), &files, folder);
}

}  // namespace engine
