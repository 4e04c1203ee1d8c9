/*
 * Answers script conditions from a running world. check() searches the collected log lines itself
 * and sends every other condition to readPath(), which turns a stored value, a count, a state name
 * or a reflected field into a number or a text. That result is compared only with a wanted value
 * of the same kind. When there is nothing to read, the reason travels in Reading::missing and
 * becomes the found text of a failed check. No state is kept between calls, so asking again reads
 * the world afresh.
 */
#include "app/script/ScriptQuery.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/world/FieldJson.h"
#include "platform/ComponentRegistry.h"
#include "platform/NumberText.h"
#include "platform/Preferences.h"
#include "platform/SaveFile.h"
#include "platform/World.h"

namespace {

// Fields are mostly floats: numbers this close count as equal.
constexpr double kRelativeTolerance = 1e-5;

/// A stored value (int, float, bool or text) as a script value; flags read as 1 and 0.
template <class Variant>
ScriptValue toScriptValue(const Variant& value) {
    return std::visit(
        [](const auto& v) -> ScriptValue {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                return v;
            else
                return static_cast<double>(v);
        },
        value);
}

Reading missing(std::string why) { return {std::nullopt, std::move(why)}; }
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

Reading fromJson(const nlohmann::json& json, const std::string& where) {
    if (json.is_boolean()) return {ScriptValue(json.get<bool>() ? 1.0 : 0.0), {}};
    if (json.is_number()) return {ScriptValue(json.get<double>()), {}};
    if (json.is_string()) return {ScriptValue(json.get<std::string>()), {}};
    // No value at all, so check() fails on a null whatever the operator, != included.
    if (json.is_null()) return missing(where + " is empty (null)");
    return {ScriptValue(json.dump()), {}};  // a list or record whole, as its JSON text
}

// Finds object and component, then follows the steps through the component's fields as JSON. where
// grows with the walk, so a reason names the exact spot that could not be read.
Reading readField(const ScriptPath& path, engine::World& world) {
    engine::SceneObject* object = world.findIncludingHidden(path.object);
    if (!object) return missing("no object " + quoted(path.object));
    engine::Component* component = nullptr;
    // The first component of that exact type name wins; a second one on the same object is not
    // reached.
    for (auto& candidate : object->components())
        if (candidate->typeName() == path.component) {
            component = candidate.get();
            break;
        }
    if (!component) return missing(path.object + " has no " + path.component);
    if (path.kind == ScriptPath::Kind::State) return {ScriptValue(component->stateName()), {}};

    nlohmann::json json = engine::fieldsToJson(*component);
    std::string where = path.object + "." + path.component;
    // Points into the local json, so the value has to be copied out, as fromJson() does, before
    // returning.
    const nlohmann::json* node = &json;
    for (const FieldStep& step : path.steps) {
        if (!step.name.empty()) {
            // The const operator[] below neither adds nor checks a key, so contains() must come
            // first.
            if (!node->is_object() || !node->contains(step.name)) {
                std::string known;
                if (node->is_object())
                    for (auto& [name, value] : node->items())
                        known += (known.empty() ? "" : ", ") + name;
                return missing(where + " has no field " + quoted(step.name) +
                               (known.empty() ? "" : " (fields: " + known + ")"));
            }
            node = &(*node)[step.name];
            where += "." + step.name;
        } else {
            if (!node->is_array()) return missing(where + " is not a list");
            // Indexes start at 0: a list of 3 takes [0] to [2], and [3] ends here with "has 3
            // elements, no [3]".
            if (step.index >= node->size())
                return missing(where + " has " + std::to_string(node->size()) + " elements, no [" +
                               std::to_string(step.index) + "]");
            node = &(*node)[step.index];
            const std::string index = std::to_string(step.index);
            where += "[" + index + "]";
        }
    }
    return fromJson(*node, where);
}

// The tolerance grows with the larger number but never falls below 1e-5: against 5000 it is 0.05,
// so 5000.04 counts as equal. The strict operators leave that band out and the others take it in,
// so 4.99999 is not < 5 but is <= 5. A NaN satisfies only !=.
bool compareNumbers(double found, CompareOp op, double wanted) {
    const bool equal = std::abs(found - wanted) <=
                       kRelativeTolerance * std::max({1.0, std::abs(found), std::abs(wanted)});
    switch (op) {
        case CompareOp::Equal:
            return equal;
        case CompareOp::NotEqual:
            return !equal;
        case CompareOp::Less:
            return found < wanted && !equal;
        case CompareOp::LessEqual:
            return found < wanted || equal;
        case CompareOp::Greater:
            return found > wanted && !equal;
        case CompareOp::GreaterEqual:
            return found > wanted || equal;
        case CompareOp::Contains:
            return false;
    }
    return false;
}

// Order is by character code, not by numeric value or alphabet: "10" < "9" and "Z" < "a" both
// hold. An empty wanted text is contained in every text.
bool compareTexts(const std::string& found, CompareOp op, const std::string& wanted) {
    switch (op) {
        case CompareOp::Equal:
            return found == wanted;
        case CompareOp::NotEqual:
            return found != wanted;
        case CompareOp::Less:
            return found < wanted;
        case CompareOp::LessEqual:
            return found <= wanted;
        case CompareOp::Greater:
            return found > wanted;
        case CompareOp::GreaterEqual:
            return found >= wanted;
        case CompareOp::Contains:
            return found.find(wanted) != std::string::npos;
    }
    return false;
}

// The operator plays no part: one line containing the text is enough, however long ago it was
// logged. back() is reached only when there is a line to quote.
CheckResult checkLog(const std::string& wanted, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (line.find(wanted) != std::string::npos) return {true, quoted(line)};
    return {false, "no such line among " + std::to_string(lines.size()) +
                       (lines.empty() ? " lines" : " lines (last: " + quoted(lines.back()) + ")")};
}

}  // namespace

