#pragma once
// Scene fields: each component lists its fields once in fields(FieldVisitor&):
//
//   void fields(FieldVisitor& f) override { f("_amountMoney", _amountMoney); f("_dinheiroOB",
//   _dinheiroOB); }
//
// The same list loads scene files, writes the state dump and lets test scripts read fields.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace engine {

struct SceneTemplate;

/// A template of a scene that can be spawned (a cash piece, a customer figure...).
class TemplateRef {
  public:
    TemplateRef() = default;
    explicit TemplateRef(std::shared_ptr<const SceneTemplate> target)
        : _target(std::move(target)) {}
    explicit operator bool() const { return _target != nullptr; }
    const SceneTemplate* get() const { return _target.get(); }
    /// The template's name, empty for none.
    const std::string& name() const;

  private:
    std::shared_ptr<const SceneTemplate> _target;
};

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;

    /// True while fields are written from a scene file, false while they are read out.
    virtual bool loading() const = 0;

    virtual void value(std::string_view name, int& v) = 0;
    virtual void value(std::string_view name, float& v) = 0;
    virtual void value(std::string_view name, bool& v) = 0;
    virtual void value(std::string_view name, std::string& v) = 0;
    virtual void value(std::string_view name, glm::vec2& v) = 0;
    virtual void value(std::string_view name, glm::vec3& v) = 0;
    virtual void value(std::string_view name, glm::vec4& v) = 0;
    virtual void value(std::string_view name, ObjectRef& v) = 0;
    virtual void value(std::string_view name, TemplateRef& v) = 0;

    /// Enters a list field; while loading, count is set to the stored length. Elements are
    /// visited with empty names. False when the field is absent (the list is left as it is).
    virtual bool beginList(std::string_view name, std::size_t& count) = 0;
    virtual void endList() = 0;
    /// Enters a record field (a struct with its own fields()); false when absent.
    virtual bool beginRecord(std::string_view name) = 0;
    virtual void endRecord() = 0;
    /// Reports a field whose stored value cannot be used (loading only).
    virtual void fieldError(std::string_view name, std::string message) = 0;

    template <class T>
    void operator()(std::string_view name, T& v);
};

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
concept HasFields = requires(T t, FieldVisitor& f) {
    t.fields(f);
};
}  // namespace detail

template <class T>
void FieldVisitor::operator()(std::string_view name, T& v) {
    if constexpr (detail::IsRef<T>::value && !std::is_same_v<T, ObjectRef>) {
        // A component is named in scene files by its object; the first component of the type is
        // taken.
        using Target = typename detail::IsRef<T>::Target;
        Target* target = v.get();
        ObjectRef object = target ? ObjectRef(&target->sceneObject()) : ObjectRef();
        value(name, object);
        if (!loading()) return;
        v = object ? object->template get<Target>() : nullptr;
        if (object && !v)
            fieldError(name, object->name() + " has no " + shortTypeName(typeid(Target)));
    } else if constexpr (detail::IsVector<T>::value) {
        static_assert(!std::is_same_v<T, std::vector<bool>>,
                      "Use std::vector<int> for lists of flags.");
        std::size_t count = v.size();
        if (!beginList(name, count)) return;
        if (loading()) v.resize(count);
        for (auto& element : v) (*this)("", element);
        endList();
    } else if constexpr (detail::HasFields<T>) {
        if (!beginRecord(name)) return;
        v.fields(*this);
        endRecord();
    } else {
        value(name, v);
    }
}

}  // namespace engine
