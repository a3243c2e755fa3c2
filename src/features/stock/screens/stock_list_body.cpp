/*
 * Holds three pages in one stacked layout (a spinner, an empty message and the list) and lets
 * show() pick between them. The callback given to the constructor is reached in two ways: from the
 * scroll bar when it moves close to its end, and from a deferred check when the list has no scroll
 * range at all. Both first make sure that the list page is the chosen one and that the view is
 * visible.
 */
#include "features/stock/screens/stock_list_body.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "features/stock/widgets/stock_tint_band.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

namespace {

// Equal stretches above and below keep the child at mid-height. The layout makes the child a child
// of the page, so it can be passed in without a parent.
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
    // The pages must be added in the order of the Shown values (loading 0, empty 1, list 2),
    // because show() casts the value straight to the stack index.
    _stack = new QStackedLayout(this);
    _loading = stockCentred(this, new CircularProgressWidget);
    _loading->setObjectName(QStringLiteral("stockLoading"));
    _stack->addWidget(_loading);

    _empty = new QLabel(emptyText);
    _empty->setObjectName(QStringLiteral("stockEmptyText"));
    _empty->setProperty("themeRole", QStringLiteral("hint"));
    _empty->setFont(robotoRegular(15));
    _empty->setAlignment(Qt::AlignCenter);
    auto* emptyPage = new QWidget(this);
    auto* emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->addStretch(1);
    _emptyIcon = new QLabel(emptyPage);
    _emptyIcon->setProperty("themeRole", QStringLiteral("disabledText"));
    _emptyIcon->setFont(AppFonts::iconFont(52));
    _emptyIcon->setAlignment(Qt::AlignCenter);
    _emptyIcon->hide();
    emptyColumn->addWidget(_emptyIcon);
    _emptyBadge = new StockTintBadge(QString(), QStringLiteral("primaryText"), 72, emptyPage);
    _emptyBadge->setObjectName(QStringLiteral("stockEmptyBadge"));
    _emptyBadge->hide();
    emptyColumn->addWidget(_emptyBadge, 0, Qt::AlignHCenter);
    emptyColumn->addWidget(_empty);
    _emptyHint = new QLabel(emptyPage);
    _emptyHint->setObjectName(QStringLiteral("stockEmptyHint"));
    _emptyHint->setProperty("themeRole", QStringLiteral("hint"));
    _emptyHint->setFont(robotoRegular(13));
    _emptyHint->setAlignment(Qt::AlignCenter);
    _emptyHint->hide();
    emptyColumn->addWidget(_emptyHint);
    emptyColumn->addStretch(1);
    _stack->addWidget(emptyPage);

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

    // With a maximum of 1000, a value of 800 leaves 200 and calls back, while 799 leaves 201 and
    // does not. Nothing here remembers an earlier call, so each further move inside that zone
    // calls back again and the callback has to cope with repeats.
    connect(_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (_shown != Shown::list || !_view->isVisible()) return;
        const QScrollBar* bar = _view->verticalScrollBar();
        if (bar->maximum() - value <= nearEnd) _nearEndReached();
    });
}

StockListBody::~StockListBody() = default;

// The icon text goes to both the plain label and the badge, but at most one of them is made
// visible; an empty icon hides both. The call also gives the main text a stronger role and font,
// which then stay.
void StockListBody::setEmptyHint(const QString& icon, const QString& hint, bool onTint) {
    _emptyIcon->setText(icon);
    _emptyIcon->setVisible(!icon.isEmpty() && !onTint);
    _emptyBadge->setIcon(icon);
    _emptyBadge->setVisible(!icon.isEmpty() && onTint);
    _emptyHint->setText(hint);
    _emptyHint->setVisible(!hint.isEmpty());
    _empty->setProperty("themeRole", QStringLiteral("bodyText"));
    _empty->setFont(robotoMedium(16));
}

void StockListBody::show(Shown what, bool loadingMore, bool mayFill) {
    _shown = what;
    _mayFill = mayFill;
    _stack->setCurrentIndex(static_cast<int>(what));
    _more->setVisible(what == Shown::list && loadingMore);
    // A list too short to scroll on a tall window could never ask for its next page.
    if (what == Shown::list && mayFill) QTimer::singleShot(0, this, &StockListBody::checkEnd);
}

// Runs from the event loop, after show() has returned, so the page may have changed meanwhile and
// the state is tested again. A maximum of 0 means every row already fits.
void StockListBody::checkEnd() {
    if (_shown != Shown::list || !_mayFill || !_view->isVisible()) return;
    if (_view->verticalScrollBar()->maximum() == 0) _nearEndReached();
}