std::string describe(const ScriptValue& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) return quoted(*text);
    double number = std::get<double>(value);
    // A float field read as a double prints as the float it is (0.1, not 0.10000000149011612).
    float single = static_cast<float>(number);
    // The round trip tells the two apart: 0.5 comes back unchanged and prints as a float, while a
    // double 0.1 comes back as 0.10000000149011612 and prints as a double.
    return static_cast<double>(single) == number ? numbers::shortestText(single)
                                                 : numbers::shortestText(number);
}

Reading readPath(const ScriptPath& path, engine::World& world) {
    const engine::Services& services = world.services();
    switch (path.kind) {
        case ScriptPath::Kind::Pref: {
            std::optional<engine::PrefValue> value = services.prefs.get(path.key);
            if (!value) return missing("no preference " + quoted(path.key));
            return {toScriptValue(*value), {}};
        }
        case ScriptPath::Kind::Save: {
            std::optional<engine::SaveValue> value = services.saveFile.load(path.key);
            if (!value) return missing("no key " + quoted(path.key) + " in the save file");
            return {toScriptValue(*value), {}};
        }
        case ScriptPath::Kind::Count: {
            // Without this test a misspelt type would count 0 and let "count X == 0" pass.
            if (!world.registry().has(path.key))
                return missing("no component type " + quoted(path.key));
            int count = 0;
            // Counts active objects, not components: an object carrying two of the type adds 1,
            // and a switched-off component still counts.
            for (engine::SceneObject* object : world.objects())
                if (object->activeInHierarchy() &&
                    std::any_of(object->components().begin(), object->components().end(),
                                [&](const auto& c) { return c->typeName() == path.key; }))
                    ++count;
            return {ScriptValue(static_cast<double>(count)), {}};
        }
        case ScriptPath::Kind::Field:
        case ScriptPath::Kind::State:
            return readField(path, world);
        case ScriptPath::Kind::Log:
            break;
    }
    return missing("the log is checked with contains");
}

CheckResult check(const Condition& condition, engine::World& world,
                  const std::vector<std::string>& logLines) {
    // The wanted value must hold a text here; std::get throws std::bad_variant_access on a number.
    if (condition.path.kind == ScriptPath::Kind::Log)
        return checkLog(std::get<std::string>(condition.value), logLines);
    Reading reading = readPath(condition.path, world);
    if (!reading.value) return {false, reading.missing};
    const ScriptValue& found = *reading.value;
    // Index 0 is the number and 1 the text. Mixed kinds fail under every operator, so a found 3
    // does not satisfy != "a".
    if (found.index() != condition.value.index())
        return {false, describe(found) + (found.index() == 0 ? " (a number, not a text)"
                                                             : " (a text, not a number)")};
    bool holds = found.index() == 0 ? compareNumbers(std::get<double>(found), condition.op,
                                                     std::get<double>(condition.value))
                                    : compareTexts(std::get<std::string>(found), condition.op,
                                                   std::get<std::string>(condition.value));
    return {holds, describe(found)};
}
