/*
 * Shows one employee's commission and service-fee records in two tabs, with a spinner in their
 * place while the controller loads. The constructor builds all widgets once, then follows the
 * controller and starts the load; from there rebuild() carries the controller's state into the
 * header, the models and the badges. The member arrays are indexed by Tab, and the same number
 * serves as the index in the tab bar and in _pages, so the three must stay in step. Widgets have
 * to exist before the first rebuild(), which uses them unchecked.
 */
#include "features/reports/screens/totals/totals_detail_screen.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/pull_to_refresh.h"
#include "features/reports/controllers/totals_detail_controller.h"
#include "features/reports/helpers/employee_totals.h"
#include "features/reports/helpers/staff_earning_texts.h"
#include "features/reports/helpers/totals_export.h"
#include "features/reports/helpers/totals_record_faces.h"
#include "features/reports/widgets/report_ui.h"
#include "features/reports/widgets/totals_detail_header.h"
#include "features/reports/widgets/totals_record_cards.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// The values are page indexes in _body, so the pages must be inserted in this order.
enum TotalsDetailBody { totalsDetailLoading, totalsDetailContent };
// Page indexes within each tab's own stack: its list or its empty message.
enum TabBody { tabList, tabEmpty };

const QString totalsDetailName = QStringLiteral("detalhe do resumo geral");

QColor detailBlue() {
    return QColor::fromRgba(TotalsExport::accent);
}

// Takes the pointer by value, so the coroutine keeps its own copy. If the controller is already
// gone when a pull asks for a reload, the task ends without loading.
QCoro::Task<> reloadTotalsDetail(QPointer<TotalsDetailController> detail) {
    if (detail) co_await detail->load();
}

// Joins role and period for the header: a role "Garçom" gives "Garçom  •  " followed by the
// period, while an empty role gives the period alone, with no stray separator.
QString headerLine(const TotalsDetailEmployee& employee, const TotalsDetailController& detail) {
    const QString period = StaffEarningTexts::periodChip(detail.dateFrom(), detail.dateTo());
    return employee.roleName.isEmpty() ? period
                                       : employee.roleName + QStringLiteral("  •  ") + period;
}

}  // namespace

