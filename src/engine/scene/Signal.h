// A notification that a value changed, for listeners the sender need not know (a screen
// subscribes; with no screen it does nothing). A subscription ends with its Connection.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace md {

class Connection {
public:
    Connection() = default;
    explicit Connection(std::shared_ptr<bool> alive) : alive(std::move(alive)) {}
    Connection(Connection&&) = default;
    Connection& operator=(Connection&& other) {
        Disconnect();
        alive = std::move(other.alive);
        return *this;
    }
    ~Connection() { Disconnect(); }
    void Disconnect() {
        if (alive) *alive = false;
        alive.reset();
    }

private:
    std::shared_ptr<bool> alive;
};

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    /// The listener is called until the returned Connection is destroyed or disconnected.
    [[nodiscard]] Connection Connect(Listener listener) {
        auto alive = std::make_shared<bool>(true);
        listeners.push_back({alive, std::move(listener)});
        return Connection(alive);
    }

    /// Listeners may connect or disconnect while it runs; new ones hear the next emit.
    void Emit(Args... args) {
        std::erase_if(listeners, [](const Entry& entry) { return !*entry.alive; });
        std::vector<Entry> current = listeners;
        for (Entry& entry : current)
            if (*entry.alive) entry.listener(args...);
    }

    bool HasListeners() const {
        for (const Entry& entry : listeners)
            if (*entry.alive) return true;
        return false;
    }

private:
    struct Entry {
        std::shared_ptr<bool> alive;
        Listener listener;
    };
    std::vector<Entry> listeners;
};

}  // namespace md
