#include "platform/connectivity.h"

#include <QNetworkInformation>
#include <QTimer>

namespace {

bool hasNetwork(QNetworkInformation::Reachability reachability) {
    // Unknown is not "no network": a backend that cannot tell must not keep the user offline.
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

class SystemConnectivity final : public Connectivity {
public:
    explicit SystemConnectivity(QNetworkInformation* info) : _info(info) {}

    void watch() override {
        QTimer::singleShot(0, this, [this] { Q_EMIT changed(hasNetwork(_info->reachability())); });
        if (_watching) return;
        _watching = true;
        connect(_info, &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability r) { Q_EMIT changed(hasNetwork(r)); });
    }

private:
    QNetworkInformation* _info;
    bool _watching = false;
};

// Without a backend there is nothing to watch: one report of "connected", and no change ever.
class AlwaysConnected final : public Connectivity {
public:
    void watch() override {
        QTimer::singleShot(0, this, [this] { Q_EMIT changed(true); });
    }
};

}  // namespace

std::unique_ptr<Connectivity> Connectivity::createDefault() {
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        if (QNetworkInformation* info = QNetworkInformation::instance()) {
            return std::make_unique<SystemConnectivity>(info);
        }
    }
    return std::make_unique<AlwaysConnected>();
}
