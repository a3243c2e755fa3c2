/*
 * Builds a two-page stack: a centred spinner, and a scroll area whose one column holds the
 * figures, the empty state and the pager with the cards. The constructor makes all of it once and
 * ends on the spinner. After that showLoading and showList only switch pages and update what is
 * visible, while the owner fills the layouts from top() and cards().
 */
#include "features/reports/widgets/paged_report_body.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/filled_colour_button.h"
#include "common/widgets/glyph_icon.h"
#include "common/widgets/paginated_list_view_widget.h"
#include "features/reports/widgets/report_ui.h"
#include "theme/material_icons.h"

PagedReportBody::PagedReportBody(const Look& look, std::function<void()> atEnd, QWidget* parent)
    : QStackedWidget(parent) {
    setObjectName(look.prefix + QStringLiteral("Body"));
    // Added first so that it is index 0, the page showLoading selects and isLoadingShown tests
    // for.
    addWidget(ReportUi::centred(
        ReportUi::spinner(look.prefix + QStringLiteral("Loading"), 36, look.accent, this), this));
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(look.prefix + QStringLiteral("List"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* canvas = new QWidget(_scroll);
    auto* column = new QVBoxLayout(canvas);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    _top = new QVBoxLayout;
    _top->setSpacing(12);
    column->addLayout(_top);
    auto* cardsHolder = new QWidget(canvas);
    cardsHolder->setObjectName(look.prefix + QStringLiteral("Cards"));
    _cards = new QVBoxLayout(cardsHolder);
    _cards->setContentsMargins(0, 0, 0, 0);
    _cards->setSpacing(10);
    _empty = ReportUi::emptyState(look.emptyGlyph, look.emptyText, QString(), look.prefix, canvas);
    _empty->setMinimumHeight(220);
    column->addWidget(_empty);
    // The pager follows this scroll area's own bar. The offset it hands over is ignored and the
    // coroutine ends at once, because atEnd is a plain function. The pager therefore can't learn
    // from it how long a load takes; showList passes that in through setOwnerLoading.
    _pager = new PaginatedListViewWidget(
        _scroll->verticalScrollBar(),
        [atEnd = std::move(atEnd)](int) -> QCoro::Task<> {
            if (atEnd) atEnd();
            co_return;
        },
        std::nullopt, 1, cardsHolder, true, canvas);
    _pager->setTrigger(PaginatedListViewWidget::Trigger::endOnly);
    _pager->setOwnerLoading(false);
    // The footer's spinner is found by its type, and the colour and name are skipped if there is
    // none.
    if (auto* spin = _pager->footerWidget()->findChild<CircularProgressWidget*>()) {
        spin->setColor(look.accent);
        spin->setObjectName(look.prefix + QStringLiteral("LoadingMore"));
    }
    column->addWidget(_pager, 1);
    _scroll->setWidget(canvas);
    addWidget(_scroll);
    showLoading();
}

PagedReportBody::~PagedReportBody() = default;

void PagedReportBody::showLoading() {
    setCurrentIndex(0);
}

void PagedReportBody::showList(bool empty, std::optional<qint64> totalSize, int offset,
                               bool loadingMore) {
    // Only the empty state is toggled, so the figures above it stay on screen when there are no
    // cards.
    _empty->setVisible(empty);
    _pager->rebuild(totalSize, offset);
    _pager->setOwnerLoading(loadingMore);
    setCurrentIndex(1);
}

QPushButton* PagedReportBody::periodButton(const QColor& colour, const QString& objectName,
                                           QWidget* parent) {
    QPushButton* button = filledColourButton(QString(), colour, parent);
    button->setObjectName(objectName);
    button->setIcon(glyphIcon(MaterialIcons::dateRange, Qt::white));
    button->setIconSize(QSize(20, 20));
    return button;
}
