#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <vector>

// The window lifecycle events the program tells apart.
enum class LifecycleState { resumed, inactive, hidden, paused, detached };

// Whether the program is in the foreground, and the callbacks run when it comes back. Every
// periodic task tests isForeground() before it works.
class AppLifecycle final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppLifecycle)

public:
    using Callback = std::function<void()>;

    static AppLifecycle& instance();

    AppLifecycle();
    ~AppLifecycle() override;

    // Starts listening to the application's state changes. Called once, by start-up.
    void init();

    bool isForeground() const { return _isForeground; }

    // A callback is known by its owner and a name the owner gives it, so the owner can remove
    // exactly what it added. The same pair may be added more than once; each addition runs on every
    // resume.
    void addOnResume(const void* owner, const std::string& method, Callback callback);
    // Removes the first registration of that owner and name; nothing when there is none.
    void removeOnResume(const void* owner, const std::string& method);
    int resumeCallbackCount() const { return static_cast<int>(_callbacks.size()); }

    // The handler of window lifecycle events.
    void handleLifecycleState(LifecycleState state);

private:
    struct Registration {
        const void* owner;
        std::string method;
        Callback callback;
    };

    bool _isForeground = true;
    bool _initialised = false;
    std::vector<Registration> _callbacks;
};
