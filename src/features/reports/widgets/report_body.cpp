/*
 * Keeps three pages in a stack, at the indexes given by the values of Shown, so that showPart and
 * shown are plain casts. The rows' page starts as an empty placeholder, and setLines swaps the
 * real one in. setCardLines builds such a page from a model and a delegate, hands it to setLines
 * and returns its parts for the report to fill.
 */
#include "features/reports/widgets/report_body.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/pull_to_refresh.h"
#include "features/reports/widgets/report_ui.h"

ReportBody::ReportBody(QColor accent, const EmptyState& empty, const QString& prefix,
                       QWidget* parent)
    : QStackedWidget(parent), _accent(accent) {
    auto* spinner = new CircularProgressWidget(this);
    spinner->setObjectName(prefix + QStringLiteral("Loading"));
    spinner->setColor(accent);
    // The pages go in by rising index, since each insert relies on the earlier ones being there.
    insertWidget(int(Shown::loading), ReportUi::centred(spinner, this));
    insertWidget(int(Shown::empty),
                 ReportUi::emptyState(empty.glyph, empty.title, empty.hint, prefix, this));
    insertWidget(int(Shown::lines), new QWidget(this));
}

ReportBody::~ReportBody() = default;

void ReportBody::setLines(QWidget* lines) {
    QWidget* placeholder = widget(int(Shown::lines));
    // Read before the removal, because taking out the page on show makes the stack move to another
    // one. It is put back once the new page is in.
    const int current = currentIndex();
    removeWidget(placeholder);
    // removeWidget only takes the page out of the stack and does not delete it.
    placeholder->deleteLater();
    insertWidget(int(Shown::lines), lines);
    setCurrentIndex(current);
}

ReportBody::CardLines ReportBody::setCardLines(QAbstractItemModel* model,
                                               std::unique_ptr<EntityCardDelegate> delegate,
                                               const QString& listName,
                                               std::function<QCoro::Task<>()> refresh,
                                               const QString& what, QWidget* page) {
    // The returned pointers belong to `content` and stay valid only until the next setLines
    // replaces that page.
    CardLines made;
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* figures = new QWidget(content);
    made.figures = new QHBoxLayout(figures);
    made.figures->setContentsMargins(16, 8, 16, 6);
    made.figures->setSpacing(10);
    column->addWidget(figures);
    EntityGridView::Options options;
    options.isGrid = true;
    options.margins = QMargins(16, 6, 16, 16);
    made.list = new EntityGridView(model, std::move(delegate), options, content);
    made.list->setObjectName(listName);
    made.list->setColumnsFor([](const QWidget* view) { return ReportUi::cardColumns(view); });
    // Made after the list it works on, yet placed above it in the column.
    made.pull = new PullToRefresh(made.list, std::move(refresh), what, content);
    made.pull->setSpinnerColor(_accent);
    made.pull->pullOnF5(page);
    column->addWidget(made.pull);
    column->addWidget(made.list, 1);
    setLines(content);
    return made;
}
