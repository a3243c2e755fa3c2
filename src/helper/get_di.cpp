#include "helper/get_di.h"

std::unordered_map<std::type_index, Get::Entry>& Get::entries() {
    static std::unordered_map<std::type_index, Entry> map;
    return map;
}

std::vector<std::shared_ptr<void>>& Get::creationOrder() {
    static std::vector<std::shared_ptr<void>> order;
    return order;
}

void Get::reset() {
    auto& map = entries();
    for (auto& [type, e] : map) e.instance.reset();
    map.clear();
    auto& order = creationOrder();
    while (!order.empty()) order.pop_back();
}
