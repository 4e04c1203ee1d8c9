#pragma once
// Field visitors between components and JSON: the reader loads scene values into a
// component, the writer reads a component's fields out (state dump, test scripts).

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/Fields.h"

namespace engine {

class JsonFieldReader : public FieldVisitor {
  public:
    using ObjectResolver = std::function<SceneObject*(const std::string&)>;
    using TemplateResolver = std::function<TemplateRef(const std::string&)>;

    /// Reads fields from record; names are turned into objects and templates by the resolvers.
    JsonFieldReader(const nlohmann::json& record, ObjectResolver objects,
                    TemplateResolver templates, std::set<std::string> ignoredKeys = {});

    /// Problems found so far: bad types, unknown names, and keys that no field read.
    std::vector<std::string> finish();
    /// For a check before the scene is built: object names this accepts though no object
    /// answers to them yet (the field is left as it was).
    void acceptObjectNames(std::function<bool(const std::string&)> known) {
        _knownNames = std::move(known);
    }

    bool loading() const override { return true; }
    void value(std::string_view name, int& v) override;
    void value(std::string_view name, float& v) override;
    void value(std::string_view name, bool& v) override;
    void value(std::string_view name, std::string& v) override;
    void value(std::string_view name, glm::vec2& v) override;
    void value(std::string_view name, glm::vec3& v) override;
    void value(std::string_view name, glm::vec4& v) override;
    void value(std::string_view name, ObjectRef& v) override;
    void value(std::string_view name, TemplateRef& v) override;
    bool beginList(std::string_view name, std::size_t& count) override;
    void endList() override;
    bool beginRecord(std::string_view name) override;
    void endRecord() override;
    void fieldError(std::string_view name, std::string message) override;

  private:
    struct Level {
        const nlohmann::json* node;
        bool list;
        std::size_t next = 0;
        std::set<std::string> read;
        std::string path;
    };
    const nlohmann::json* take(std::string_view name, std::string& path);
    void checkUnread(const Level& level);
    template <int N, class Vec>
    void vector(std::string_view name, Vec& v, const char* shape);
    void error(const std::string& path, const std::string& message);

    std::vector<Level> _levels;
    ObjectResolver _objects;
    std::function<bool(const std::string&)> _knownNames;
    TemplateResolver _templates;
    std::vector<std::string> _errors;
};

class JsonFieldWriter : public FieldVisitor {
  public:
    /// The fields written so far, as a JSON object.
    const nlohmann::json& result() const { return _root; }

    bool loading() const override { return false; }
    void value(std::string_view name, int& v) override { put(name, v); }
    void value(std::string_view name, float& v) override { put(name, v); }
    void value(std::string_view name, bool& v) override { put(name, v); }
    void value(std::string_view name, std::string& v) override { put(name, v); }
    void value(std::string_view name, glm::vec2& v) override;
    void value(std::string_view name, glm::vec3& v) override;
    void value(std::string_view name, glm::vec4& v) override;
    void value(std::string_view name, ObjectRef& v) override;
    void value(std::string_view name, TemplateRef& v) override;
    bool beginList(std::string_view name, std::size_t& count) override;
    void endList() override { _stack.pop_back(); }
    bool beginRecord(std::string_view name) override;
    void endRecord() override { _stack.pop_back(); }
    void fieldError(std::string_view, std::string) override {}

  private:
    nlohmann::json& put(std::string_view name, nlohmann::json value);
    nlohmann::json _root = nlohmann::json::object();
    std::vector<nlohmann::json*> _stack{&_root};
};

/// A JSON number a float holds: finite and within the float's range (converting a larger one is
/// undefined, and would not be the number written).
bool fitsFloat(const nlohmann::json& j);

/// The fields of a component as JSON (the dump's form).
nlohmann::json fieldsToJson(Component& component);

}  // namespace engine