TotalsDetailScreen::TotalsDetailScreen(TotalsDetailController* controller,
                                       TotalsDetailEmployee employee, QWidget* parent)
    : QWidget(parent), _controller(controller), _employee(std::move(employee)) {
    setObjectName(QStringLiteral("totalsDetailScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    // The screen becomes the owner, so the controller is deleted with it. It must not be null: it
    // is used here and in buildContent() without a check.
    _controller->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Reads the member, because the parameter was moved from in the initializer list.
    column->addWidget(new CustomAppBarWidget(_employee.name, true, {}, nullptr, this));
    _body = new QStackedWidget(this);
    auto* spinner = new CircularProgressWidget(_body);
    spinner->setObjectName(QStringLiteral("totalsDetailLoading"));
    spinner->setColor(detailBlue());
    _body->insertWidget(totalsDetailLoading, ReportUi::centred(spinner, _body));
    _body->insertWidget(totalsDetailContent, buildContent(_body));
    column->addWidget(_body, 1);
    // Set up after buildContent(), since rebuild() writes to the header, models and badges made
    // there.
    new ControllerFollower(this, {_controller}, [this] { rebuild(); });
    // A QCoro task starts running at the call, so load() has reached its first suspension, or its
    // end, before the rebuild() below draws the state it left.
    runDetached(_controller->load(), totalsDetailName);
    rebuild();
}

TotalsDetailScreen::~TotalsDetailScreen() = default;

// The order matters: _tabs and _pages must exist before addTab() fills them, and both tabs before
// the pull area, which is given a list that addTab() creates.
QWidget* TotalsDetailScreen::buildContent(QWidget* parent) {
    auto* content = new QWidget(parent);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* band = new QWidget(content);
    auto* bandRow = new QVBoxLayout(band);
    bandRow->setContentsMargins(16, 14, 16, 6);
    // The role and period line is composed once here; rebuild() updates the header's totals but
    // not this text.
    _header = new TotalsDetailHeader(_employee.name, headerLine(_employee, *_controller), band);
    bandRow->addWidget(_header);
    column->addWidget(band);
    _tabs = new QTabBar(content);
    _tabs->setObjectName(QStringLiteral("totalsDetailTabs"));
    _tabs->setExpanding(true);
    _tabs->setDrawBase(false);
    _tabs->setFont(robotoMedium(14));
    // Flat tabs on the page, the chosen one underlined in the summary's blue; the other one in a
    // grey that reads on both themes.
    _tabs->setStyleSheet(
        QStringLiteral("QTabBar#totalsDetailTabs::tab { background: transparent; border: none; "
                       "border-bottom: 2px solid transparent; padding: 10px 14px; "
                       "color: #8A8A8A; } "
                       "QTabBar#totalsDetailTabs::tab:selected { color: palette(window-text); "
                       "border-bottom: 2px solid %1; }")
            .arg(ReportUi::css(ReportUi::onCard(detailBlue(), this))));
    column->addWidget(_tabs);
    _pages = new QStackedWidget(content);
    // Commissions must be added first: the bar numbers its tabs from 0 as they are added, and
    // commissionsTab is 0 and feesTab 1.
    addTab(commissionsTab, QStringLiteral("Comissões"), MaterialIcons::militaryTech,
           TotalsRecordDelegate::commissionPurple);
    addTab(feesTab, QStringLiteral("Taxa 10%"), MaterialIcons::percent,
           TotalsRecordDelegate::feeTeal);
    _pull = new PullToRefresh(
        _lists[commissionsTab],
        [detail = QPointer<TotalsDetailController>(_controller)] {
            return reloadTotalsDetail(detail);
        },
        totalsDetailName, content);
    _pull->setSpinnerColor(detailBlue());
    _pull->pullOnF5(this);
    // Connected after the tabs are added, so the bar's own selection of its first tab does not
    // arrive here; the first page and the commissions list given to the pull area already match
    // it. From then on the pull follows the visible list. The index needs no check, as tabs are
    // never removed.
    connect(_tabs, &QTabBar::currentChanged, this, [this](int index) {
        _pages->setCurrentIndex(index);
        _pull->setList(_lists[index]);
    });
    column->addWidget(_pull);
    column->addWidget(_pages, 1);
    return content;
}

// Adds the bar entry with its icon on the left and count badge on the right, then the page at the
// same index. The badge starts without text; rebuild() fills it in.
void TotalsDetailScreen::addTab(Tab tab, const QString& title, const QString& glyph, QRgb colour) {
    const int index = _tabs->addTab(title);
    QLabel* icon = ReportUi::glyph(
        glyph, tab == commissionsTab ? "totalsDetailCommissionsIcon" : "totalsDetailFeesIcon", 18,
        nullptr, _tabs);
    icon->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                            .arg(ReportUi::css(ReportUi::onCard(QColor::fromRgba(colour), this))));
    _tabs->setTabButton(index, QTabBar::LeftSide, icon);
    _badges[tab] = ReportUi::badge(QString(), QColor::fromRgba(colour), _tabs);
    _badges[tab]->setObjectName(tab == commissionsTab
                                    ? QStringLiteral("totalsDetailCommissionsBadge")
                                    : QStringLiteral("totalsDetailFeesBadge"));
    _tabs->setTabButton(index, QTabBar::RightSide, _badges[tab]);
    const QString empty = tab == commissionsTab
                              ? QStringLiteral("Nenhuma comissão registrada")
                              : QStringLiteral("Nenhuma taxa de serviço registrada");
    _pages->insertWidget(index, buildTabPage(tab, colour, glyph, empty, _pages));
}

// Builds a tab's own stack of two pages, the list and the empty message, so that one tab can show
// records while the other shows that it has none.
QWidget* TotalsDetailScreen::buildTabPage(Tab tab, QRgb colour, const QString& glyph,
                                          const QString& empty, QWidget* parent) {
    auto* page = new QStackedWidget(parent);
    _models[tab] = new TotalsRecordModel(this);
    EntityGridView::Options options;
    options.isGrid = true;
    options.margins = QMargins(16, 10, 16, 16);
    // The delegate is handed a reference to the model, so the model has to be created first. It is
    // a child of the screen rather than of the view.
    _lists[tab] = new EntityGridView(
        _models[tab], std::make_unique<TotalsRecordDelegate>(*_models[tab]), options, page);
    _lists[tab]->setObjectName(tab == commissionsTab ? QStringLiteral("totalsDetailCommissions")
                                                     : QStringLiteral("totalsDetailFees"));
    _lists[tab]->setColumnsFor([](const QWidget* view) { return ReportUi::cardColumns(view); });
    page->insertWidget(tabList, _lists[tab]);
    auto* box = new QWidget(page);
    auto* column = new QVBoxLayout(box);
    column->setSpacing(12);
    // This stretch and the equal one at the end share the spare height, which centres the icon and
    // the message vertically.
    column->addStretch(1);
    const QColor tint = QColor::fromRgba(colour);
    QLabel* icon = ReportUi::glyph(
        glyph,
        tab == commissionsTab ? "totalsDetailCommissionsEmptyIcon" : "totalsDetailFeesEmptyIcon",
        36, nullptr, box);
    // The radius of 36 in the style below is half of this side, which makes the tinted square a
    // circle; change both together.
    icon->setFixedSize(72, 72);
    icon->setStyleSheet(
        QStringLiteral("color: %1; background-color: %2; border-radius: 36px;")
            .arg(ReportUi::css(ReportUi::onCard(tint, this)), ReportUi::css(tint, 0.12F)));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel* words = ReportUi::label(
        empty, tab == commissionsTab ? "totalsDetailCommissionsEmpty" : "totalsDetailFeesEmpty",
        robotoMedium(14), "hint", box);
    words->setAlignment(Qt::AlignCenter);
    column->addWidget(words);
    column->addStretch(1);
    _empties[tab] = box;
    page->insertWidget(tabEmpty, box);
    _tabBodies[tab] = page;
    return page;
}

// Answers from the page on show rather than from the controller, so it reflects the last
// rebuild().
bool TotalsDetailScreen::isLoading() const {
    return _body->currentIndex() == totalsDetailLoading;
}

// While loading it just switches to the spinner and leaves the old records in the models.
// Otherwise it refills everything first and turns to the content last, so the spinner gives way to
// finished tabs.
void TotalsDetailScreen::rebuild() {
    if (_controller->isLoading()) {
        _body->setCurrentIndex(totalsDetailLoading);
        return;
    }
    const QList<CommissionRecord>& commissions = _controller->commissions();
    const QList<ServiceFeeRecord>& fees = _controller->fees();
    _header->setTotals(sumStaffRecords(commissions, fees));
    // Listed in the order of Tab, because the loop below reads it by tab.
    const qsizetype counts[2] = {commissions.size(), fees.size()};
    _models[commissionsTab]->setFaces(TotalsRecordFaces::faces(commissions));
    _models[feesTab]->setFaces(TotalsRecordFaces::faces(fees));
    // With 3 commissions and no fees, the first tab gets a visible badge "3" and its list, the
    // second a hidden badge and its empty message.
    for (const Tab tab : {commissionsTab, feesTab}) {
        _badges[tab]->setText(QString::number(counts[tab]));
        _badges[tab]->setVisible(counts[tab] > 0);
        // The fixed size must be renewed with the text, as "10" needs more room than "9", and
        // before the bar measures its tabs again.
        _badges[tab]->setFixedSize(_badges[tab]->sizeHint());
        // The bar measures its tabs again only when told a text.
        _tabs->setTabText(tab, _tabs->tabText(tab));
        _tabBodies[tab]->setCurrentIndex(counts[tab] > 0 ? tabList : tabEmpty);
    }
    _body->setCurrentIndex(totalsDetailContent);
}
