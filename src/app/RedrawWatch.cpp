#include "app/RedrawWatch.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "engine/window/Input.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {

// Folds every field's value into a 64-bit hash, eight bytes at a time.
class FieldHasher final : public engine::FieldVisitor {
  public:
    std::uint64_t hash = 14695981039346656037ull;

    void word(std::uint64_t w) {
        hash = (hash ^ w) * 0x9e3779b97f4a7c15ull;
        hash ^= hash >> 29;
    }
    void bytes(const void* data, std::size_t size) {
        const auto* at = static_cast<const unsigned char*>(data);
        for (; size >= 8; size -= 8, at += 8) {
            std::uint64_t w = 0;
            std::memcpy(&w, at, 8);
            word(w);
        }
        std::uint64_t rest = 0;
        std::memcpy(&rest, at, size);
        word(rest ^ (static_cast<std::uint64_t>(size) << 56));
    }
    template <class T>
    void plain(const T& v) {
        bytes(&v, sizeof v);
    }

    bool loading() const override { return false; }
    void value(std::string_view, int& v) override { plain(v); }
    void value(std::string_view, float& v) override { plain(v); }
    void value(std::string_view, bool& v) override { plain(v); }
    void value(std::string_view, std::string& v) override {
        plain(v.size());
        bytes(v.data(), v.size());
    }
    void value(std::string_view, glm::vec2& v) override { plain(v); }
    void value(std::string_view, glm::vec3& v) override { plain(v); }
    void value(std::string_view, glm::vec4& v) override { plain(v); }
    void value(std::string_view, engine::ObjectRef& v) override { plain(v.get()); }
    void value(std::string_view, engine::TemplateRef& v) override { plain(v.get()); }
    bool beginList(std::string_view, std::size_t& count) override {
        plain(count);
        return true;
    }
    void endList() override {}
    bool beginRecord(std::string_view) override { return true; }
    void endRecord() override {}
    void fieldError(std::string_view, std::string) override {}
};

bool hasInput(const engine::FrameInput& input) {
    return !input.pointers.empty() || !input.keysPressed.empty() ||
           input.keyAxis != glm::vec2(0.0f) || input.stickAxis != glm::vec2(0.0f) ||
           input.resized || input.cameBack;
}

}  // namespace

std::uint64_t pictureFingerprint(engine::World& world) {
    FieldHasher hasher;
    for (engine::SceneObject* object : world.objects()) {
        const bool shown = object->activeInHierarchy();
        hasher.plain(object);
        hasher.plain(shown);
        if (!shown) continue;
        // The local placement and the parent: with every object's, that is every world placement.
        hasher.plain(object->parent());
        hasher.plain(object->localPosition());
        hasher.plain(object->localRotation());
        hasher.plain(object->localScale());
        for (const auto& component : object->components()) {
            hasher.plain(component->enabled());
            component->fields(hasher);
        }
    }
    return hasher.hash;
}

bool RedrawWatch::needsDrawing(engine::World& world, const engine::FrameInput& input,
                               double realTime) {
    const double gameTime = world.services().time.time();
    // Only a stopped clock can leave the picture as it is: the fingerprint is taken only then,
    // so the first still frame is drawn and the ones after it are compared with it.
    const bool clockStill = gameTime == _gameTime;
    const std::optional<std::uint64_t> fingerprint =
        clockStill ? std::optional(pictureFingerprint(world)) : std::nullopt;
    if (clockStill && fingerprint == _fingerprint && !hasInput(input) && !_invalid &&
        realTime - _drawnAt < kLongestStill)
        return false;
    _invalid = false;
    _gameTime = gameTime;
    _fingerprint = fingerprint;
    _drawnAt = realTime;
    return true;
}
