/*
 * Holds the container's shared state and the untyped half of its work; the templates in the header
 * reduce to these functions. A lookup returns the stored instance or runs the registered factory
 * once and keeps what it made. A lease covers a registration for a while and puts it back. The
 * state sits in function-local statics, so it exists from the first call on, even during static
 * initialisation.
 */
#include "helper/get_di.h"

#include <algorithm>

std::unordered_map<std::type_index, Get::Entry>& Get::entries() {
    static std::unordered_map<std::type_index, Entry> map;
    return map;
}

// A second owner beside the entries: it keeps a created object alive when its type is registered
// anew, and gives reset() the order for destroying them.
std::vector<std::shared_ptr<void>>& Get::creationOrder() {
    static std::vector<std::shared_ptr<void>> order;
    return order;
}

std::vector<std::type_index>& Get::createdTypes() {
    static std::vector<std::type_index> types;
    return types;
}

std::vector<Get::StartEntry>& Get::startList() {
    static std::vector<StartEntry> list;
    return list;
}

// Runs on every new registration, so a type has at most one place in the start list, that of its
// latest registration.
void Get::forgetStartup(std::type_index type) {
    auto& list = startList();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [type](const StartEntry& e) { return e.type == type; }),
               list.end());
}

void Get::createStartObjects() {
    // A copy, because a factory run below may register types and so change the list. The sort is
    // stable: A at stage 1, B at stage 0, C at stage 1 gives B, A, C.
    std::vector<StartEntry> order = startList();
    std::stable_sort(order.begin(), order.end(), [](const StartEntry& a, const StartEntry& b) {
        return static_cast<int>(a.stage) < static_cast<int>(b.stage);
    });
    for (const StartEntry& e : order) {
        if (!lookup(e.type))
            throw std::logic_error(std::string("Get: the start could not make ") + e.type.name());
    }
}

unsigned& Get::generation() {
    static unsigned value = 0;
    return value;
}

void* Get::lookup(std::type_index type) {
    auto& map = entries();
    auto it = map.find(type);
    if (it == map.end()) return nullptr;
    if (it->second.instance) return it->second.instance.get();
    if (!it->second.factory) return nullptr;
    // Read before the factory runs, because a nested registration can rehash the map and
    // invalidate `it`.
    const bool isAlias = it->second.isAlias;
    auto made = it->second.factory();
    // A null result is not stored, so the next lookup runs the factory again.
    if (!made) return nullptr;
    // The factory may itself have looked things up; the map may have grown meanwhile.
    auto& e = entries()[type];
    e.instance = std::move(made);
    // Recorded only after the factory returns, so whatever it looked up and created stands earlier
    // in the order. An alias shares its target's object, which the target's own lookup has
    // recorded.
    if (!isAlias) {
        creationOrder().push_back(e.instance);
        createdTypes().push_back(type);
    }
    return e.instance.get();
}

Get::Lease Get::lendRaw(std::type_index type, std::shared_ptr<void> instance, const void* object) {
    Lease lease;
    lease._type = type;
    lease._object = object;
    lease._generation = generation();
    lease._active = true;
    auto& map = entries();
    if (auto it = map.find(type); it != map.end()) {
        lease._hadPrevious = true;
        // The covered registration moves into the lease, which keeps its instance alive until it
        // is restored.
        lease._previousInstance = std::move(it->second.instance);
        lease._previousFactory = std::move(it->second.factory);
        lease._previousIsAlias = it->second.isAlias;
    }
    Entry& e = map[type];
    e = Entry{};
    e.instance = std::move(instance);
    return lease;
}

Get::Lease& Get::Lease::operator=(Lease&& other) noexcept {
    if (this == &other) return *this;
    // Ends the lease held so far before taking over the other; clearing other._active below leaves
    // a single lease to restore the registration.
    release();
    _type = other._type;
    _object = other._object;
    _hadPrevious = other._hadPrevious;
    _previousInstance = std::move(other._previousInstance);
    _previousFactory = std::move(other._previousFactory);
    _previousIsAlias = other._previousIsAlias;
    _generation = other._generation;
    _active = other._active;
    other._active = false;
    return *this;
}

void Get::Lease::release() {
    if (!_active) return;
    _active = false;
    // After a reset the covered registration belongs to a container state that is gone, so it must
    // not come back.
    if (_generation != generation()) return;
    auto& map = entries();
    const auto it = map.find(_type);
    // Somebody registered T anew after this lease: theirs stands.
    if (it == map.end() || it->second.instance.get() != _object) return;
    // Nothing was covered, so the entry goes entirely and isRegistered() is false again.
    if (!_hadPrevious) {
        map.erase(it);
        return;
    }
    it->second.instance = std::move(_previousInstance);
    it->second.factory = std::move(_previousFactory);
    it->second.isAlias = _previousIsAlias;
}

void Get::reset() {
    ++generation();
    auto& map = entries();
    // The entries let go first, which leaves creationOrder() with the container's last references.
    // Popping from its back then releases the newest first: with A made before B, B goes before A,
    // so an object can still use what it was built on.
    for (auto& [type, e] : map) e.instance.reset();
    map.clear();
    auto& order = creationOrder();
    while (!order.empty()) order.pop_back();
    createdTypes().clear();
    startList().clear();
}
