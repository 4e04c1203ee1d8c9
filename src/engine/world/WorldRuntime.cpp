/*
 * Owns a world's objects and components, builds them from scene data, runs their life-cycle hooks
 * and advances everything once per frame. Building has three phases: create the tree, fill in the
 * fields once all named objects exist, then activate, which runs the hooks. Destruction and scene
 * loads asked for during a frame are queued and carried out near its end. Until then forgotten
 * components leave null entries in the step and start lists. Lookup lists are cached, marked stale
 * by changes and rebuilt when next asked for.
 */
#include "engine/world/WorldRuntime.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/world/ButtonCheck.h"
#include "engine/world/FieldJson.h"
#include "engine/world/NavSystem.h"
#include "engine/world/PhysicsSystem.h"
#include "engine/world/SceneFile.h"
#include "engine/world/Sequencer.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Time.h"

namespace engine {

namespace {
constexpr int kMaxPhysicsStepsPerFrame =
    8;  // beyond this the backlog is dropped, so a stall cannot spiral
constexpr float kDegrees = 57.29578f;
constexpr float kReadyProgress = 0.9f;  // a background load waits here until it is switched in

// Generational slot table: a slot's generation grows each time it is freed.
template <class T>
struct SlotTable {
    // Runs parallel to generations. A null item marks a free slot, whose index waits in freeSlots.
    std::vector<T*> items;
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> freeSlots;

    SlotId insert(T* item) {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(items.size());
            items.push_back(nullptr);
            generations.push_back(1);
        }
        items[index] = item;
        return {index, generations[index]};
    }
    void erase(SlotId id) {
        // A stale id must not free the slot again, or its index would enter freeSlots twice and be
        // handed to two owners.
        if (get(id) == nullptr) return;
        items[id.index] = nullptr;
        // If slot 3 is freed at generation 1, its next occupant gets {3, 2}, and an old id {3, 1}
        // resolves to null from here on.
        ++generations[id.index];
        freeSlots.push_back(id.index);
    }
    T* get(SlotId id) const {
        if (id.isNull() || id.index >= items.size() || generations[id.index] != id.generation)
            return nullptr;
        return items[id.index];
    }
};

// A missing key gives the fallback, and a single number fills all three axes: "scale": 2 reads as
// (2, 2, 2). Any other shape throws with the place named by where.
glm::vec3 readVec3(const nlohmann::json& desc, const char* key, glm::vec3 fallback,
                   const std::string& where) {
    auto it = desc.find(key);
    if (it == desc.end()) return fallback;
    if (fitsFloat(*it)) return glm::vec3(it->get<float>());
    if (it->is_array() && it->size() == 3 && fitsFloat((*it)[0]) && fitsFloat((*it)[1]) &&
        fitsFloat((*it)[2]))
        return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    throw SceneError(where + ": \"" + key + "\" must be [x, y, z]");
}
}  // namespace

// Objects are owned here, while components are owned by their object; both tables hold plain
// pointers that must be erased before the owner frees the item.
struct WorldRuntime::Slots {
    SlotTable<SceneObject> objects;
    SlotTable<Component> components;
    std::vector<std::unique_ptr<SceneObject>> owned;  // indexed like objects.items
};

// One opening of a scene. The handle tells apart two openings of the same name, and findTemplate()
// searches the templates listed here.
struct WorldRuntime::OpenScene {
    int handle;
    std::string name;
    std::vector<std::shared_ptr<const SceneTemplate>> templates;
};

// Loads and unloads share one queue and so keep the order of the requests. A null progress marks a
// request that nobody follows; it needs no waiting frames.
struct WorldRuntime::PendingLoad {
    std::string name;
    LoadMode mode;
    bool unload;
    std::shared_ptr<SceneLoad> progress;
};

struct WorldRuntime::Build {
    SceneObject* root = nullptr;
    bool scene = false;  // a scene file's object, not a spawned template
    // The descriptions are pointers into the scene or template JSON, which must stay unchanged
    // until applyFields() has read them.
    std::vector<std::pair<Component*, const nlohmann::json*>> components;
};

SceneObject* resolveObject(const World* world, SlotId id) {
    return WorldRuntime::of(*world).objectAt(id);
}
Component* resolveComponent(const World* world, SlotId id) {
    return WorldRuntime::of(*world).componentAt(id);
}

WorldRuntime::WorldRuntime(Services& services, const ComponentRegistry& registry)
    : World(services, registry),
      _slots(std::make_unique<Slots>()),
      _physics(std::make_unique<PhysicsSystem>(*this)),
      _sequencer(std::make_unique<Sequencer>(services.time)),
      _nav(std::make_unique<NavSystem>(*this)) {}

WorldRuntime::~WorldRuntime() {
    // Every object gets its disabled and destroyed steps, so that handlers a component added to
    // static events are removed before the world goes away.
    auto roots = _roots;
    // Walks a copy of the list, because destroyNow() erases each root from _roots.
    for (SceneObject* root : roots) destroyNow(*root);
}

