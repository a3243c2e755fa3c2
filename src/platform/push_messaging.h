#pragma once

#include <QString>

#include <memory>

class PreferencesStore;

// The identifiers the push-messaging core is started with. They are settings ("push/..."), empty
// unless configured.
struct PushMessagingOptions final {
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
    QString authDomain;
    QString storageBucket;
    QString measurementId;

    static PushMessagingOptions fromSettings(const PreferencesStore& store);
};

// The push-messaging platform's core. The program only initialises it: it asks for no device token
// and never receives or handles a message.
class PushMessagingCore {
public:
    virtual ~PushMessagingCore() = default;
    virtual void initialize(const PushMessagingOptions& options) = 0;
    virtual bool isInitialized() const = 0;

    static std::unique_ptr<PushMessagingCore> createDefault();
};
