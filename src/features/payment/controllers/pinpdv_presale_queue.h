#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

#include <qcoro/qcorotask.h>

#include "util/json.h"

class PinpdvRepository;

struct PresaleQueueOptions final {
    int refreshMs = 5'000;
};

// The state of the pre-sale queue screen: read-only, refreshed silently while the program is in
// the foreground and when it comes back to it.
class PinpdvPresaleQueue final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PinpdvPresaleQueue)

public:
    PinpdvPresaleQueue(PinpdvRepository& repository, PresaleQueueOptions options = {},
                       QObject* parent = nullptr);
    ~PinpdvPresaleQueue() override;

    // The first load, the timer and the resume callback.
    void open();
    // A silent reload changes nothing on screen while it runs or when it fails.
    QCoro::Task<> _carregar(bool silencioso = false);

    bool loading() const { return _loading; }
    const std::optional<QString>& error() const { return _error; }
    const Json& list() const { return _list; }

Q_SIGNALS:
    void changed();

private:
    void tick();

    PinpdvRepository& _repository;
    PresaleQueueOptions _options;
    bool _loading = true;
    std::optional<QString> _error;
    Json _list = Json::array();
    QTimer _timer;
    bool _followsResume = false;
};