SceneObject* WorldRuntime::objectAt(SlotId id) const { return _slots->objects.get(id); }
Component* WorldRuntime::componentAt(SlotId id) const { return _slots->components.get(id); }

// ---------------------------------------------------------------- objects and components

SceneObject& WorldRuntime::newObject(std::string name, int scene, SceneObject* parent) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), scene));
    SceneObject& result = *object;
    result._id = _slots->objects.insert(&result);
    // owned shares its index with the slot table, so a slot that is new there needs room here too.
    if (_slots->owned.size() <= result._id.index) _slots->owned.resize(result._id.index + 1);
    _slots->owned[result._id.index] = std::move(object);
    result._parent = parent;
    (parent ? parent->_children : _roots).push_back(&result);
    objectsChanged();
    return result;
}

// Without a parent the object joins the active scene. Under a hidden parent it stays inactive
// until that parent is shown.
SceneObject& WorldRuntime::createObject(std::string name, SceneObject* parent) {
    SceneObject& object =
        newObject(std::move(name), parent ? parent->scene() : _activeScene, parent);
    if (!parent || parent->activeInHierarchy()) activate(object);
    return object;
}

// The component gets its id, owner and list entries before any hook runs, so a hook can already
// look it up. On an inactive object the hooks are left to activate().
void WorldRuntime::registerComponent(SceneObject& object, std::unique_ptr<Component> component) {
    Component& c = *component;
    c._object = &object;
    c._id = _slots->components.insert(&c);
    object._components.push_back(std::move(component));
    _stepOrder.push_back(&c);
    _physics->track(c);
    componentChanged(c);
    if (!object.activeInHierarchy()) return;
    c._created = true;
    c.onCreated();
    // onCreated() may have disabled the component or hidden the object, so both are checked again.
    if (c._enabled && object.activeInHierarchy()) {
        c.onEnabled();
        // The flag keeps a component from being queued twice when it is disabled and enabled again
        // before its start step has run.
        if (!c._started && !c._startQueued) {
            c._startQueued = true;
            _startQueue.push_back(&c);
        }
    }
}

// Works from the top down: an object's own components get their hooks before its children are
// activated. A hook that hides the object again ends the walk.
void WorldRuntime::activate(SceneObject& object) {
    object.updateActiveInHierarchy();
    if (!object._activeInHierarchy) return;
    // Lists of visible components must be rebuilt now that this object counts as visible.
    componentsChanged(object, false);
    const std::size_t count =
        object._components.size();  // components added by the hooks run their own
    // Goes by index, since a hook may add components and so move the list's storage.
    for (std::size_t i = 0; i < count && object._activeInHierarchy; ++i) {
        Component& c = *object._components[i];
        if (!c._created) {
            c._created = true;
            c.onCreated();
        }
        if (c._enabled && object._activeInHierarchy) {
            c.onEnabled();
            if (!c._started && !c._startQueued) {
                c._startQueued = true;
                _startQueue.push_back(&c);
            }
        }
    }
    auto children = object._children;
    // Hooks may have moved, hidden or already activated a child, or hidden this object, so each
    // child is checked just before its turn.
    for (SceneObject* child : children)
        if (child->_activeSelf && child->_parent == &object && !child->_activeInHierarchy &&
            object._activeInHierarchy)
            activate(*child);
}

// Hides an object and its branch. The children keep their own _activeSelf, so showing the parent
// again brings back just those that were shown before.
void WorldRuntime::deactivate(SceneObject& object) {
    if (!object._activeInHierarchy) return;
    // Cleared before the hooks run, so that onDisabled() already sees the object as inactive and a
    // nested call returns at once.
    object._activeInHierarchy = false;
    componentsChanged(object, false);
    for (auto& c : object._components) {
        _sequencer->stopAll(*c);
        // A component whose onCreated() never ran gets no onDisabled() either.
        if (c->_created && c->_enabled) c->onDisabled();
    }
    auto children = object._children;
    for (SceneObject* child : children)
        if (child->_parent == &object) deactivate(*child);
}

// Does not compare with the old value: on an active object, repeating the same value runs the hook
// again.
void WorldRuntime::setComponentEnabled(Component& c, bool enabled) {
    c._enabled = enabled;
    if (!c._object->activeInHierarchy()) return;
    if (enabled) {
        c.onEnabled();
        if (!c._started && !c._startQueued) {
            c._startQueued = true;
            _startQueue.push_back(&c);
        }
    } else {
        // Disabling leaves the component's sequences running. Hiding its object or removing the
        // component is what stops them.
        c.onDisabled();
    }
}

