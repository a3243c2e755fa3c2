/*
 * Moves the counter's cart to a restaurant table that the cashier picks from a bottom sheet.
 * caixaVincularMesa() drives it: it filters the tables, shows the sheet, asks for confirmation,
 * places the lines on the table and then empties the cart. The sheet answers with a position in
 * the list it was given, so the coroutine must look it up in that same list. The screen can close
 * during any of the waits and is checked again before the next step that needs it.
 */
#include "features/caixa/widgets/caixa_mesa_picker_sheet.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/themed_label.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/controllers/caixa_sale_seams.h"
#include "features/caixa/helpers/caixa_pdv_rules.h"
#include "features/caixa/widgets/caixa_confirm_dialog.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"

namespace {

struct StatusLook final {
    QString label;
    const char* role;
};

// Maps a status to its caption and badge role. The switch has no default, so compilers that check
// enum switches can warn when a new status is not handled; the return after it covers a value
// outside the enumerators.
StatusLook lookOf(TableStatus status) {
    switch (status) {
        case TableStatus::free:
            return {QStringLiteral("Livre"), "caixaBadgeGreen"};
        case TableStatus::occupied:
            return {QStringLiteral("Ocupada"), "caixaBadgeOrange"};
        case TableStatus::awaitingPayment:
            return {QStringLiteral("Aguardando pagamento"), "caixaBadgeRed"};
        case TableStatus::reserved:
            return {QStringLiteral("Reservada"), "caixaBadgeBlue"};
        case TableStatus::cancelled:
            return {QStringLiteral("Cancelada"), "caixaBadgeGrey"};
    }
    return {QString(), "caixaBadgeGrey"};
}

// Builds the clickable row of one table. position is the index in the sheet's list and not the
// table's number: table 12 at index 3 closes the sheet with 3.
QWidget* tableRow(const RestaurantTableModel& table, int position, QWidget* sheet) {
    auto* row = new QPushButton(sheet);
    row->setObjectName(QStringLiteral("caixaMesa_") + QString::number(table.number));
    row->setProperty("themeRole", QStringLiteral("sheetEntry"));
    row->setMinimumHeight(56);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 4, 12, 4);
    const StatusLook look = lookOf(table.status);
    QLabel* circle = themedLabel(QString::number(table.number),
                                 {look.role, 14, QFont::Bold, TextWrap::words}, row);
    circle->setFixedSize(36, 36);
    circle->setAlignment(Qt::AlignCenter);
    // Half of the fixed 36 pixels, which turns the square label into a circle.
    circle->setStyleSheet(QStringLiteral("border-radius: 18px;"));
    line->addWidget(circle);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(themedLabel(QStringLiteral("Mesa ") + QString::number(table.number),
                                 {"bodyText", 14, QFont::Bold, TextWrap::words}, row));
    QLabel* status = themedLabel(look.label, {look.role, 11, QFont::Bold, TextWrap::words}, row);
    // The circle and the status share one role; this property lets the theme tell the two apart.
    status->setProperty("soft", true);
    texts->addWidget(status, 0, Qt::AlignLeft);
    line->addLayout(texts, 1);
    // Clicks on the labels have to reach the button beneath them. It runs after the labels are
    // created, because findChildren() sees just the existing ones.
    for (QLabel* label : row->findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QObject::connect(row, &QPushButton::clicked, sheet,
                     [sheet, position] { Navigation::closeView(sheet, position); });
    return row;
}

}  // namespace

