#include "features/reports/screens/order/order_report_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/export_format_picker.h"
#include "features/reports/controllers/order_report_controller.h"
#include "features/reports/helpers/order_report_export.h"
#include "features/reports/helpers/order_report_texts.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "features/reports/screens/order/order_report_filter_panel.h"
#include "features/reports/widgets/order_report_item_card_widget.h"
#include "features/reports/widgets/order_report_totals_bar.h"
#include "features/reports/widgets/report_ui.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

enum OrderBody { ordersLoadingPage, ordersEmptyPage, ordersListPage };

QColor indigo() {
    return QColor::fromRgba(OrderReportTexts::accent);
}

CircularProgressWidget* spinner(const char* name, int side, QWidget* parent) {
    auto* spin = new CircularProgressWidget(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setColor(indigo());
    spin->setFixedSize(side, side);
    return spin;
}

QWidget* orderEmptyState(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setSpacing(8);
    column->addWidget(
        ReportUi::glyph(MaterialIcons::receiptLong, "orderReportEmptyIcon", 64, "disabledText", box));
    QLabel* text = ReportUi::label(Messages::text(QStringLiteral("no_order_found")),
                                   "orderReportEmpty", robotoMedium(14), "hint", box);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    QLabel* hint = ReportUi::label(QStringLiteral("Altere o período ou os filtros"),
                                   "orderReportEmptyHint", robotoRegular(12), "disabledText", box);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    return ReportUi::centred(box, parent);
}

QToolButton* actionButton(const QString& glyph, const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setProperty("themeRole", QStringLiteral("iconButton"));
    button->setFont(AppFonts::iconFont(24));
    button->setText(glyph);
    button->setCursor(Qt::PointingHandCursor);
    // The bar keeps its title clear of the widest side: compact actions leave it room.
    button->setFixedSize(36, 36);
    return button;
}

}  // namespace

OrderReportScreen::OrderReportScreen(OrderReportScreenDeps deps, QWidget* parent)
    : QWidget(parent), _controller(*deps.controller), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("orderReportScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const bool restricted = _deps.restrictedViewer && _deps.restrictedViewer();
    column->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("order_report")), true,
                                             {}, restricted ? nullptr : buildActions(), this));
    _panel = new OrderReportFilterPanel(
        _controller,
        [this] { runDetached(pickDateRange(), QStringLiteral("período do relatório de pedidos")); },
        this);
    column->addWidget(_panel);
    column->addWidget(buildBody(), 1);
    // A desktop has no pull gesture: F5 loads page 1 again, as pulling the list down does.
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refresh, &QShortcut::activated, this, [this] {
        runDetached(_controller.fetchOrders(true), QStringLiteral("relatório de pedidos"));
    });
    new ControllerFollower(this, {&_controller}, [this] { rebuild(); });
    rebuild();
    runDetached(_controller.fetchOrders(true), QStringLiteral("relatório de pedidos"));
}

OrderReportScreen::~OrderReportScreen() = default;

QWidget* OrderReportScreen::buildActions() {
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    _selectButton = actionButton(MaterialIcons::checklist, "orderReportSelectButton", actions);
    connect(_selectButton, &QToolButton::clicked, this,
            [this] { _controller.toggleSelectionMode(); });
    row->addWidget(_selectButton);
    _exportButton = actionButton(MaterialIcons::download, "orderReportExportButton", actions);
    connect(_exportButton, &QToolButton::clicked, this, &OrderReportScreen::chooseExport);
    row->addWidget(_exportButton);
    _exportSpinner = spinner("orderReportExporting", 22, actions);
    row->addWidget(_exportSpinner);
    return actions;
}