void WorldRuntime::destroyLater(SceneObject& object) {
    if (object._destroyRequested) return;
    object._destroyRequested = true;
    // Queued as a reference, not a pointer: if a parent's destruction takes the object first, the
    // reference resolves to null and the entry is skipped.
    _destroyQueue.push_back(object.ref());
}

void WorldRuntime::destroyLater(Component& component) {
    if (component._destroyRequested) return;
    component._destroyRequested = true;
    _componentDestroyQueue.push_back(Ref<Component>(&component));
}

// Detaches a component from physics, sequences, lists and its slot. The caller frees it
// afterwards.
void WorldRuntime::forgetComponent(Component& c) {
    _physics->forget(c);
    _sequencer->stopAll(c);
    // Entries become null rather than being erased, because the frame's walks go by index and
    // erasing would shift components past the current position.
    std::replace(_stepOrder.begin(), _stepOrder.end(), &c, static_cast<Component*>(nullptr));
    std::replace(_startQueue.begin(), _startQueue.end(), &c, static_cast<Component*>(nullptr));
    _forgotComponents = true;
    _slots->components.erase(c._id);
    // Must run while the component is still alive, since the cache check reads its dynamic type.
    componentChanged(c);
}

// Hides the whole branch first, so each onDisabled() in it comes before the first onDestroyed().
// Children then go before this object's own components, and the object itself is freed last.
void WorldRuntime::destroyNow(SceneObject& object) {
    deactivate(object);
    auto children = object._children;
    // A copy is needed because each child erases itself from the parent's list.
    for (SceneObject* child : children) destroyNow(*child);
    for (auto& c : object._components) {
        if (c->_created) c->onDestroyed();
        forgetComponent(*c);
    }
    std::erase(object._parent ? object._parent->_children : _roots, &object);
    objectsChanged();
    componentsChanged(object, false);  // a lookup in a destroy step may have listed them again
    SlotId id = object._id;
    _slots->objects.erase(id);
    _slots->owned[id.index].reset();
}

void WorldRuntime::destroyRequested() {
    // Destroy hooks may ask for further destruction, so this repeats until both queues stay empty.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        // The queue is moved out first, so that requests made by the hooks below go into a fresh
        // one instead of the list being walked.
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            if (c->_created && c->_enabled && c->_object->activeInHierarchy()) c->onDisabled();
            if (c->_created) c->onDestroyed();
            forgetComponent(*c);
            auto& list = c->_object->_components;
            // This frees the component, so it has to follow the hooks and forgetComponent().
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& ref : objects)
            if (SceneObject* object = ref.get()) destroyNow(*object);
    }
    dropForgottenComponents();
}

// Closes the gaps left by forgetComponent(). Call it just where no walk over _stepOrder or
// _startQueue is under way, as the indices shift. The flag spares both scans when nothing was
// forgotten.
void WorldRuntime::dropForgottenComponents() {
    if (!std::exchange(_forgotComponents, false)) return;
    std::erase(_stepOrder, nullptr);
    std::erase(_startQueue, nullptr);
}

// ---------------------------------------------------------------- lookups

namespace {
// Visits each object before its children. A visit that returns true ends the entire walk, not just
// the current branch.
template <class Visit>
bool walk(const std::vector<SceneObject*>& objects, Visit& visit) {
    for (SceneObject* object : objects) {
        if (visit(object)) return true;
        if (walk(object->children(), visit)) return true;
    }
    return false;
}
}  // namespace

// Scene 0 stands for any scene, here and in findIn().
SceneObject* WorldRuntime::rootNamed(int scene, std::string_view name, bool includeHidden) const {
    for (SceneObject* root : _roots)
        if (root->name() == name && (includeHidden || root->activeInHierarchy()) &&
            (scene == 0 || root->scene() == scene))
            return root;
    return nullptr;
}

SceneObject* WorldRuntime::findIn(int scene, std::string_view nameOrPath,
                                  bool includeHidden) const {
    auto usable = [&](SceneObject* o) {
        return (includeHidden || o->activeInHierarchy()) && (scene == 0 || o->scene() == scene);
    };
    if (auto slash = nameOrPath.find('/'); slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        // Several roots may share the name, so one that lacks the rest of the path does not end
        // the search.
        for (SceneObject* root : _roots) {
            if (root->name() != rootName) continue;
            SceneObject* found = root->findChild(nameOrPath.substr(slash + 1));
            if (found && usable(found)) return found;
        }
        return nullptr;
    }
    // A bare name means a root object when there is one (the office, not the HUD's office panel),
    // else the first object of that name depth first.
    if (SceneObject* root = rootNamed(scene, nameOrPath, includeHidden)) return root;
    SceneObject* result = nullptr;
    auto visit = [&](SceneObject* o) {
        if (o->name() == nameOrPath && usable(o)) result = o;
        return result != nullptr;
    };
    walk(_roots, visit);
    return result;
}

SceneObject* WorldRuntime::find(std::string_view nameOrPath) const {
    return findIn(0, nameOrPath, false);
}

