/*
 * Builds the detail page once, then moves it between a spinner and the content as loads start and
 * end. The constructor, a pull, F5 and a confirmed payment lead to load(), which fetches through
 * the shared controller, copies the records into _entries and lets showState() fill the header,
 * the cards and the empty state. Work that can outlast the page holds it by QPointer and looks at
 * that pointer before touching it again.
 */
#include "features/reports/screens/staff_earning/staff_earning_detail_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/pull_to_refresh.h"
#include "features/reports/helpers/staff_earning_look.h"
#include "features/reports/helpers/staff_earning_texts.h"
#include "features/reports/widgets/report_card_painting.h"
#include "features/reports/widgets/report_figure_chip.h"
#include "features/reports/widgets/report_ui.h"
#include "features/reports/widgets/staff_earning_entry_cards.h"
#include "features/reports/widgets/staff_earning_mark_paid.h"
#include "features/service_fee/controllers/staff_earning_report.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_logger.h"

namespace {

// Positions of the pages in _body. buildBody() must insert them in this order, as each number is
// used as the page's index.
enum DetailBody { detailLoading, detailContent };

QColor detailAccent(const StaffEarningLook& look) {
    return QColor::fromRgba(look.accent);
}

// The guarded pointer travels by value into the coroutine, so a refresh asked for after the screen
// is gone finishes without doing anything.
QCoro::Task<> reloadDetail(QPointer<StaffEarningDetailScreen> screen) {
    if (screen) co_await screen->load();
}

}  // namespace

StaffEarningDetailScreen::StaffEarningDetailScreen(const StaffEarningLook& look,
                                                   StaffEarningDetailDeps deps,
                                                   StaffEarningDetailEmployee employee,
                                                   QWidget* parent)
    : QWidget(parent), _look(look), _deps(std::move(deps)), _employee(std::move(employee)) {
    setObjectName(QStringLiteral("staffEarningDetailScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The button follows the amount the report showed, for the life of the screen.
    column->addWidget(new CustomAppBarWidget(
        _employee.name, true, {}, _employee.pendingAmount > 0 ? buildPayAll() : nullptr, this));
    column->addWidget(buildBody(), 1);
    // showState() uses the stack that buildBody() makes, so it must come after it; _loading starts
    // as true, so this first call shows the spinner.
    showState();
    runDetached(load(), QStringLiteral("registros do funcionário"));
}

StaffEarningDetailScreen::~StaffEarningDetailScreen() = default;

QWidget* StaffEarningDetailScreen::buildPayAll() {
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("staffEarningPayAll"));
    button->setAccessibleName(QStringLiteral("Pagar tudo"));
    button->setCursor(Qt::PointingHandCursor);
    // The 17 px corner radius in the style below is half of this height, which gives round ends;
    // change the two together.
    button->setFixedHeight(34);
    // A check before the text: the icon font's glyph and the text font side by side.
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(12, 0, 14, 0);
    row->setSpacing(6);
    QLabel* check =
        ReportUi::glyph(MaterialIcons::check, "staffEarningPayAllIcon", 16, nullptr, button);
    QLabel* text = ReportUi::label(QStringLiteral("Pagar tudo"), "staffEarningPayAllText",
                                   robotoMedium(13), nullptr, button);
    // The labels lie on top of the button: they let the mouse through so that the click reaches
    // it, and carry their own white because they, not the button, hold the text.
    for (QLabel* part : {check, text}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        part->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
        row->addWidget(part);
    }
    // A push button sizes itself by its own text, which is empty here, so the row's width is set
    // as the minimum to keep the labels from being cut.
    button->setMinimumWidth(row->sizeHint().width());
    // White on the report's colour: the bar itself is the theme's card colour.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: #FFFFFF; "
                                         "border: none; border-radius: 17px; }")
                              .arg(ReportUi::css(detailAccent(_look))));
    // payAll() gets copies and pointers instead of this, because the question may still be open
    // when the screen is destroyed.
    connect(button, &QPushButton::clicked, this, [this] {
        runDetached(
            payAll(QPointer<StaffEarningDetailScreen>(this), &_look, _deps.controller, _employee),
            QStringLiteral("pagar tudo"));
    });
    return button;
}

QWidget* StaffEarningDetailScreen::buildHeader() {
    auto* header = new QWidget(this);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(16, 12, 16, 6);
    column->setSpacing(10);
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    QLabel* badge =
        ReportUi::glyph(MaterialIcons::badge, "staffEarningDetailBadge", 18, nullptr, header);
    badge->setStyleSheet(QStringLiteral("color: %1;")
                             .arg(ReportUi::css(ReportUi::onCard(detailAccent(_look), this))));
    line->addWidget(badge);
    _headerLine = ReportUi::label(QString(), "staffEarningDetailPeriod", robotoMedium(13),
                                  "bodyText", header);
    line->addWidget(_headerLine, 1);
    column->addLayout(line);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(10);
    _count = new ReportFigureChip(QStringLiteral("staffEarningDetailCount"),
                                  QStringLiteral("Mesas"), header);
    _pending = new ReportFigureChip(QStringLiteral("staffEarningDetailPending"),
                                    _look.detailPendingLabel, header);
    _paid = new ReportFigureChip(QStringLiteral("staffEarningDetailPaid"), QStringLiteral("Pago"),
                                 header);
    _voided = new ReportFigureChip(QStringLiteral("staffEarningDetailVoided"),
                                   QStringLiteral("Estornado"), header);
    for (ReportFigureChip* chip : {_count, _pending, _paid, _voided}) chips->addWidget(chip, 1);
    column->addLayout(chips);
    return header;
}

