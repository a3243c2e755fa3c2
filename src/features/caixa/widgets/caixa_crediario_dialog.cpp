/*
 * Lets the cashier search the credit customers and pick one, which becomes the result of pick().
 * pick() starts a load if there is no customer list yet, shows the dialog and waits for its
 * answer. Inside, rebuild() is the single place that fills the list: it runs once at construction,
 * again when the search text changes and again through the watch on the credit accounts, reading
 * the customers and the search text anew each time. The dialog keeps a reference to the credit
 * accounts, which must outlive it.
 */
#include "features/caixa/widgets/caixa_crediario_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/dialog_frame.h"
#include "common/widgets/glyph_icon.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/caixa/helpers/caixa_pagamento_rules.h"
#include "features/caixa/widgets/caixa_snackbar.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/material_icons.h"

CaixaCrediarioDialog::CaixaCrediarioDialog(CreditAccounts& credit, QWidget* parent)
    : QWidget(parent), _credit(credit) {
    QVBoxLayout* column = DialogFrame::setUp(this, "caixaCrediarioDialog");
    setMaximumSize(480, 540);
    setMinimumWidth(420);
    auto* title = new QHBoxLayout;
    QLabel* wallet = glyphLabel(MaterialIcons::wallet, "caixaRedText", 24, this);
    title->addWidget(wallet);
    title->addWidget(themedLabel(QStringLiteral("Selecionar cliente do crediário"),
                                 {"bodyText", 17, QFont::Bold, TextWrap::words}, this),
                     1);
    column->addLayout(title);
    _search = new QLineEdit(this);
    _search->setObjectName(QStringLiteral("caixaCrediarioBusca"));
    _search->setProperty("themeRole", QStringLiteral("fiscalField"));
    _search->setPlaceholderText(QStringLiteral("Buscar por nome ou telefone..."));
    _search->setMinimumHeight(40);
    _search->addAction(
        glyphIcon(MaterialIcons::search, palette().color(QPalette::PlaceholderText), 20, 2),
        QLineEdit::LeadingPosition);
    connect(_search, &QLineEdit::textChanged, this, [this] { rebuild(); });
    column->addWidget(_search);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("caixaCrediarioLista"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(300);
    auto* holder = new QWidget(scroll);
    // The layout belongs to the scroll area's inner widget, and rebuild() finds that widget again
    // through parentWidget() to use it as parent for the rows.
    _rows = new QVBoxLayout(holder);
    _rows->setContentsMargins(0, 0, 0, 0);
    _rows->setSpacing(0);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("caixaCrediarioCancelar"));
    cancelar->setProperty("themeRole", QStringLiteral("textButton"));
    connect(cancelar, &QPushButton::clicked, this, [this] { Navigation::closeView(this); });
    buttons->addWidget(cancelar);
    column->addLayout(buttons);
    // pick() does not wait for the load it starts, so the customers may arrive while the dialog is
    // open; the watch lets the list follow them. The direct rebuild() below draws the first state,
    // and has to come after _search and _rows are created because it reads both.
    _credit.watch(this, [this] { rebuild(); });
    rebuild();
    _search->setFocus();
}

CaixaCrediarioDialog::~CaixaCrediarioDialog() = default;