SceneObject* WorldRuntime::findIncludingHidden(std::string_view nameOrPath) const {
    return findIn(0, nameOrPath, true);
}

SceneObject* WorldRuntime::findWithTag(std::string_view tag) const {
    for (SceneObject* o : orderedObjects())
        if (o->activeInHierarchy() && o->compareTag(tag)) return o;
    return nullptr;
}

std::vector<SceneObject*> WorldRuntime::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> result;
    for (SceneObject* o : orderedObjects())
        if (o->activeInHierarchy() && o->compareTag(tag)) result.push_back(o);
    return result;
}

// Hands out a copy, so the caller's list is not refilled when the tree changes.
std::vector<SceneObject*> WorldRuntime::objects() const { return orderedObjects(); }

// Rebuilds the list when the change counter has moved since the last build. The reference stays
// valid, but its contents are replaced by the first call after a change.
const std::vector<SceneObject*>& WorldRuntime::orderedObjects() const {
    if (_objectsInOrderAt != _objectsChanges) {
        _objectsInOrder.clear();
        auto visit = [&](SceneObject* o) {
            _objectsInOrder.push_back(o);
            return false;
        };
        walk(_roots, visit);
        _objectsInOrderAt = _objectsChanges;
    }
    return _objectsInOrder;
}

// Remembers the answer per concrete class, so isType runs once for each class a list meets,
// however many components there are.
bool WorldRuntime::LookupCache::matches(Component& component) {
    auto [match, isNew] = typeMatches.try_emplace(&typeid(component), false);
    if (isNew) match->second = isType(&component);
    return match->second;
}

// Marks just the lists that would hold this component. Stale lists are passed over, as they are
// rebuilt on their next lookup anyway.
void WorldRuntime::componentChanged(Component& component) {
    for (auto& [key, cache] : _lookupCache)
        if (!cache.stale && cache.matches(component)) cache.stale = true;
}

void WorldRuntime::componentsChanged(const SceneObject& object, bool withChildren) {
    for (auto& component : object._components) componentChanged(*component);
    if (withChildren)
        for (SceneObject* child : object._children) componentsChanged(*child, true);
}

// Returns the cached list itself: a later lookup of the same type may refill it after a change, so
// copy it before doing anything that adds, moves or hides components.
const std::vector<Component*>& WorldRuntime::componentsOfType(const std::type_info& type,
                                                              bool includeHidden,
                                                              bool (*isType)(Component*)) const {
    // Visible-only and include-hidden lookups of one type have separate lists.
    LookupCache& cache = _lookupCache[{&type, includeHidden}];
    if (cache.stale) {
        cache.isType = isType;
        cache.components.clear();
        for (SceneObject* object : orderedObjects()) {
            if (!includeHidden && !object->activeInHierarchy()) continue;
            for (auto& component : object->components())
                if (cache.matches(*component)) cache.components.push_back(component.get());
        }
        cache.stale = false;
    }
    return cache.components;
}

// When two open scenes have a template of the same name, the one opened first wins. An unknown
// name gives an empty reference.
TemplateRef WorldRuntime::findTemplate(std::string_view name) const {
    for (auto& scene : _scenes)
        for (auto& t : scene.templates)
            if (t->name == name) return TemplateRef(t);
    return TemplateRef();
}

// ---------------------------------------------------------------- building objects from scene data

SceneObject& WorldRuntime::buildObject(const nlohmann::json& desc, int scene, SceneObject* parent,
                                       Build& build) {
    SceneObject& object = newObject(desc["name"].get<std::string>(), scene, parent);
    // The first object made in the recursion is the root that names are later resolved against.
    if (!build.root) build.root = &object;
    const std::string where = "object " + object.path();
    if (auto tag = desc.find("tag"); tag != desc.end()) {
        if (!tag->is_string()) throw SceneError(where + ": \"tag\" must be a text");
        object._tag = tag->get<std::string>();
    }
    if (auto active = desc.find("active"); active != desc.end()) {
        if (!active->is_boolean()) throw SceneError(where + ": \"active\" must be true or false");
        // Written straight to the flag; setActive() would run hooks on a half-built object.
        object._activeSelf = active->get<bool>();
    }
    object._localPosition = readVec3(desc, "position", glm::vec3(0.0f), where);
    object._localScale = readVec3(desc, "scale", glm::vec3(1.0f), where);
    if (desc.contains("rotation")) {
        glm::vec3 euler = readVec3(desc, "rotation", glm::vec3(0.0f), where) / kDegrees;
        // Applied from right to left: roll about Z, then pitch about X, then yaw about Y. When
        // "rotation" is present, "yaw" is not read.
        object._localRotation = glm::angleAxis(euler.y, glm::vec3(0, 1, 0)) *
                                glm::angleAxis(euler.x, glm::vec3(1, 0, 0)) *
                                glm::angleAxis(euler.z, glm::vec3(0, 0, 1));
    } else if (auto yaw = desc.find("yaw"); yaw != desc.end()) {
        if (!fitsFloat(*yaw)) throw SceneError(where + ": \"yaw\" must be a number of degrees");
        object._localRotation = glm::angleAxis(yaw->get<float>() / kDegrees, glm::vec3(0, 1, 0));
    }
    if (auto components = desc.find("components"); components != desc.end()) {
        for (auto& componentDesc : *components) {
            std::string type = componentDesc["type"].get<std::string>();
            auto component = registry().create(type);
            if (!component) throw SceneError(where + ": unknown component type " + type);
            if (auto enabled = componentDesc.find("enabled"); enabled != componentDesc.end()) {
                if (!enabled->is_boolean())
                    throw SceneError(where + ": \"enabled\" of " + type + " must be true or false");
                component->_enabled = enabled->get<bool>();
            }
            Component* raw = component.get();
            registerComponent(object, std::move(component));  // not active yet: no hooks run
            // The fields are read later by applyFields(), because they may name objects that have
            // not been built yet.
            build.components.push_back({raw, &componentDesc});
        }
    }
    if (auto children = desc.find("children"); children != desc.end())
        for (auto& child : *children) buildObject(child, scene, &object, build);
    return object;
}

