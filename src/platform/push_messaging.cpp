/*
 * Reads the push-messaging options from the settings and provides a core that merely stores them
 * and remembers that it was initialised. Calling initialize again replaces the options.
 */
#include "platform/push_messaging.h"

#include "util/preferences_store.h"

namespace {

// Linux has no such platform service; keeping the options is all the core has to do here.
class LocalPushMessagingCore final : public PushMessagingCore {
public:
    void initialize(const PushMessagingOptions& options) override {
        _options = options;
        _initialized = true;
    }
    bool isInitialized() const override { return _initialized; }

private:
    PushMessagingOptions _options;
    bool _initialized = false;
};

}  // namespace

PushMessagingOptions PushMessagingOptions::fromSettings(const PreferencesStore& store) {
    auto get = [&](const char* key) {
        return store.getString(QStringLiteral("push/") + QLatin1String(key)).value_or(QString());
    };
    // The values are matched to the fields by position. All are strings, so a changed order would
    // still compile but fill the wrong fields. A missing setting becomes an empty string.
    return PushMessagingOptions{
        get("api_key"),     get("app_id"),         get("messaging_sender_id"), get("project_id"),
        get("auth_domain"), get("storage_bucket"), get("measurement_id")};
}

std::unique_ptr<PushMessagingCore> PushMessagingCore::createDefault() {
    return std::make_unique<LocalPushMessagingCore>();
}
