/*
 * Stacks a list's loaded items over a footer that holds a spinner and a "view more" button, and
 * asks the owner for further pages. A request starts from the button or from the scroll bar
 * reaching its maximum. Both run paginate(), which takes a page number from _state, awaits the
 * owner's callback and then marks the page finished. What the footer shows follows from _state,
 * the total, the owner's loading flag and the window's width, so each change made here to one of
 * the first three is followed by refreshFooter().
 */
#include "common/widgets/paginated_list_view_widget.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "helper/responsive_helper.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_theme.h"
#include "util/messages.h"

PaginatedListViewWidget::PaginatedListViewWidget(QScrollBar* scrollBar, Paginate onPaginate,
                                                 std::optional<qint64> totalSize,
                                                 std::optional<int> offset, QWidget* itemView,
                                                 bool enablePaging, QWidget* parent)
    : QWidget(parent),
      _scrollBar(scrollBar),
      _onPaginate(std::move(onPaginate)),
      _totalSize(totalSize),
      _enablePaging(enablePaging) {
    setObjectName(QStringLiteral("paginatedList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The layout makes this widget the parent of itemView; with a null itemView only the footer is
    // laid out.
    if (itemView) column->addWidget(itemView);
    _footer = new QWidget(this);
    _footer->setObjectName(QStringLiteral("paginationFooter"));
    auto* footerLayout = new QVBoxLayout(_footer);
    _spinner = new CircularProgressWidget(_footer);
    footerLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    auto* button = new QPushButton(Messages::text(QStringLiteral("view_more")), _footer);
    button->setObjectName(QStringLiteral("viewMoreButton"));
    button->setProperty("themeRole", QStringLiteral("viewMoreButton"));
    button->setFont(robotoMedium(16));
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this,
            [this] { runDetached(paginate(), QStringLiteral("próxima página")); });
    _viewMore = button;
    footerLayout->addWidget(_viewMore, 0, Qt::AlignCenter);
    column->addWidget(_footer);
    column->addStretch(1);
    // Without a scroll bar nothing reports the end of the list, and the button is the only control
    // here that asks for a page.
    if (_scrollBar)
        connect(_scrollBar, &QScrollBar::valueChanged, this, &PaginatedListViewWidget::scrolled);
    _state.applyOffset(offset);
    refreshFooter();
}

PaginatedListViewWidget::~PaginatedListViewWidget() = default;

void PaginatedListViewWidget::rebuild(std::optional<qint64> totalSize, std::optional<int> offset) {
    _totalSize = totalSize;
    _state.applyOffset(offset);
    refreshFooter();
}

bool PaginatedListViewWidget::isWideWindow() const {
    // A list that asks only at its end behaves on every window as on a narrow one.
    return _trigger == Trigger::endOrButton && ResponsiveHelper::isDesktop(window()->width());
}

PaginationFooter PaginatedListViewWidget::footer() const {
    // Once setOwnerLoading() has been called, the owner's flag alone decides: spinner or nothing,
    // and the button no longer appears.
    if (_ownerLoading) return *_ownerLoading ? PaginationFooter::spinner : PaginationFooter::none;
    return _state.footer(_totalSize, isWideWindow());
}

void PaginatedListViewWidget::setTrigger(Trigger trigger) {
    _trigger = trigger;
    refreshFooter();
}

void PaginatedListViewWidget::setOwnerLoading(bool loading) {
    _ownerLoading = loading;
    refreshFooter();
}

void PaginatedListViewWidget::refreshFooter() {
    const PaginationFooter shown = footer();
    _spinner->setVisible(shown == PaginationFooter::spinner);
    _viewMore->setVisible(shown == PaginationFooter::viewMoreButton);
    // 10 around it while loading or on a wide window, none otherwise.
    const bool loading = _ownerLoading ? *_ownerLoading : _state.isLoading();
    const int spacing = (loading || isWideWindow()) ? 10 : 0;
    _footer->layout()->setContentsMargins(spacing, spacing, spacing, spacing);
    // On a wide window the spacing of 10 keeps the footer visible even when it shows neither
    // control; on a narrow idle one the spacing is 0 and an empty footer takes no room.
    _footer->setVisible(shown != PaginationFooter::none || spacing > 0);
    // Comes last because it overrides the line above: with nothing left to ask for, a wide window
    // drops the padding too.
    if (isWideWindow() && _state.nothingMoreToAsk(_totalSize)) _footer->setVisible(false);
}

void PaginatedListViewWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refreshFooter();
}

void PaginatedListViewWidget::scrolled(int value) {
    // The bar is held by a QPointer, so it reads as null once destroyed. With a maximum of 900, a
    // value of 899 asks for nothing.
    if (!_scrollBar || value != _scrollBar->maximum()) return;
    if (!_state.shouldFetchAtEnd(_totalSize, _enablePaging, isWideWindow())) return;
    runDetached(paginate(), QStringLiteral("próxima página"));
}

QCoro::Task<> PaginatedListViewWidget::paginate() {
    // This widget may be deleted while the callback is suspended, so no member may be touched
    // after the co_await before this pointer is checked.
    QPointer<PaginatedListViewWidget> self(this);
    const std::optional<int> page = _state.beginNextPage(_totalSize);
    refreshFooter();
    // No page number means no request; the callback is not called and finishPage() is not reached.
    if (!page) co_return;
    // A copy: the owner's callback must outlive this control while its page loads.
    Paginate callback = _onPaginate;
    if (callback) co_await callback(*page);
    if (!self) co_return;
    _state.finishPage();
    refreshFooter();
}
