#pragma once

#include <functional>
#include <type_traits>

#include <qcoro/qcorotask.h>

// Where a platform must tie network traffic to the Wi-Fi interface before a local connection, it
// does so here. A desktop's routing already reaches the local network: binding does nothing and
// reports success.
class WifiRoute final {
public:
    // Its defaults are set by a constructor: a default argument of the enclosing class cannot use
    // member initializers that the class's own definition has not finished.
    struct Binding {
        Binding() : bind(&WifiRoute::bindToWifi), unbind(&WifiRoute::unbind) {}
        std::function<bool()> bind;
        std::function<void()> unbind;
    };

    static bool bindToWifi() { return true; }
    static void unbind() {}

    // Binds, runs the action, and unbinds when the binding held, also when the action throws
    // (the exception is passed on). An action whose binding failed still runs.
    template <typename T>
    static QCoro::Task<T> withWifi(std::function<QCoro::Task<T>()> action,
                                   Binding binding = Binding()) {
        const bool bound = binding.bind();
        if (!bound) warnNotBound();
        if (!bound) co_return co_await action();
        try {
            if constexpr (std::is_void_v<T>) {
                co_await action();
                binding.unbind();
            } else {
                T result = co_await action();
                binding.unbind();
                co_return result;
            }
        } catch (...) {
            binding.unbind();
            throw;
        }
    }

private:
    static void warnNotBound();
};
