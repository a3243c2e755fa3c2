#include "features/stock/screens/stock_list_body.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "theme/app_theme.h"

namespace {

QWidget* stockCentred(QWidget* parent, QWidget* child) {
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->addStretch(1);
    column->addWidget(child, 0, Qt::AlignCenter);
    column->addStretch(1);
    return page;
}

}  // namespace

StockListBody::StockListBody(EntityGridView* view, QString emptyText,
                             std::function<void()> nearEndReached, QWidget* parent)
    : QWidget(parent), _view(view), _nearEndReached(std::move(nearEndReached)) {
    _stack = new QStackedLayout(this);
    _loading = stockCentred(this, new CircularProgressWidget);
    _loading->setObjectName(QStringLiteral("stockLoading"));
    _stack->addWidget(_loading);

    _empty = new QLabel(emptyText);
    _empty->setObjectName(QStringLiteral("stockEmptyText"));
    _empty->setProperty("themeRole", QStringLiteral("hint"));
    _empty->setFont(robotoRegular(15));
    _empty->setAlignment(Qt::AlignCenter);
    _stack->addWidget(stockCentred(this, _empty));

    _listPage = new QWidget(this);
    auto* column = new QVBoxLayout(_listPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _view->setParent(_listPage);
    _view->setFrameShape(QFrame::NoFrame);
    column->addWidget(_view, 1);
    auto* spinner = new CircularProgressWidget;
    spinner->setFixedSize(28, 28);
    _more = new QWidget(_listPage);
    _more->setObjectName(QStringLiteral("stockLoadingMore"));
    auto* moreRow = new QVBoxLayout(_more);
    moreRow->setContentsMargins(0, 6, 0, 6);
    moreRow->addWidget(spinner, 0, Qt::AlignCenter);
    _more->hide();
    column->addWidget(_more);
    _stack->addWidget(_listPage);

    connect(_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (_shown != Shown::list || !_view->isVisible()) return;
        const QScrollBar* bar = _view->verticalScrollBar();
        if (bar->maximum() - value <= nearEnd) _nearEndReached();
    });
}

StockListBody::~StockListBody() = default;

void StockListBody::show(Shown what, bool loadingMore, bool mayFill) {
    _shown = what;
    _mayFill = mayFill;
    _stack->setCurrentIndex(static_cast<int>(what));
    _more->setVisible(what == Shown::list && loadingMore);
    // A list too short to scroll on a tall window could never ask for its next page.
    if (what == Shown::list && mayFill) QTimer::singleShot(0, this, &StockListBody::checkEnd);
}

void StockListBody::checkEnd() {
    if (_shown != Shown::list || !_mayFill || !_view->isVisible()) return;
    if (_view->verticalScrollBar()->maximum() == 0) _nearEndReached();
}
