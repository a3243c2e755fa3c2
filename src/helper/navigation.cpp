#include "helper/navigation.h"

namespace {
NavigatorInterface*& current() {
    static NavigatorInterface* navigator = nullptr;
    return navigator;
}
}  // namespace

namespace Navigation {
void install(NavigatorInterface* navigator) {
    current() = navigator;
}
NavigatorInterface* navigator() {
    return current();
}
}  // namespace Navigation
