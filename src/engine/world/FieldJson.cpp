/*
 * Converts component fields to and from JSON through the same fields() walk. JsonFieldReader keeps
 * a stack of levels, one per open list or record, and take() finds the next value at the top one.
 * Bad values are gathered as messages with their full path instead of stopping the read, and
 * finish() returns them. JsonFieldWriter mirrors this with a stack of pointers to the containers
 * being filled.
 */
#include "engine/world/FieldJson.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/world/SceneFile.h"

namespace engine {

JsonFieldReader::JsonFieldReader(const nlohmann::json& record, ObjectResolver objects,
                                 TemplateResolver templates, std::set<std::string> ignoredKeys)
    : _objects(std::move(objects)), _templates(std::move(templates)) {
    // The ignored keys start out as already read, so checkUnread() does not report them. The
    // reader keeps a pointer to the record, which must outlive it.
    _levels.push_back({&record, false, 0, std::move(ignoredKeys), ""});
}

// Returns the value for a field, or null when it is absent, in which case the callers keep the old
// value. In a list the name is ignored and elements come in order. The path is filled in either
// way, for example "clicks[0].action".
const nlohmann::json* JsonFieldReader::take(std::string_view name, std::string& path) {
    Level& level = _levels.back();
    if (level.list) {
        path = level.path + "[" + std::to_string(level.next) + "]";
        if (level.next >= level.node->size()) return nullptr;
        return &(*level.node)[level.next++];
    }
    std::string key(name);
    path = level.path.empty() ? key : level.path + "." + key;
    // Marked even when the key is missing; what remains unmarked in the record is reported later
    // as an unknown field.
    level.read.insert(key);
    auto it = level.node->find(key);
    return it == level.node->end() ? nullptr : &*it;
}

void JsonFieldReader::error(const std::string& path, const std::string& message) {
    _errors.push_back("field " + path + ": " + message);
}

// For errors found by a component itself after reading a value. In a list, next has already moved
// on, so the element just read is next - 1: after the third element next is 3 and the path ends in
// [2].
void JsonFieldReader::fieldError(std::string_view name, std::string message) {
    const Level& level = _levels.back();
    std::string path = level.list ? level.path + "[" + std::to_string(level.next - 1) + "]"
                                  : (level.path.empty() ? std::string(name)
                                                        : level.path + "." + std::string(name));
    error(path, message);
}

// Rejects numbers a float cannot hold: 1e39 is a finite double but lies above the float maximum of
// about 3.4e38.
bool fitsFloat(const nlohmann::json& j) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

namespace {

bool fitsInt(const nlohmann::json& j) {
    // Unsigned values are compared as unsigned, because a huge one read as int64 could turn
    // negative and pass: 18446744073709551615 would become -1.
    if (j.is_number_unsigned())
        return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    const std::int64_t n = j.get<std::int64_t>();
    return n >= INT_MIN && n <= INT_MAX;
}

}  // namespace

// Takes JSON integers alone, so 3.0 is refused as well as 3.5. On an error v keeps its value.
void JsonFieldReader::value(std::string_view name, int& v) {
    std::string path;
    if (auto* j = take(name, path)) {
        if (!j->is_number_integer())
            error(path, "expected a whole number, found " + j->dump());
        else if (!fitsInt(*j))
            error(path, "the whole number " + j->dump() + " is out of range");
        else
            v = j->get<int>();
    }
}

void JsonFieldReader::value(std::string_view name, float& v) {
    std::string path;
    if (auto* j = take(name, path)) {
        if (!j->is_number())
            error(path, "expected a number, found " + j->dump());
        else if (!fitsFloat(*j))
            error(path, "the number " + j->dump() + " is out of range");
        else
            v = j->get<float>();
    }
}

void JsonFieldReader::value(std::string_view name, bool& v) {
    std::string path;
    if (auto* j = take(name, path)) {
        if (j->is_boolean())
            v = j->get<bool>();
        else
            error(path, "expected true or false, found " + j->dump());
    }
}

void JsonFieldReader::value(std::string_view name, std::string& v) {
    std::string path;
    if (auto* j = take(name, path)) {
        if (j->is_string())
            v = j->get<std::string>();
        else
            error(path, "expected a text, found " + j->dump());
    }
}

// Checks the length and all N numbers before writing, so a bad list never leaves the vector half
// changed.
template <int N, class Vec>
void JsonFieldReader::vector(std::string_view name, Vec& v, const char* shape) {
    std::string path;
    auto* j = take(name, path);
    if (!j) return;
    bool ok = j->is_array() && j->size() == N;
    for (std::size_t i = 0; ok && i < N; ++i) ok = fitsFloat((*j)[i]);
    if (!ok) return error(path, std::string("expected ") + shape + ", found " + j->dump());
    for (int i = 0; i < N; ++i) v[i] = (*j)[i].template get<float>();
}

void JsonFieldReader::value(std::string_view name, glm::vec2& v) { vector<2>(name, v, "[x, y]"); }
void JsonFieldReader::value(std::string_view name, glm::vec3& v) {
    vector<3>(name, v, "[x, y, z]");
}
void JsonFieldReader::value(std::string_view name, glm::vec4& v) {
    vector<4>(name, v, "[r, g, b, a]");
}

// Null clears the reference. A name that does not resolve yet is accepted by _knownNames is passed
// over without an error and leaves v as it was; other unresolved names are reported.
void JsonFieldReader::value(std::string_view name, ObjectRef& v) {
    std::string path;
    if (auto* j = take(name, path)) {
        if (j->is_null()) {
            v = nullptr;
        } else if (!j->is_string()) {
            error(path, "expected an object name, found " + j->dump());
        } else if (SceneObject* object = _objects(j->get<std::string>())) {
            v = object;
        } else if (_knownNames && _knownNames(j->get<std::string>())) {
        } else {
            error(path, "no object named " + j->dump());
        }
    }
}

void JsonFieldReader::value(std::string_view name, TemplateRef& v) {
    std::string path;
    if (auto* j = take(name, path)) {
        if (j->is_null()) {
            v = TemplateRef();
        } else if (!j->is_string()) {
            error(path, "expected a template name, found " + j->dump());
        } else if (TemplateRef found = _templates(j->get<std::string>())) {
            v = found;
        } else {
            error(path, "no template named " + j->dump());
        }
    }
}

// True means a level was pushed and the caller must read count elements and then call endList().
// On false nothing was pushed, so endList() must not follow, and count is untouched.
bool JsonFieldReader::beginList(std::string_view name, std::size_t& count) {
    std::string path;
    auto* j = take(name, path);
    if (!j) return false;
    if (!j->is_array()) {
        error(path, "expected a list, found " + j->dump());
        return false;
    }
    count = j->size();
    _levels.push_back({j, true, 0, {}, path});
    return true;
}

void JsonFieldReader::endList() { _levels.pop_back(); }

bool JsonFieldReader::beginRecord(std::string_view name) {
    std::string path;
    auto* j = take(name, path);
    if (!j) return false;
    if (!j->is_object()) {
        error(path, "expected a record { ... }, found " + j->dump());
        return false;
    }
    _levels.push_back({j, false, 0, {}, path});
    return true;
}

void JsonFieldReader::endRecord() {
    // Must come before the pop, while the level still knows which keys were read.
    checkUnread(_levels.back());
    _levels.pop_back();
}

void JsonFieldReader::checkUnread(const Level& level) {
    for (auto& [key, value] : level.node->items())
        if (!level.read.count(key))
            _errors.push_back("field " + (level.path.empty() ? key : level.path + "." + key) +
                              ": no such field");
}

// Checks the outermost record; nested ones were checked as they closed. The messages are moved
// out, so call this once, after the fields have been read.
std::vector<std::string> JsonFieldReader::finish() {
    checkUnread(_levels.front());
    return std::move(_errors);
}

// Appends to a list, where the name is ignored, or sets a key in a record. The returned reference
// is kept on the stack by beginList() and beginRecord(); it stays valid while nested values are
// written, since those go into the container on top and not into its parents.
nlohmann::json& JsonFieldWriter::put(std::string_view name, nlohmann::json value) {
    nlohmann::json& top = *_stack.back();
    if (top.is_array()) {
        top.push_back(std::move(value));
        return top.back();
    }
    auto& slot = top[std::string(name)];
    slot = std::move(value);
    return slot;
}

void JsonFieldWriter::value(std::string_view name, glm::vec2& v) { put(name, {v.x, v.y}); }
void JsonFieldWriter::value(std::string_view name, glm::vec3& v) { put(name, {v.x, v.y, v.z}); }
void JsonFieldWriter::value(std::string_view name, glm::vec4& v) {
    put(name, {v.x, v.y, v.z, v.w});
}

// Stores the object's full path, or null for an empty reference, which the reader turns back into
// an empty one.
void JsonFieldWriter::value(std::string_view name, ObjectRef& v) {
    put(name, v ? nlohmann::json(v->path()) : nlohmann::json());
}

void JsonFieldWriter::value(std::string_view name, TemplateRef& v) {
    put(name, v ? nlohmann::json(v.name()) : nlohmann::json());
}

// Leaves the count as the caller passed it, whereas the reader replaces it with the length found
// in the JSON.
bool JsonFieldWriter::beginList(std::string_view name, std::size_t&) {
    _stack.push_back(&put(name, nlohmann::json::array()));
    return true;
}

bool JsonFieldWriter::beginRecord(std::string_view name) {
    _stack.push_back(&put(name, nlohmann::json::object()));
    return true;
}

nlohmann::json fieldsToJson(Component& component) {
    JsonFieldWriter writer;
    component.fields(writer);
    return writer.result();
}

}  // namespace engine