// Second phase of a build: fills in component fields by name. It expects the whole tree to exist,
// and for a scene all of its objects.
void WorldRuntime::applyFields(Build& build, const std::string& where) {
    const int scene = build.root ? build.root->scene() : 0;
    auto objects = [&](const std::string& name) -> SceneObject* {
        // A scene object's bare name may name a root object; otherwise inside the built tree first
        // (a template's own parts), then the scene, then any scene.
        if (build.scene && name.find('/') == std::string::npos)
            if (SceneObject* root = rootNamed(scene, name, true)) return root;
        if (build.root) {
            if (name == build.root->name()) return build.root;
            // The path is relative to the root's children: in a copy with a child Cup that has a
            // child Lid, "Cup/Lid" finds that copy's own lid.
            if (SceneObject* found = build.root->findChild(name)) return found;
            SceneObject* byName = nullptr;
            auto visit = [&](SceneObject* o) {
                if (o->name() == name) byName = o;
                return byName != nullptr;
            };
            std::vector<SceneObject*> children = build.root->children();
            walk(children, visit);
            if (byName) return byName;
        }
        // Hidden objects are included, since freshly built ones are not active yet.
        if (SceneObject* found = findIn(scene, name, true)) return found;
        return findIn(0, name, true);
    };
    auto templates = [&](const std::string& name) { return findTemplate(name); };
    for (auto& [component, desc] : build.components) {
        // "type" and "enabled" were already used by buildObject() and are not component fields.
        JsonFieldReader reader(*desc, objects, templates, {"type", "enabled"});
        component->fields(reader);
        auto errors = reader.finish();
        if (!errors.empty())
            throw SceneError(where + ": object " + component->sceneObject().path() + ": " +
                             component->typeName() + ": " + errors.front());
    }
}

// Placement and fields are set before activation, so onCreated() sees the copy at its final place
// with its values read. An empty template reference gives null.
SceneObject* WorldRuntime::spawn(const TemplateRef& source, glm::vec3 position, glm::quat rotation,
                                 SceneObject* parent) {
    const SceneTemplate* t = source.get();
    if (!t) return nullptr;
    Build build;
    SceneObject& root =
        buildObject(t->object, parent ? parent->scene() : _activeScene, parent, build);
    // Position and rotation are world values and replace those in the template; the template's
    // scale is kept.
    root.setPosition(position);
    root.setRotation(rotation);
    applyFields(build, "template " + t->name);
    if (root._activeSelf && (!parent || parent->activeInHierarchy())) activate(root);
    return &root;
}

// ---------------------------------------------------------------- scenes

void WorldRuntime::loadSceneNow(const SceneFile& file, LoadMode mode) {
    // Comes before anything is torn down, while the current scenes are still open.
    checkButtonActions(file, registry());
    if (mode == LoadMode::Single) {
        auto roots = _roots;
        for (SceneObject* root : roots) destroyNow(*root);
        _scenes.clear();
        dropForgottenComponents();
    }
    const int handle = _nextSceneHandle++;
    // The scene is listed before its objects are built, because applyFields() finds templates
    // through _scenes.
    _scenes.push_back({handle, file.name, file.templates});
    // An additive load becomes the active scene only when there is none yet.
    if (mode == LoadMode::Single || _activeScene == 0) _activeScene = handle;

    std::vector<Build> builds;
    for (auto& desc : file.objects) {
        builds.emplace_back();
        builds.back().scene = true;
        buildObject(desc, handle, nullptr, builds.back());
    }
    // Runs after all objects are built, so a field may name an object that comes later in the
    // file.
    for (auto& build : builds) applyFields(build, "scene " + file.name);
    // Done before activation, so the bake precedes the new objects' hooks.
    _nav->bake();
    // Creation steps run for every object first, in scene order; start steps follow before
    // the first frame step.
    for (auto& build : builds)
        if (build.root->_activeSelf) activate(*build.root);
}

