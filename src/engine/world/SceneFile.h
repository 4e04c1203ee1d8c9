#pragma once
// Scene files (data/scenes/<Name>.json) parsed into object descriptions and templates.
//
//   { "include":   [ "restaurant/dining.json", ... ],   (files beside this one, read first)
//     "objects":   [ OBJECT, ... ],
//     "templates": [ OBJECT, ... ],
//     "extend":    [ { "name": "Player", "components": [...], "children": [...] } ] }
// "extend" adds components and children to a top-level object of another part of the scene,
// so that each part can own what it puts on a shared object.
//   OBJECT = { "name": "Counter0", "tag": "Untagged", "active": true,
//              "position": [x, y, z], "yaw": degrees | "rotation": [pitch, yaw, roll],
//              "scale": [x, y, z] | s,
//              "components": [ { "type": "GrabFoodItem", "enabled": true, "_plateNumber": 1 } ],
//              "children": [ OBJECT, ... ] }
//
// A field that names an object holds its name or "Root/Child" path; inside a template,
// names are looked up in the spawned copy first, then in the open scenes.

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/FileService.h"

namespace engine {

/// A scene file or scene value that cannot be used; the message names the file and the place.
class SceneError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct SceneTemplate {
    std::string name;
    std::string sceneName;
    nlohmann::json object;  // OBJECT
};

struct SceneFile {
    std::string name;
    nlohmann::json objects = nlohmann::json::array();
    std::vector<std::shared_ptr<const SceneTemplate>> templates;

    /// Parses scene text; throws SceneError naming the scene on bad JSON or a bad shape. Its
    /// includes are data files of `files` in `folder` ("scenes/"); none without `files`.
    static SceneFile parse(std::string_view text, std::string name,
                           const FileService* files = nullptr, const std::string& folder = {});
    /// Reads and parses the data file `fileName` ("scenes/Restaurant.json") and the files it
    /// includes, found beside it; throws SceneError.
    static SceneFile read(const FileService& files, const std::string& fileName, std::string name);

  private:
    void extend(const nlohmann::json& addition, const std::string& where);
    void add(const nlohmann::json& root, const std::string& where, const FileService* files,
             const std::string& folder, int depth);
};

}  // namespace engine
