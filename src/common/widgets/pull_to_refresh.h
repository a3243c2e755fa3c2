#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class CircularProgressWidget;
class QAbstractScrollArea;

// The pull-down of a list on a desktop, which has no pull gesture: the wheel turned upwards while
// the list stands at its top (or F5 on the page that asks for it) runs the refresh, and this
// widget, a spinner row the page places above the list, shows until the refresh has ended. A
// pull while a refresh runs starts none.
//
// `refresh` must not be a coroutine lambda with captures (its captures would die with this
// widget while the refresh is suspended): a plain lambda that calls a coroutine taking its
// parameters by value.
class PullToRefresh final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PullToRefresh)

public:
    PullToRefresh(QAbstractScrollArea* list, std::function<QCoro::Task<>()> refresh, QString what,
                  QWidget* parent = nullptr);
    ~PullToRefresh() override;

    // F5 anywhere on `page` pulls as well.
    void pullOnF5(QWidget* page);
    void setSpinnerColor(const QColor& color);
    // A list shown in place of another: the new one pulls instead.
    void setList(QAbstractScrollArea* list);

    bool isRefreshing() const { return _refreshing; }
    // As a pull does.
    void pull();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QCoro::Task<> run(QCoro::Task<> refresh, QPointer<PullToRefresh> self);
    void finish();

    QPointer<QAbstractScrollArea> _list;
    std::function<QCoro::Task<>()> _refresh;
    QString _what;
    CircularProgressWidget* _spinner = nullptr;
    bool _refreshing = false;
};