void WorldRuntime::requestLoad(std::string name, LoadMode mode,
                               std::shared_ptr<SceneLoad> progress) {
    _pendingLoads.push_back({std::move(name), mode, false, std::move(progress)});
}

void WorldRuntime::loadScene(int buildIndex, LoadMode mode) {
    std::string name = sceneNameAt(buildIndex);
    if (!name.empty()) requestLoad(name, mode, nullptr);
}

void WorldRuntime::loadScene(std::string_view name, LoadMode mode) {
    requestLoad(std::string(name), mode, nullptr);
}

std::shared_ptr<const SceneLoad> WorldRuntime::loadSceneAsync(int buildIndex, LoadMode mode) {
    auto progress = std::make_shared<SceneLoad>();
    std::string name = sceneNameAt(buildIndex);
    if (!name.empty()) requestLoad(name, mode, progress);
    return progress;
}

std::shared_ptr<const SceneLoad> WorldRuntime::loadSceneAsync(std::string_view name,
                                                              LoadMode mode) {
    auto progress = std::make_shared<SceneLoad>();
    requestLoad(std::string(name), mode, progress);
    return progress;
}

void WorldRuntime::unloadScene(std::string_view name) {
    // The mode is a filler here; the unload branch does not read it.
    _pendingLoads.push_back({std::string(name), LoadMode::Additive, true, nullptr});
}

void WorldRuntime::unloadScene(int buildIndex) {
    std::string name = sceneNameAt(buildIndex);
    if (!name.empty()) unloadScene(name);
}

std::vector<std::string> WorldRuntime::openScenes() const {
    std::vector<std::string> names;
    for (auto& scene : _scenes) names.push_back(scene.name);
    return names;
}

// Reads the build list on first use and keeps it once it has entries. An index out of range is
// logged and gives an empty name, which callers take as nothing to load.
std::string WorldRuntime::sceneNameAt(int buildIndex) {
    if (_buildList.empty()) {
        const std::string path = "scenes/scenes.json";
        std::string error;
        const std::optional<std::string> text = services().files.read(path, error);
        // Parsing without exceptions turns a missing or broken file into a discarded value, which
        // fails the object test below.
        nlohmann::json list = nlohmann::json::parse(text.value_or(""), nullptr, false);
        if (list.is_object() && list.contains("build") && list["build"].is_array())
            for (auto& name : list["build"])
                if (name.is_string()) _buildList.push_back(name.get<std::string>());
        if (_buildList.empty())
            services().log.error("no scene list in " + path + (text ? "" : ": " + error));
    }
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) {
        services().log.error("no scene with build index " + std::to_string(buildIndex));
        return {};
    }
    return _buildList[buildIndex];
}

// Reads each scene once and keeps it. The cache holds pointers, so a returned reference stays
// valid as more files are added. A failed read throws before anything is cached, so the next call
// tries again.
const SceneFile& WorldRuntime::sceneFile(std::string_view name) {
    for (auto& file : _sceneFileCache)
        if (file->name == name) return *file;
    const std::string fileName = "scenes/" + std::string(name) + ".json";
    auto file =
        std::make_unique<SceneFile>(SceneFile::read(services().files, fileName, std::string(name)));
    // Runs once per file, before anything is built from it, so each opening of the scene sees the
    // changed values.
    applyOverrides(*file);
    _sceneFileCache.push_back(std::move(file));
    return *_sceneFileCache.back();
}

// ---------------------------------------------------------------- scene values set from outside

namespace {

// Text that parses as JSON keeps its type, so 2.5 is a number and true a boolean. Anything else,
// such as Counter0, becomes a text.
nlohmann::json overrideValue(const FieldOverride& o) {
    nlohmann::json value = nlohmann::json::parse(o.value, nullptr, false);
    return value.is_discarded() ? nlohmann::json(o.value) : value;
}

// The object description with this name (anywhere) or this "Root/Child" path, as find() reads them.
nlohmann::json* findDescription(nlohmann::json& objects, std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto& desc : objects) {
        if (desc.value("name", "") != head) continue;
        if (slash == std::string_view::npos) return &desc;
        if (desc.contains("children"))
            if (auto* found = findDescription(desc["children"], path.substr(slash + 1)))
                return found;
    }
    // Deeper levels are searched only after this whole level, so a nearer object wins over a
    // nested one of the same name.
    if (slash == std::string_view::npos)
        for (auto& desc : objects)
            if (desc.contains("children"))
                if (auto* found = findDescription(desc["children"], path)) return found;
    return nullptr;
}

