#pragma once

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <functional>

class CircularProgressWidget;
class DeviceSessionController;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SessionCard;

// "/device-sessions": the restaurant's devices with a session at the back end, for the owner to
// remove one. It shows only the controller's state and rebuilds whenever that changes.
class DeviceSessionsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeviceSessionsScreen)

public:
    static constexpr int cardSpacing = 10;
    static constexpr int margin = 15;

    // now: the moment the last-seen times are told from (the clock's, in a test a fixed one).
    explicit DeviceSessionsScreen(DeviceSessionController& controller,
                                  std::function<QDateTime()> now = {}, QWidget* parent = nullptr);
    ~DeviceSessionsScreen() override;

    // The pull-down of the list: loads it again.
    void refreshList();
    QList<SessionCard*> cards() const { return _cards; }
    bool showsProgress() const;
    bool showsEmptyText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();

    DeviceSessionController& _controller;
    std::function<QDateTime()> _now;
    QStackedWidget* _faces = nullptr;
    CircularProgressWidget* _progress = nullptr;
    QWidget* _empty = nullptr;
    QScrollArea* _scroll = nullptr;
    QVBoxLayout* _list = nullptr;
    QList<SessionCard*> _cards;
};
