#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

// The process-wide container: every object it holds, once created, lives for the process and is the
// same instance on every lookup. Services and repositories are registered under their interface
// type.
class Get final {
public:
    Get() = delete;

    // Registers a factory run on the first lookup of T.
    template <class T>
    static void lazyPut(std::function<std::shared_ptr<T>()> factory) {
        auto& e = entries()[typeid(T)];
        e.factory = [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); };
        e.instance.reset();
    }

    // Registers and keeps an instance that exists already (created at once).
    template <class T>
    static T& put(std::shared_ptr<T> instance) {
        auto& e = entries()[typeid(T)];
        e.factory = nullptr;
        e.instance = instance;
        creationOrder().push_back(e.instance);
        return *instance;
    }

    template <class T, class... Args>
    static T& putNew(Args&&... args) {
        return put<T>(std::make_shared<T>(std::forward<Args>(args)...));
    }

    // Finds T, creating it on its first lookup; an unregistered type is a wiring fault.
    template <class T>
    static T& find() {
        if (T* t = tryFind<T>()) return *t;
        throw std::logic_error(std::string("Get: nothing registered for ") + typeid(T).name());
    }

    // Null for a type nobody registered.
    template <class T>
    static T* tryFind() {
        auto& map = entries();
        auto it = map.find(typeid(T));
        if (it == map.end()) return nullptr;
        if (!it->second.instance) {
            if (!it->second.factory) return nullptr;
            auto made = it->second.factory();
            // The factory may itself have looked things up; the map may have grown meanwhile.
            auto& e = entries()[typeid(T)];
            e.instance = std::move(made);
            creationOrder().push_back(e.instance);
            return static_cast<T*>(e.instance.get());
        }
        return static_cast<T*>(it->second.instance.get());
    }

    template <class T>
    static bool isRegistered() {
        return entries().count(typeid(T)) != 0;
    }

    // Tests only: drops every registration and destroys the instances, newest first.
    static void reset();

private:
    struct Entry {
        std::function<std::shared_ptr<void>()> factory;
        std::shared_ptr<void> instance;
    };
    static std::unordered_map<std::type_index, Entry>& entries();
    static std::vector<std::shared_ptr<void>>& creationOrder();
};
