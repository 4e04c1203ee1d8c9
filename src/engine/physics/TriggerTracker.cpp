#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <utility>

namespace engine::physics {

namespace {

auto key(const Overlap& o) { return std::pair(o.triggerStamp, o.otherStamp); }

bool byKey(const Overlap& a, const Overlap& b) { return key(a) < key(b); }

}  // namespace

const TriggerEvents& TriggerTracker::update(std::vector<Overlap>& current, float dt) {
    // Sorting makes both the lookup below and the order of same-step entries independent of
    // the order Box2D happens to keep its contacts in.
    std::sort(current.begin(), current.end(), byKey);
    _matched.assign(current.size(), false);
    _events.dt = dt;
    _events.entered.clear();
    _events.stayed.clear();
    _events.left.clear();
    _next.clear();

    for (const Overlap& old : _overlaps) {
        auto found = std::lower_bound(current.begin(), current.end(), old, byKey);
        if (found != current.end() && key(*found) == key(old)) {
            _matched[found - current.begin()] = true;
            _next.push_back(old);
        } else {
            _events.left.push_back(old.pair);
        }
    }
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (_matched[i]) continue;
        _events.entered.push_back(current[i].pair);
        _next.push_back(current[i]);
    }

    std::swap(_overlaps, _next);
    for (const Overlap& o : _overlaps) _events.stayed.push_back(o.pair);
    return _events;
}

}  // namespace engine::physics