QWidget* OrderReportScreen::buildSelectionBar() {
    _selectionBar = new QWidget(this);
    _selectionBar->setObjectName(QStringLiteral("orderReportSelectionBar"));
    _selectionBar->setAttribute(Qt::WA_StyledBackground);
    _selectionBar->setStyleSheet(
        QStringLiteral("QWidget#orderReportSelectionBar { background-color: %1; }"
                       "QLabel { color: #FFFFFF; background: transparent; }"
                       "QPushButton { color: #FFFFFF; background: transparent; border: none; "
                       "padding: 4px 8px; }"
                       "QPushButton#orderReportClearSelection { color: #FFC107; }")
            .arg(ReportUi::css(indigo())));
    auto* row = new QHBoxLayout(_selectionBar);
    row->setContentsMargins(16, 6, 10, 6);
    row->setSpacing(8);
    row->addWidget(ReportUi::glyph(MaterialIcons::checkCircle, "orderReportSelectionIcon", 18,
                                   nullptr, _selectionBar));
    _selectionText = ReportUi::label(QString(), "orderReportSelectionText", robotoMedium(13),
                                     nullptr, _selectionBar);
    row->addWidget(_selectionText, 1);
    auto* all = new QPushButton(QStringLiteral("Marcar carregados"), _selectionBar);
    all->setObjectName(QStringLiteral("orderReportSelectLoaded"));
    all->setFont(robotoMedium(12));
    connect(all, &QPushButton::clicked, this, [this] { _controller.selectAllLoaded(); });
    row->addWidget(all);
    _clearSelection = new QPushButton(QStringLiteral("Limpar"), _selectionBar);
    _clearSelection->setObjectName(QStringLiteral("orderReportClearSelection"));
    _clearSelection->setFont(robotoMedium(12));
    connect(_clearSelection, &QPushButton::clicked, this, [this] { _controller.clearSelection(); });
    row->addWidget(_clearSelection);
    return _selectionBar;
}

QWidget* OrderReportScreen::buildBody() {
    _body = new QStackedWidget(this);
    _body->insertWidget(ordersLoadingPage, ReportUi::centred(spinner("orderReportLoading", 36, _body), _body));
    _body->insertWidget(ordersEmptyPage, orderEmptyState(_body));
    auto* content = new QWidget(_body);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildSelectionBar());
    auto* totals = new QWidget(content);
    auto* totalsRow = new QHBoxLayout(totals);
    totalsRow->setContentsMargins(16, 10, 16, 6);
    totalsRow->setSpacing(10);
    _mesaTotals = new OrderReportTotalsCard(MaterialIcons::tableRestaurant, "orderReportMesaTotals",
                                            totals);
    _deliveryTotals = new OrderReportTotalsCard(MaterialIcons::deliveryDining,
                                                "orderReportDeliveryTotals", totals);
    totalsRow->addWidget(_mesaTotals, 1);
    totalsRow->addWidget(_deliveryTotals, 1);
    column->addWidget(totals);
    _scroll = new QScrollArea(content);
    _scroll->setObjectName(QStringLiteral("orderReportList"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* canvas = new QWidget(_scroll);
    _cardColumn = new QVBoxLayout(canvas);
    _cardColumn->setContentsMargins(16, 6, 16, 16);
    _cardColumn->setSpacing(10);
    _moreSpinner = ReportUi::centred(spinner("orderReportLoadingMore", 28, canvas), canvas);
    _cardColumn->addWidget(_moreSpinner);
    _cardColumn->addStretch(1);
    _scroll->setWidget(canvas);
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &OrderReportScreen::scrolled);
    connect(_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { scrolled(_scroll->verticalScrollBar()->value()); });
    column->addWidget(_scroll, 1);
    _body->insertWidget(ordersListPage, content);
    return _body;
}

void OrderReportScreen::scrolled(int value) {
    const QScrollBar* bar = _scroll->verticalScrollBar();
    if (_controller.isLoading() || _controller.isLoadingMore() || !_controller.orders()) return;
    if (bar->maximum() - value > pagingDistance) return;
    runDetached(_controller.fetchOrders(false), QStringLiteral("relatório de pedidos"));
}

QCoro::Task<> OrderReportScreen::pickDateRange() {
    // The controller lives for the process: nothing here needs the screen after the picker.
    OrderReportController* controller = &_controller;
    DateRangePickerOptions options;
    options.accentColor = indigo();
    options.initialDateBasis = controller->dateBasis();
    options.onDateBasisChanged = [controller](DateBasis basis) { controller->setDateBasis(basis); };
    const std::optional<QPair<QDate, QDate>> chosen = co_await showCustomDateRangePicker(
        controller->dateFrom().date(), controller->dateTo().date(), std::move(options));
    if (!chosen) co_return;
    co_await controller->setDateRange(QDateTime(chosen->first, QTime(0, 0)),
                                      QDateTime(chosen->second, QTime(0, 0)));
}

