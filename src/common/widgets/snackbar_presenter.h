#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

#include "common/widgets/snackbar_widget.h"
#include "helper/alerts/snackbar.h"

class QPropertyAnimation;
class QWidget;

struct SnackbarTimings final {
    static constexpr int defaultCustomDurationMs = 2000;
    static constexpr int defaultSlideMs = 1000;

    // How long the everyday result message stays.
    int customDurationMs = defaultCustomDurationMs;
    // The slide in and the slide out.
    int slideMs = defaultSlideMs;
};

// Draws the program's snackbars over a window, one at a time: each waits in a queue until the one
// before it has left. The everyday result message first closes the one shown, so that it replaces
// it rather than waiting behind it.
class SnackbarPresenter final : public QObject, public SnackbarSink {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SnackbarPresenter)

public:
    explicit SnackbarPresenter(QWidget* host, SnackbarTimings timings = {});
    ~SnackbarPresenter() override;

    void showCustom(const QString& message, bool isError) override;
    void showApp(const AppSnackbarRequest& request) override;

    // The snackbar on screen (also while it slides out); null when none.
    SnackbarWidget* current() const { return _current; }
    int queuedCount() const { return static_cast<int>(_queue.size()); }
    // Starts the slide out of the one shown; `after` runs once it has gone.
    void closeCurrent(std::function<void()> after = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pending {
        std::function<SnackbarWidget*(QWidget* parent)> make;
        int durationMs = 0;
    };

    void enqueue(Pending pending);
    void showNext();
    void finishClose();
    QRect hiddenGeometry(const SnackbarWidget* widget) const;

    QPointer<QWidget> _host;
    SnackbarTimings _timings;
    QList<Pending> _queue;
    QPointer<SnackbarWidget> _current;
    QPointer<QPropertyAnimation> _animation;
    QTimer _timer;
    bool _closing = false;
    QList<std::function<void()>> _afterClose;
};
