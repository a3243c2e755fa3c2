#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "helper/startup.h"

// The process-wide container: every object it holds, once created, lives for the process and is the
// same instance on every lookup. Services and repositories are registered under their interface
// type; an object that serves several interfaces is registered under its own type and aliased.
class Get final {
    struct Entry;

public:
    Get() = delete;

    // Registers a factory run on the first lookup of T.
    template <class T>
    static void lazyPut(std::function<std::shared_ptr<T>()> factory) {
        auto& e = entries()[typeid(T)];
        e = Entry{};
        e.factory = [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); };
        forgetStartup(typeid(T));
    }

    // Registers a factory that createStartObjects() runs at its stage of the start (or an earlier
    // lookup, which then makes the object there).
    template <class T>
    static void lazyPut(std::function<std::shared_ptr<T>()> factory, Startup stage) {
        lazyPut<T>(std::move(factory));
        startList().push_back({typeid(T), stage});
    }

    // Creates what was registered for the start and is not made yet: stage by stage, and in the
    // order of registration within a stage. Each object is made, and its own initialisation has
    // run, before the next.
    static void createStartObjects();

    // Registers and keeps an instance that exists already (created at once).
    template <class T>
    static T& put(std::shared_ptr<T> instance) {
        auto& e = entries()[typeid(T)];
        e = Entry{};
        e.instance = instance;
        forgetStartup(typeid(T));
        creationOrder().push_back(e.instance);
        createdTypes().push_back(typeid(T));
        return *instance;
    }

    template <class T, class... Args>
    static T& putNew(Args&&... args) {
        return put<T>(std::make_shared<T>(std::forward<Args>(args)...));
    }

    // Lookups of Interface answer the Impl registered under its own type (created by that first
    // lookup when it is registered for one). An alias creates nothing of its own.
    template <class Interface, class Impl>
    static void alias() {
        auto& e = entries()[typeid(Interface)];
        e = Entry{};
        e.isAlias = true;
        forgetStartup(typeid(Interface));
        e.factory = []() -> std::shared_ptr<void> {
            Impl* impl = tryFind<Impl>();
            if (!impl) return nullptr;
            const std::shared_ptr<void>& owner = entries()[typeid(Impl)].instance;
            return std::shared_ptr<Interface>(owner, static_cast<Interface*>(impl));
        };
    }

    // Lends an object that somebody else owns (the window's navigator, a test's fake) to lookups of
    // T for as long as the returned lease lives; the registration it covered comes back after it,
    // unless the container was reset meanwhile.
    class Lease final {
    public:
        Lease() = default;
        Lease(Lease&& other) noexcept { *this = std::move(other); }
        Lease& operator=(Lease&& other) noexcept;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { release(); }
        void release();

    private:
        friend class Get;
        std::type_index _type = typeid(void);
        const void* _object = nullptr;
        bool _hadPrevious = false;
        std::shared_ptr<void> _previousInstance;
        std::function<std::shared_ptr<void>()> _previousFactory;
        bool _previousIsAlias = false;
        unsigned _generation = 0;
        bool _active = false;
    };

    template <class T>
    [[nodiscard]] static Lease lend(T& object) {
        return lendRaw(typeid(T), std::shared_ptr<void>(std::shared_ptr<void>(), &object), &object);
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
        return static_cast<T*>(lookup(typeid(T)));
    }

    template <class T>
    static bool isRegistered() {
        return entries().count(typeid(T)) != 0;
    }

    // Tests only: drops every registration and destroys the instances, newest first.
    static void reset();

    // The types whose objects came into being, in the order they did (aliases and leases make
    // none), since the last reset: how a test sees the start's order of creation.
    static const std::vector<std::type_index>& creationLog() { return createdTypes(); }

private:
    struct Entry {
        std::function<std::shared_ptr<void>()> factory;
        std::shared_ptr<void> instance;
        bool isAlias = false;
    };
    struct StartEntry {
        std::type_index type;
        Startup stage;
    };
    static void forgetStartup(std::type_index type);
    static std::vector<StartEntry>& startList();
    static void* lookup(std::type_index type);
    static Lease lendRaw(std::type_index type, std::shared_ptr<void> instance, const void* object);
    static std::unordered_map<std::type_index, Entry>& entries();
    static std::vector<std::shared_ptr<void>>& creationOrder();
    static std::vector<std::type_index>& createdTypes();
    static unsigned& generation();
};
