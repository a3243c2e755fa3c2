#pragma once

#include <QColor>
#include <QStackedWidget>
#include <QString>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

class EntityCardDelegate;
class EntityGridView;
class PullToRefresh;
class QAbstractItemModel;
class QHBoxLayout;

// The body of a fee report under its bars: a centred spinner in the report's colour while it
// loads, its empty state (a glyph, a title and a hint) when it has no rows, or its rows.
class ReportBody final : public QStackedWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportBody)

public:
    enum class Shown { loading, empty, lines };

    struct EmptyState final {
        QString glyph;
        QString title;
        QString hint;
    };

    // The parts are named after `prefix`: prefix + "Loading", "Empty", "EmptyHint", ...
    ReportBody(QColor accent, const EmptyState& empty, const QString& prefix,
               QWidget* parent = nullptr);
    ~ReportBody() override;

    // The rows' page, owned from then on.
    void setLines(QWidget* lines);

    // What a rows' page made by setCardLines holds: the row its figure chips go in, the card
    // grid, and its pull to refresh.
    struct CardLines final {
        QHBoxLayout* figures = nullptr;
        EntityGridView* list = nullptr;
        PullToRefresh* pull = nullptr;
    };
    // The rows' page of a report: a row of figure chips over a grid of the model's cards, named
    // `listName`, that pulls down (and F5 on `page`) to run `refresh` with a spinner in the
    // report's colour. `refresh` as PullToRefresh takes it.
    CardLines setCardLines(QAbstractItemModel* model, std::unique_ptr<EntityCardDelegate> delegate,
                           const QString& listName, std::function<QCoro::Task<>()> refresh,
                           const QString& what, QWidget* page);
    void showPart(Shown part) { setCurrentIndex(int(part)); }
    Shown shown() const { return Shown(currentIndex()); }

private:
    QColor _accent;
};
