#pragma once

#include <QDateTime>
#include <QWidget>

#include "features/device_session/device_session_model.h"

class DeviceSessionController;
class QToolButton;

// One device of the list: its platform, name and user-type badge, the rows of what is known of
// it, and the button that asks before removing it.
class SessionCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SessionCard)

public:
    // now: the moment the last-seen time is told from.
    SessionCard(DeviceSessionModel session, DeviceSessionController& controller, QDateTime now,
                QWidget* parent = nullptr);
    ~SessionCard() override;

    const DeviceSessionModel& session() const { return _session; }
    QToolButton* removeButton() const { return _remove; }

    // Asks, then removes on "Remover"; cancelling sends nothing.
    void confirmRemoval();

private:
    DeviceSessionModel _session;
    DeviceSessionController& _controller;
    QToolButton* _remove = nullptr;
};