// Sets the override's field on every matching component of the object it names; true when any.
bool applyTo(nlohmann::json& objects, const FieldOverride& o) {
    nlohmann::json* desc = findDescription(objects, o.object);
    if (!desc || !desc->contains("components")) return false;
    bool matched = false;
    for (auto& component : (*desc)["components"]) {
        if (component.value("type", "") != o.component) continue;
        // Adds the field when the description lacks it, otherwise replaces its value.
        component[o.field] = overrideValue(o);
        matched = true;
    }
    return matched;
}

}  // namespace

void WorldRuntime::applyOverrides(SceneFile& file) {
    // Resizing keeps the marks set by scenes read earlier, so an override counts as matched when
    // any scene had its object.
    _overrideMatched.resize(_overrides.size(), false);
    for (std::size_t i = 0; i < _overrides.size(); ++i) {
        const FieldOverride& o = _overrides[i];
        if (applyTo(file.objects, o)) _overrideMatched[i] = true;
        // Templates (of the scene or of any part it includes) are shared and read-only: a
        // changed one is replaced by its changed copy.
        for (auto& shared : file.templates) {
            // The one-element array gives applyTo() the list it expects and is a copy, so the
            // shared template stays untouched.
            nlohmann::json roots = nlohmann::json::array({shared->object});
            if (!applyTo(roots, o)) continue;
            shared = std::make_shared<SceneTemplate>(
                SceneTemplate{shared->name, shared->sceneName, roots[0]});
            _overrideMatched[i] = true;
        }
    }
}

// Reads each scene of the build list, since matches are recorded while files are read. Then it
// throws for the first override that found no place or whose value its component does not accept.
void WorldRuntime::checkFieldOverrides() {
    if (_overrides.empty()) return;
    sceneNameAt(0);  // reads the build list
    for (const std::string& name : std::vector<std::string>(_buildList)) sceneFile(name);
    _overrideMatched.resize(_overrides.size(), false);
    for (std::size_t i = 0; i < _overrides.size(); ++i) {
        const FieldOverride& o = _overrides[i];
        if (!_overrideMatched[i])
            throw SceneError("--set " + o.text() + ": no object " + o.object + " with a " +
                             o.component + " in any scene");
        // The same checks as a scene file's value, on a component made for the purpose; a
        // template is named by any scene of the build list.
        std::unique_ptr<Component> probe = registry().create(o.component);
        // A record with just this one field, so an error can only concern the override.
        nlohmann::json record = {{o.field, overrideValue(o)}};
        auto templates = [this](const std::string& name) {
            for (auto& file : _sceneFileCache)
                for (auto& t : file->templates)
                    if (t->name == name) return TemplateRef(t);
            return TemplateRef();
        };
        // No objects exist at this point, so the lookup yields null; whether a name is acceptable
        // is decided by the check below, against the descriptions.
        JsonFieldReader reader(
            record, [](const std::string&) { return nullptr; }, templates);
        // An object is named by any scene of the build list, or inside any template.
        reader.acceptObjectNames([this](const std::string& name) {
            for (auto& file : _sceneFileCache) {
                if (findDescription(file->objects, name)) return true;
                for (auto& t : file->templates) {
                    nlohmann::json roots = nlohmann::json::array({t->object});
                    if (findDescription(roots, name)) return true;
                }
            }
            return false;
        });
        probe->fields(reader);
        auto errors = reader.finish();
        if (!errors.empty()) throw SceneError("--set " + o.text() + ": " + errors.front());
    }
}

void WorldRuntime::checkButtons() {
    sceneNameAt(0);  // reads the build list
    for (const std::string& name : std::vector<std::string>(_buildList)) {
        const SceneFile* file = nullptr;
        try {
            // Goes through the cache, so a later load of the same scene does not read the file
            // again.
            file = &sceneFile(name);
        } catch (const SceneError&) {
            continue;  // a file that cannot be read is reported when it loads, as before
        }
        checkButtonActions(*file, registry());
    }
}

