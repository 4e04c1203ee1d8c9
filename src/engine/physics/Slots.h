#pragma once
// Generational slot storage: values live in reusable slots and are named by handles that
// carry the slot's generation, so a handle to a removed value is recognised, never followed.

#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::physics {

/// A handle to a slot: index plus generation. A default handle names nothing.
template <class Tag>
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // live slots never have generation 0

    friend auto operator<=>(const Handle&, const Handle&) = default;
};

/// Values of one kind in reusable slots, addressed by Id = Handle<...>.
template <class Value, class Id>
class Slots {
  public:
    /// Stores the value in a free slot and returns its handle.
    Id insert(Value value) {
        std::uint32_t index;
        if (_free.empty()) {
            index = static_cast<std::uint32_t>(_slots.size());
            _slots.emplace_back();
        } else {
            index = _free.back();
            _free.pop_back();
        }
        Slot& slot = _slots[index];
        slot.value.emplace(std::move(value));
        return Id{index, slot.generation};
    }

    /// The value named by id, or nullptr when id is stale or was never issued.
    Value* find(Id id) { return lookup(*this, id); }
    const Value* find(Id id) const { return lookup(*this, id); }

    /// Removes the value named by id; false when id is stale.
    bool erase(Id id) {
        if (!find(id)) return false;
        Slot& slot = _slots[id.index];
        slot.value.reset();
        // Generation 0 stays reserved for "no handle", also after wrapping around.
        if (++slot.generation == 0) slot.generation = 1;
        _free.push_back(id.index);
        return true;
    }

    /// The handle of the live value at index (the index must be live).
    Id idAt(std::uint32_t index) const { return Id{index, _slots[index].generation}; }
    /// The live value at index (the index must be live).
    Value& at(std::uint32_t index) { return *_slots[index].value; }

  private:
    template <class Self>
    static auto lookup(Self& self, Id id) -> decltype(&*self._slots[0].value) {
        if (id.index >= self._slots.size()) return nullptr;
        auto& slot = self._slots[id.index];
        return slot.value && slot.generation == id.generation ? &*slot.value : nullptr;
    }

    struct Slot {
        std::optional<Value> value;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
};

}  // namespace engine::physics