void OrderReportScreen::chooseExport() {
    OrderReportController* controller = &_controller;
    const auto start = [controller](bool pdf) {
        runDetached(
            [](OrderReportController* source, bool asPdf) -> QCoro::Task<> {
                co_await (asPdf ? OrderReportExport::exportPdf(source)
                                : OrderReportExport::exportExcel(source));
            }(controller, pdf),
            QStringLiteral("exportar relatório de pedidos"));
    };
    runDetached(showExportFormatPicker(
                    indigo(), [start] { start(false); }, [start] { start(true); }),
                QStringLiteral("formato da exportação de pedidos"));
}

void OrderReportScreen::rebuildActions() {
    if (!_selectButton) return;
    const bool selecting = _controller.selectionMode();
    _selectButton->setToolTip(selecting ? QStringLiteral("Cancelar seleção")
                                        : QStringLiteral("Selecionar pedidos"));
    _selectButton->setProperty("selected", selecting);
    _selectButton->setStyleSheet(
        selecting ? QStringLiteral("QToolButton { color: %1; }")
                        .arg(ReportUi::css(ReportUi::onCard(indigo(), this)))
                  : QString());
    const qsizetype picked = _controller.selectedOrderIds().size();
    _exportButton->setToolTip(picked == 0 ? QStringLiteral("Exportar (filtro atual)")
                                          : QStringLiteral("Exportar ") + QString::number(picked) +
                                                QStringLiteral(" selecionado(s)"));
    _exportButton->setVisible(!_controller.isExporting());
    _exportSpinner->setVisible(_controller.isExporting());
}

void OrderReportScreen::syncCards() {
    const QList<OrderReportItem> rows = _controller.orders().value_or(QList<OrderReportItem>{});
    bool samePrefix = _cards.size() <= rows.size();
    for (qsizetype i = 0; samePrefix && i < _cards.size(); ++i)
        samePrefix = _cards[i]->row().orderId == rows[i].orderId;
    if (!samePrefix) {
        for (OrderReportItemCardWidget* card : std::as_const(_cards)) card->deleteLater();
        _cards.clear();
    }
    const bool selecting = _controller.selectionMode();
    for (qsizetype i = _cards.size(); i < rows.size(); ++i) {
        const OrderReportItem& row = rows[i];
        std::function<void()> onTap;
        if (row.orderId) {
            const qint64 id = *row.orderId;
            onTap = [this, id] { _controller.toggleOrderSelected(id); };
        }
        auto* card = new OrderReportItemCardWidget(
            row, selecting, row.orderId && _controller.isOrderSelected(*row.orderId),
            std::move(onTap), _scroll->widget());
        _cardColumn->insertWidget(int(_cards.size()), card);
        _cards.append(card);
    }
    for (OrderReportItemCardWidget* card : std::as_const(_cards)) {
        const std::optional<qint64> id = card->row().orderId;
        card->setSelection(selecting, id && _controller.isOrderSelected(*id));
    }
}

void OrderReportScreen::rebuild() {
    _panel->refresh();
    rebuildActions();
    if (_controller.isLoading()) {
        _body->setCurrentIndex(ordersLoadingPage);
        return;
    }
    if (!_controller.orders() || _controller.orders()->isEmpty()) {
        syncCards();
        _body->setCurrentIndex(ordersEmptyPage);
        return;
    }
    const bool selecting = _controller.selectionMode();
    _selectionBar->setVisible(selecting);
    const qsizetype picked = _controller.selectedOrderIds().size();
    _selectionText->setText(picked == 0 ? QStringLiteral("Toque nos pedidos pra selecionar")
                                        : QString::number(picked) +
                                              QStringLiteral(" selecionado(s)"));
    _clearSelection->setVisible(picked > 0);
    _mesaTotals->setFigures(
        QStringLiteral("Mesa (%1)").arg(_controller.mesaCount()),
        PriceConverter::convertPrice(_controller.mesaReceivedAmount()),
        PriceConverter::convertPrice(_controller.mesaWaitingAmount()));
    _deliveryTotals->setFigures(
        QStringLiteral("Delivery (%1)").arg(_controller.deliveryCount()),
        PriceConverter::convertPrice(_controller.deliveryReceivedAmount()),
        PriceConverter::convertPrice(_controller.deliveryWaitingAmount()));
    syncCards();
    _moreSpinner->setVisible(_controller.isLoadingMore());
    _body->setCurrentIndex(ordersListPage);
}
