#include "engine/world/SceneFile.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

void checkObject(const nlohmann::json& object, const std::string& where) {
    if (!object.is_object()) throw SceneError(where + ": an object must be a JSON object");
    if (!object.contains("name") || !object["name"].is_string())
        throw SceneError(where + ": an object needs a \"name\" text");
    std::string here = where + "/" + object["name"].get<std::string>();
    if (object.contains("components")) {
        if (!object["components"].is_array()) throw SceneError(here + ": \"components\" must be a list");
        for (auto& component : object["components"])
            if (!component.is_object() || !component.contains("type") || !component["type"].is_string())
                throw SceneError(here + ": each component needs a \"type\" text");
    }
    if (object.contains("children")) {
        if (!object["children"].is_array()) throw SceneError(here + ": \"children\" must be a list");
        for (auto& child : object["children"]) checkObject(child, here);
    }
}

}  // namespace

SceneFile SceneFile::parse(std::string_view text, std::string name) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw SceneError("scene " + name + ": " + e.what());
    }
    if (!root.is_object()) throw SceneError("scene " + name + ": the file must hold a JSON object");
    SceneFile file;
    file.name = name;
    if (root.contains("objects")) {
        if (!root["objects"].is_array()) throw SceneError("scene " + name + ": \"objects\" must be a list");
        for (auto& object : root["objects"]) checkObject(object, "scene " + name);
        file.objects = root["objects"];
    }
    if (root.contains("templates")) {
        if (!root["templates"].is_array()) throw SceneError("scene " + name + ": \"templates\" must be a list");
        for (auto& object : root["templates"]) {
            checkObject(object, "scene " + name + " template");
            file.templates.push_back(std::make_shared<SceneTemplate>(
                SceneTemplate{object["name"].get<std::string>(), name, object}));
        }
    }
    return file;
}

SceneFile SceneFile::read(const std::string& path, std::string name) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneError("scene " + name + ": cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), std::move(name));
}

}  // namespace engine