// Works through the queue in order. The loop reads the size anew each time, so requests added by
// hooks are handled in the same pass unless a background load holds up the queue.
void WorldRuntime::completeSceneLoads() {
    std::size_t handled = 0;
    for (; handled < _pendingLoads.size(); ++handled) {
        PendingLoad load = _pendingLoads[handled];  // hooks below may request more loads
        if (load.progress && load.progress->progress < kReadyProgress) {
            // A background load reads its file in one frame and is ready in the next, so a
            // loading screen shows its bar; later requests wait behind it.
            if (load.progress->progress == 0) {
                // A background load takes three passes: the first reads the file and sets 0.45,
                // the second sets 0.9, and the third opens the scene and sets 1.
                sceneFile(load.name);
                load.progress->progress = kReadyProgress / 2;
            } else {
                load.progress->progress = kReadyProgress;
            }
            // Leaves this request and those behind it in the queue, as handled does not count it.
            break;
        }
        if (load.unload) {
            auto it = std::find_if(_scenes.begin(), _scenes.end(),
                                   [&](const OpenScene& s) { return s.name == load.name; });
            // Unloading a scene that is not open does nothing.
            if (it == _scenes.end()) continue;
            const int handle = it->handle;
            auto roots = _roots;
            for (SceneObject* root : roots)
                if (root->scene() == handle) destroyNow(*root);
            // Searched again by handle, because destroy hooks have run since the first search.
            _scenes.erase(std::find_if(_scenes.begin(), _scenes.end(),
                                       [&](const OpenScene& s) { return s.handle == handle; }));
            // If the active scene was closed, the first one still open takes over; 0 means none is
            // left.
            if (_activeScene == handle) _activeScene = _scenes.empty() ? 0 : _scenes.front().handle;
            continue;
        }
        loadSceneNow(sceneFile(load.name), load.mode);
        if (load.progress) {
            load.progress->progress = 1.0f;
            load.progress->done = true;
        }
    }
    _pendingLoads.erase(_pendingLoads.begin(),
                        _pendingLoads.begin() + static_cast<std::ptrdiff_t>(handled));
    dropForgottenComponents();
}

// ---------------------------------------------------------------- the frame

void WorldRuntime::runPendingStarts() {
    // Starts may queue further starts (objects spawned or shown by a start step): run those too.
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i];
        if (!c) continue;
        // Cleared before the checks: a component that is hidden now is dropped from the queue and
        // can be queued again when it is next enabled.
        c->_startQueued = false;
        if (c->_started || !c->isActiveAndEnabled()) continue;
        // Set before the hook, so that toggling the component inside onStart() cannot queue a
        // second start.
        c->_started = true;
        c->onStart();
    }
    _startQueue.clear();
}

void WorldRuntime::stepComponents() {
    const std::size_t count =
        _stepOrder.size();  // components added during the walk step next frame
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _stepOrder[i];
        // Entries are null for components removed since the last cleanup. A component steps only
        // after its onStart() has run.
        if (c && c->_started && c->isActiveAndEnabled()) c->onStep();
    }
}

// Advances the world by one frame. The order matters: the clock first, then starts, physics and
// steps, then the sequences. Destruction and scene loads come after these walks, so that
// components are not freed under them.
void WorldRuntime::frame(double realSeconds) {
    Time& time = services().time;
    time.beginFrame(realSeconds);
    runPendingStarts();

    // Game time is saved up and spent in fixed steps: a frame of 2.5 steps runs two and leaves
    // half a step for the next frame. With the clock at scale 0 nothing is added.
    _physicsAccumulator += time.deltaTime();
    int steps = 0;
    // The small tolerance lets a sum that rounding left just short of a full step count as one.
    while (_physicsAccumulator + 1e-7 >= Time::kFixedDeltaTime) {
        if (steps == kMaxPhysicsStepsPerFrame) {
            _physicsAccumulator = 0;
            break;
        }
        time.setInPhysicsStep(true);
        _physics->fixedStep(Time::kFixedDeltaTime);
        time.setInPhysicsStep(false);
        _physicsAccumulator -= Time::kFixedDeltaTime;
        ++steps;
    }
    // A step taken on that tolerance can leave a tiny negative rest.
    if (_physicsAccumulator < 0) _physicsAccumulator = 0;

    // Physics steps may have led to new or newly shown components; their start steps run before
    // the component step.
    runPendingStarts();
    stepComponents();
    _nav->update(time.deltaTime());
    // While the clock stands still (an advertisement over the game) the game's sound holds too.
    services().audio.hold(time.timeScale() == 0);
    // Sound advances by real time, so the game's time scale does not change its pace.
    services().audio.advance(time.realDeltaTime());
    _sequencer->resumeDue();
    // Comes before the loads, so objects already asked to go are gone when a new scene is built.
    destroyRequested();
    completeSceneLoads();
    services().prefs.commit();
}

// Walks a copy, because a hook may add components to _stepOrder. A component is told once its
// onCreated() has run, even if its start step is still waiting.
void WorldRuntime::notifyBackground(bool background) {
    for (Component* c : std::vector<Component*>(_stepOrder))
        if (c && c->_created && c->isActiveAndEnabled())
            background ? c->onBackground() : c->onForeground();
    // Commits here as well as in frame(), since another frame may not follow soon.
    services().prefs.commit();
}

// Tells active components that the program is closing, then commits the preferences, so values set
// by these last hooks are included.
void WorldRuntime::notifyClosing() {
    for (Component* c : std::vector<Component*>(_stepOrder))
        if (c && c->_created && c->isActiveAndEnabled()) c->onClosing();
    services().prefs.commit();
}

}  // namespace engine