// Empties the list and fills it with one of three contents: the loading text, the text for no
// match, or a row for each matching customer. Each of them ends with a stretch, which keeps the
// content at the top of the scroll area.
void CaixaCrediarioDialog::rebuild() {
    QWidget* holder = _rows->parentWidget();
    clearLayout(_rows);
    const std::optional<QList<CreditAccountCustomer>> all = _credit.customers();
    // The loading text is for a list with nothing to show yet. If five customers are already there
    // and a reload is running, those five stay on screen.
    if (_credit.isLoading() && (!all || all->isEmpty())) {
        QLabel* loading = themedLabel(QStringLiteral("Carregando…"),
                                      {"hint", 14, QFont::Normal, TextWrap::words}, holder);
        loading->setObjectName(QStringLiteral("caixaCrediarioCarregando"));
        loading->setAlignment(Qt::AlignCenter);
        _rows->addWidget(loading);
        _rows->addStretch(1);
        return;
    }
    // A customer list that is absent while no load is running is treated as an empty one, so it
    // ends in the text for no match.
    const QList<CreditAccountCustomer> shown = CaixaPagamentoRules::filtrarClientes(
        all.value_or(QList<CreditAccountCustomer>()), _search->text());
    if (shown.isEmpty()) {
        QLabel* none = themedLabel(
            QStringLiteral("Nenhum cliente encontrado.\nCadastre na aba Crediário > Clientes."),
            {"hint", 14, QFont::Normal, TextWrap::words}, holder);
        none->setObjectName(QStringLiteral("caixaCrediarioNenhum"));
        none->setAlignment(Qt::AlignCenter);
        _rows->addWidget(none);
        _rows->addStretch(1);
        return;
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const CreditAccountCustomer& cliente = shown.at(i);
        auto* row = new QPushButton(holder);
        // A customer without an id is named with -1, so two of them would share the object name
        // "caixaCrediarioCliente_-1".
        row->setObjectName(QStringLiteral("caixaCrediarioCliente_") +
                           QString::number(cliente.id.value_or(-1)));
        row->setProperty("themeRole", QStringLiteral("sheetEntry"));
        row->setMinimumHeight(54);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(8, 4, 8, 4);
        line->addWidget(glyphLabel(MaterialIcons::person, "hint", 22, row));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(
            themedLabel(cliente.nome, {"bodyText", 14, QFont::DemiBold, TextWrap::words}, row));
        const QString detail = CaixaPagamentoRules::detalheCliente(cliente);
        if (!detail.isEmpty())
            texts->addWidget(
                themedLabel(detail, {"hint", 12, QFont::Normal, TextWrap::words}, row));
        line->addLayout(texts, 1);
        // The labels lie on top of the button and could take the mouse events meant for it;
        // letting them through makes the whole row clickable. This has to follow the creation of
        // the labels, since findChildren() returns just those that exist by now.
        for (QLabel* label : row->findChildren<QLabel*>())
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The customer is captured by copy because the filtered list is a local that is gone when
        // the click comes. The dialog closes with that customer as its answer.
        connect(row, &QPushButton::clicked, this,
                [this, cliente] { Navigation::closeView(this, QVariant::fromValue(cliente)); });
        _rows->addWidget(row);
        // Dividers go between rows and not after the last: three customers get two dividers.
        if (i + 1 < shown.size()) _rows->addWidget(horizontalDivider(holder));
    }
    _rows->addStretch(1);
}

QCoro::Task<std::optional<CreditAccountCustomer>> CaixaCrediarioDialog::pick(
    CreditAccounts* credit) {
    if (!credit) {
        showCaixaSnackbar(QStringLiteral("Erro"), QStringLiteral("Módulo Crediário indisponível."));
        co_return std::nullopt;
    }
    // A load starts just when there is no list at all; a loaded list that is empty does not start
    // another. It runs detached, so the dialog opens without waiting for it.
    if (!credit->customers())
        runDetached(credit->loadCustomers(true), QStringLiteral("crediário customers"));
    // Made before it is awaited: GCC 12 destroys a temporary argument of an awaited call twice.
    QCoro::Task<QVariant> asking = Navigation::showView(
        ViewKind::dialog, [credit] { return new CaixaCrediarioDialog(*credit); });
    const QVariant answer = co_await std::move(asking);
    // A dialog closed without a customer gives an answer that cannot be converted, and the caller
    // gets nullopt.
    if (!answer.canConvert<CreditAccountCustomer>()) co_return std::nullopt;
    co_return answer.value<CreditAccountCustomer>();
}
