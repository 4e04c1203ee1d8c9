#pragma once
// Animation controllers: named bool parameters that the game sets. In a window, a small driver
// per kind of model (its `controller`) turns them into motion; headless only the values exist.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace engine {

class Animator : public Component {
  public:
    /// Which motion driver shows the parameters: "character" (Walk), "door" (Open), "cash" (Sumir),
    /// "hint" (EndAnim), "fade" (FadeIn, FadeOut), "panel" (Enter, Out), "pop" (scales in
    /// whenever the object appears), "boost" (Double, Desativado), "rider", "window"...
    std::string controller;

    void setBool(std::string_view name, bool value);
    /// Sets the parameter and restarts its clock even when it was set: a one-shot motion such as
    /// "Shake" (any controller shakes its object for a moment after it).
    void trigger(std::string_view name);
    /// The parameter's value; false when it was never set.
    bool getBool(std::string_view name) const;
    /// Seconds since the parameter last changed (drivers ease motion with it).
    float secondsSinceChange(std::string_view name) const;

    void onStep() override;
    void fields(FieldVisitor& f) override;

  private:
    struct Parameter {
        std::string name;
        bool value = false;
        float age = 0;
        void fields(FieldVisitor& f);
    };
    std::vector<Parameter> _bools;
};

}  // namespace engine