CaixaMesaPickerSheet::CaixaMesaPickerSheet(QList<RestaurantTableModel> tables, QWidget* parent)
    : QWidget(parent), _tables(std::move(tables)) {
    setObjectName(QStringLiteral("caixaMesaPickerSheet"));
    setProperty("themeRole", QStringLiteral("bottomSheet"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    auto* handle = new QWidget(this);
    handle->setProperty("themeRole", QStringLiteral("dragHandle"));
    handle->setAttribute(Qt::WA_StyledBackground);
    handle->setFixedSize(40, 4);
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addWidget(themedLabel(QStringLiteral("Selecione a mesa"),
                                  {"bodyText", 17, QFont::Bold, TextWrap::words}, this));
    // Without tables the sheet consists of the heading and this text, and the constructor ends
    // before the scroll area is built.
    if (_tables.isEmpty()) {
        QLabel* none = themedLabel(QStringLiteral("Nenhuma mesa cadastrada."),
                                   {"hint", 14, QFont::Normal, TextWrap::words}, this);
        none->setObjectName(QStringLiteral("caixaMesaNenhuma"));
        column->addWidget(none);
        return;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* holder = new QWidget(scroll);
    auto* rows = new QVBoxLayout(holder);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    // The index passed here comes back as the sheet's answer, so the rows must follow the order of
    // _tables.
    for (int i = 0; i < _tables.size(); ++i) rows->addWidget(tableRow(_tables.at(i), i, this));
    rows->addStretch(1);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    // At most three quarters of the window's height.
    if (parent && parent->window()) setMaximumHeight(parent->window()->height() * 3 / 4);
}

CaixaMesaPickerSheet::~CaixaMesaPickerSheet() = default;

// Leaves out tables that are grouped with another one and keeps the order of the rest. Positions
// therefore count within this result: if the second of three tables is grouped, the third is at
// position 1.
QList<RestaurantTableModel> CaixaMesaPickerSheet::mesasOferecidas(
    const QList<RestaurantTableModel>& floor) {
    QList<RestaurantTableModel> offered;
    for (const RestaurantTableModel& table : floor)
        if (!table.groupedWithTableId) offered << table;
    return offered;
}

// Takes its dependencies by value so that they stay in the coroutine across the waits. Without a
// controller, or with an empty cart, it ends before showing anything.
QCoro::Task<> caixaVincularMesa(CaixaPdvDeps deps, QPointer<QWidget> screen) {
    CaixaController* caixa = deps.caixa.caixa;
    if (!caixa || caixa->carrinho().isEmpty()) co_return;
    // One list serves both the sheet and the lookup below. Asking for the tables again after the
    // wait could give another order, and the position would mean another table.
    const QList<RestaurantTableModel> tables = CaixaMesaPickerSheet::mesasOferecidas(
        deps.mesas ? deps.mesas() : QList<RestaurantTableModel>());
    // Every task is made before it is awaited: GCC 12 destroys a temporary argument of an awaited
    // call twice.
    QCoro::Task<QVariant> picking = Navigation::showView(
        ViewKind::bottomSheet, [tables] { return new CaixaMesaPickerSheet(tables); });
    const QVariant chosen = co_await std::move(picking);
    // toInt() gives 0 for an answer without a value, which would select the first table; the type
    // check makes closing the sheet without a choice end here.
    if (chosen.metaType() != QMetaType::fromType<int>() || !screen) co_return;
    const int position = chosen.toInt();
    if (position < 0 || position >= tables.size()) co_return;
    const RestaurantTableModel table = tables.at(position);
    QCoro::Task<bool> asking = CaixaConfirmDialog::ask(
        QStringLiteral("Vincular mesa"),
        CaixaPdvRules::perguntaVincularMesa(caixa->carrinho().size(), table.number),
        QStringLiteral("Levar à mesa"));
    const bool yes = co_await std::move(asking);
    // Order taking is needed from here on; without it the flow ends silently, even after a yes.
    if (!yes || !screen || !deps.orderTaking) co_return;
    // The cart is read again after the confirmation, so the lines are those it holds now and not
    // those counted for the question.
    QList<CaixaCartModel> lines = CaixaPdvRules::linhasParaMesa(
        caixa->carrinho(), deps.restaurant ? deps.restaurant->productList() : std::nullopt);
    QCoro::Task<bool> placing = deps.orderTaking->placeLinesOnTable(std::move(lines), table);
    const bool placed = co_await std::move(placing);
    // The cart leaves the counter only once the table holds it: a failed placement keeps it here.
    if (!placed) {
        showCustomSnackBar(QStringLiteral("Não foi possível levar os itens para a Mesa ") +
                           QString::number(table.number) +
                           QStringLiteral(". O carrinho continua no caixa."));
        co_return;
    }
    // Does not depend on the screen: the lines are on the table, and leaving them in the cart
    // would keep them in both places. Just the message below is skipped if the screen has closed.
    caixa->limparCarrinho();
    if (screen)
        showCustomSnackBar(QStringLiteral("Itens enviados para a Mesa ") +
                               QString::number(table.number) + QLatin1Char('.'),
                           false);
}
