#pragma once
// A multicast event: handlers are added and removed by id and called in the order added.

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; the id removes it again.
    int add(Handler handler) {
        _handlers.push_back({_nextId, std::move(handler)});
        return _nextId++;
    }
    /// Removes the handler with this id; unknown ids are ignored.
    void remove(int id) {
        std::erase_if(_handlers, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { _handlers.clear(); }
    bool empty() const { return _handlers.empty(); }
    std::size_t size() const { return _handlers.size(); }

    /// Calls every handler; a handler may add or remove handlers while it runs.
    void invoke(Args... args) const {
        auto handlers = _handlers;
        for (auto& entry : handlers) entry.handler(args...);
    }

  private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> _handlers;
    int _nextId = 1;
};

}  // namespace engine