QWidget* StaffEarningDetailScreen::buildBody() {
    _body = new QStackedWidget(this);
    auto* spinner = new CircularProgressWidget(_body);
    spinner->setObjectName(QStringLiteral("staffEarningDetailLoading"));
    spinner->setColor(detailAccent(_look));
    _body->insertWidget(detailLoading, ReportUi::centred(spinner, _body));
    auto* content = new QWidget(_body);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    _model = new StaffEarningEntryModel(this);
    EntityGridView::Options options;
    options.isGrid = true;
    options.margins = QMargins(16, 6, 16, 16);
    _list = new EntityGridView(_model, std::make_unique<StaffEarningEntryDelegate>(*_model, _look),
                               options, content);
    _list->setObjectName(QStringLiteral("staffEarningEntries"));
    _list->setColumnsFor([](const QWidget* view) { return ReportUi::cardColumns(view); });
    QPointer<StaffEarningDetailScreen> self(this);
    _pull = new PullToRefresh(
        _list, [self] { return reloadDetail(self); }, QStringLiteral("registros do funcionário"),
        content);
    _pull->setSpinnerColor(detailAccent(_look));
    _pull->pullOnF5(this);
    column->addWidget(_pull);
    column->addWidget(_list, 1);
    _emptyState = ReportUi::emptyState(MaterialIcons::receiptLong,
                                       QStringLiteral("Nenhum registro no período"), QString(),
                                       QStringLiteral("staffEarningDetail"), content);
    // The list and the empty state have equal stretch in the space under the header; showState()
    // shows one and hides the other.
    column->addWidget(_emptyState, 1);
    _body->insertWidget(detailContent, content);
    return _body;
}

// The controller and the employee's id are copied to locals before the wait, since the members may
// be gone after it. Only when the guard still holds the screen are _entries and _loading written.
// A failed read also ends the loading state, with an empty list.
QCoro::Task<> StaffEarningDetailScreen::load() {
    QPointer<StaffEarningDetailScreen> self(this);
    StaffEarningReport* report = _deps.controller;
    const qint64 employeeId = _employee.id;
    _loading = true;
    showState();
    bool read = true;
    try {
        co_await report->fetchRecords(employeeId);
    } catch (const std::exception& error) {
        // A reply that cannot be read shows as a failed one: no records.
        read = false;
        AppLogger::instance().log(LogCategory::api, QStringLiteral("registros do funcionário"),
                                  QString::fromUtf8(error.what()), LogLevel::warning);
    }
    if (!self) co_return;
    // The controller's records are taken only after a read that succeeded, so whatever it still
    // holds after a failure is not shown as this employee's. Without an entries function the list
    // is empty as well.
    _entries = read && _deps.entries ? _deps.entries() : QList<StaffEarningEntry>{};
    _loading = false;
    showState();
}

// Static, so that nothing in it relies on a live screen: the employee arrives as a copy, while the
// look and the controller must outlive the wait. The amount in the question is the one the detail
// was opened with.
QCoro::Task<> StaffEarningDetailScreen::payAll(QPointer<StaffEarningDetailScreen> screen,
                                               const StaffEarningLook* look,
                                               StaffEarningReport* report,
                                               StaffEarningDetailEmployee employee) {
    const bool paid = co_await confirmStaffEarningPaid(
        look, report,
        StaffEarningTexts::markAllQuestion(*look, employee.name, employee.pendingAmount),
        employee.id, employee.name);
    if (paid && screen) co_await screen->load();
}

void StaffEarningDetailScreen::showState() {
    // While loading, the page behind the spinner keeps its old texts and cards; they are replaced
    // in one pass when the load ends.
    if (_loading) {
        _body->setCurrentIndex(detailLoading);
        return;
    }
    const StaffEarningReport& report = *_deps.controller;
    const QString period = StaffEarningTexts::periodChip(report.dateFrom(), report.dateTo());
    // With the role "Garçom" the line reads "Garçom  •  " and then the period; without a role the
    // separator goes too.
    _headerLine->setText(_employee.roleName.isEmpty()
                             ? period
                             : _employee.roleName + QStringLiteral("  •  ") + period);
    const StaffEarningSums sums = staffEarningSums(_entries);
    const QColor grey(0x75, 0x75, 0x75);
    using namespace ReportCardPainting;
    _count->setFigure(QString::number(sums.count), grey);
    // Colour marks a sum above zero: 0 pending is grey, 12.50 is orange. The paid chip does the
    // same with green.
    _pending->setFigure(PriceConverter::convertPrice(sums.pending),
                        sums.pending > 0 ? QColor::fromRgba(pendingOrange) : grey);
    _paid->setFigure(PriceConverter::convertPrice(sums.paid),
                     sums.paid > 0 ? QColor::fromRgba(paidGreen) : grey);
    _voided->setFigure(PriceConverter::convertPrice(sums.voided), grey);
    // The voided chip needs both a look that allows it and a sum above zero; otherwise the three
    // other chips share the row.
    _voided->setVisible(_look.voidedShown && sums.voided > 0);
    _model->setEntries(_entries);
    _list->setVisible(!_entries.isEmpty());
    _emptyState->setVisible(_entries.isEmpty());
    _body->setCurrentIndex(detailContent);
}
