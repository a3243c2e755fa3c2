/*
 * Fills the sheet with its automatic print switches, the copies counter and the two action
 * buttons, and carries out the test print. buildSwitches turns a table of rows into switches bound
 * to fields of _values, with one special row for the counter. recordFrom later lays the device
 * section's values over _values to form a complete record. The test takes a shorter path:
 * testCurrent gets its record from the device section and passes it to the controller, whose
 * changed signal leads back to refreshButtons.
 */
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "features/printer/controllers/printer_controller.h"
#include "features/printer/screens/printer_device_section.h"
#include "features/printer/screens/printer_form_sheet.h"
#include "features/printer/widgets/printer_text.h"
#include "features/printer/widgets/test_print_face.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

void PrinterFormSheet::buildSwitches(QVBoxLayout* column) {
    QLabel* head = caption(
        QStringLiteral("Documentos impressos automaticamente por esta impressora"), "primaryText");
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    column->addWidget(head);
    // One line of the switch table. A null value pointer marks the place of the copies counter,
    // and such a row has no title, description or name either.
    struct Row {
        const char* group;
        const char* title;
        const char* description;
        bool* value;
        const char* name;
        bool tablesOnly;
    };
    // The table stores addresses of fields inside this member, not of a local copy, because the
    // toggles go on writing through them after this method has returned.
    SavedPrinter& v = _values;
    const Row rows[] = {
        {"Caixa", "Comprovante de pagamento",
         "Imprime assim que uma venda do Caixa/PDV é confirmada.", &v.autoPrintComprovanteCaixa,
         "autoPrintComprovanteCaixa", false},
        {"Caixa", "Fechamento de caixa", "Imprime o resumo do turno ao fechar o caixa.",
         &v.autoPrintFechamento, "autoPrintFechamento", false},
        {"Caixa", "Abertura de caixa", "Imprime o fundo inicial ao abrir o caixa.",
         &v.autoPrintAbertura, "autoPrintAbertura", false},
        {"Caixa", "Movimento de caixa", "Imprime o comprovante ao registrar sangria ou suprimento.",
         &v.autoPrintMovimento, "autoPrintMovimento", false},
        {"Mesa", "Conferência da conta",
         "Imprime ao clicar em \"Receber conta\", antes do pagamento ser confirmado.",
         &v.autoPrintConferencia, "autoPrintConferencia", true},
        {"Mesa", "Comprovante de pagamento", "Imprime assim que o pagamento da mesa é confirmado.",
         &v.autoPrintComprovanteMesa, "autoPrintComprovanteMesa", true},
        {"Delivery", "Comprovante de pagamento",
         "Imprime assim que o pagamento do delivery é confirmado.", &v.autoPrintComprovanteDelivery,
         "autoPrintComprovanteDelivery", false},
        {"Retirada", "Comprovante de pagamento",
         "Imprime assim que o pagamento da retirada é confirmado.", &v.autoPrintComprovanteRetirada,
         "autoPrintComprovanteRetirada", false},
        {"Geral", "Documento fiscal / NFC-e",
         "Imprime a nota fiscal assim que a venda é finalizada.", &v.autoPrintFiscal,
         "autoPrintFiscal", false},
        {"Geral", "Mostrar \"última venda\" no Caixa",
         "Mostra \"Compartilhar/Imprimir última venda\" por um tempo após cada venda — útil pra "
         "imprimir na mão quando o automático estiver desligado.",
         &v.mostrarUltimaVenda, "mostrarUltimaVenda", false},
        {"Geral", nullptr, nullptr, nullptr, nullptr, false},
        {"Cancelamento", "Caixa", "Avisos de venda cancelada do Caixa/PDV.",
         &v.receiveCancelamentoCaixa, "receiveCancelamentoCaixa", false},
        {"Cancelamento", "Mesa", "Avisos de item/pedido de mesa cancelado.",
         &v.receiveCancelamentoMesa, "receiveCancelamentoMesa", true},
        {"Cancelamento", "Delivery", "Avisos de pedido de delivery cancelado.",
         &v.receiveCancelamentoDelivery, "receiveCancelamentoDelivery", false},
        {"Cancelamento", "Retirada", "Avisos de pedido de retirada cancelado.",
         &v.receiveCancelamentoRetirada, "receiveCancelamentoRetirada", false},
        {"", "Beep ao imprimir",
         "Toca um som curto a cada impressão enviada com sucesso nesta impressora.", &v.beepOnPrint,
         "beepOnPrint", false},
    };
    // Holds the group of the last row shown, so a caption appears only when the group changes. The
    // three "Geral" rows, the counter among them, therefore share one caption, and rows of the
    // same group have to stand together in the table.
    QString lastGroup;
    for (const Row& row : rows) {
        // A hidden switch keeps its value: it is still saved with the others.
        if (row.tablesOnly && !_tablesInUse) continue;
        // The texts contain accented letters in UTF-8, so they are decoded as such. A skipped row
        // does not get this far: with no tables in use, "Caixa" is followed directly by "Delivery"
        // and no empty "Mesa" caption is left behind.
        const QString group = QString::fromUtf8(row.group);
        if (group != lastGroup && !group.isEmpty()) {
            QLabel* groupCaption = caption(group);
            groupCaption->setObjectName(QStringLiteral("switchGroupCaption"));
            column->addWidget(groupCaption);
        }
        lastGroup = group;
        // Must be checked before switchRow, which reads through the value pointer.
        if (!row.value) {
            column->addWidget(copiesRow());
            continue;
        }
        column->addWidget(switchRow(QString::fromUtf8(row.title),
                                    QString::fromUtf8(row.description), row.value, row.name));
    }
}

// Builds the counter and sets _copies, _minus and _plus, which refreshCopies uses without a null
// check. That is why the refresh comes at the end, once all three exist.
QWidget* PrinterFormSheet::copiesRow() {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("copiesRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    auto* texts = new QVBoxLayout;
    QLabel* head = caption(QStringLiteral("Quantidade de vias"), "bodyText");
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    texts->addWidget(head);
    texts->addWidget(caption(QStringLiteral("Quantas cópias imprimir de cada comprovante nesta "
                                            "impressora (não afeta a comanda da cozinha)."),
                             "hint"));
    layout->addLayout(texts, 1);
    _minus = new QPushButton(MaterialIcons::removeCircleOutline, row);
    _plus = new QPushButton(MaterialIcons::addCircleOutline, row);
    _minus->setObjectName(QStringLiteral("copiesMinus"));
    _plus->setObjectName(QStringLiteral("copiesPlus"));
    _copies = new QLabel(row);
    _copies->setObjectName(QStringLiteral("copiesValue"));
    _copies->setProperty("themeRole", QStringLiteral("bodyText"));
    _copies->setAlignment(Qt::AlignCenter);
    _copies->setMinimumWidth(28);
    for (QPushButton* b : {_minus, _plus}) {
        // The button texts are glyphs of the icon font and would not show as icons in an ordinary
        // text font.
        b->setFont(AppFonts::iconFont(24));
        b->setProperty("themeRole", QStringLiteral("textButton"));
        b->setCursor(Qt::PointingHandCursor);
    }
    connect(_minus, &QPushButton::clicked, this, [this] {
        // The lower limit is checked here as well as by disabling the button. Returning before
        // markDirty means a refused click does not count as a change.
        if (_values.viasImpressao <= 1) return;
        markDirty();
        --_values.viasImpressao;
        refreshCopies();
    });
    connect(_plus, &QPushButton::clicked, this, [this] {
        if (_values.viasImpressao >= 5) return;
        markDirty();
        ++_values.viasImpressao;
        refreshCopies();
    });
    layout->addWidget(_minus);
    layout->addWidget(_copies);
    layout->addWidget(_plus);
    refreshCopies();
    return row;
}

// Keeps the buttons in line with the range of 1 to 5: at 1 only plus works, at 5 only minus. A
// stored value outside the range is shown unchanged and can only be moved towards it, so 7 can go
// down to 6 but not up.
void PrinterFormSheet::refreshCopies() {
    _copies->setText(QString::number(_values.viasImpressao));
    _minus->setEnabled(_values.viasImpressao > 1);
    _plus->setEnabled(_values.viasImpressao < 5);
}

// Rebuilds both buttons from scratch, at construction and after each change in the controller.
// Pointers to the buttons should not be kept elsewhere, since the next call deletes them.
void PrinterFormSheet::refreshButtons() {
    QLayout* row = _buttons->layout();
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // True only for a test with this form's own id, so a test of another printer leaves the button
    // enabled.
    const bool testing = _device->testing();
    auto* test = new QPushButton(_buttons);
    test->setObjectName(QStringLiteral("printerFormTest"));
    test->setProperty("themeRole", QStringLiteral("outlinedButton"));
    test->setMinimumHeight(44);
    auto* inner = new QHBoxLayout(test);
    inner->setContentsMargins(12, 0, 12, 0);
    showTestPrintFace(test, testing, printerText(testing ? "printing" : "test_print"),
                      "printerFormTestText", 18);
    // Keeps a second test from being started here while the first is running. The controller's
    // next change signal brings the button up to date.
    test->setEnabled(!testing);
    // A clicked handler cannot await a coroutine, so the task is handed to runDetached together
    // with a name.
    connect(test, &QPushButton::clicked, this,
            [this] { runDetached(testCurrent(), QStringLiteral("printer form test")); });
    auto* saveButton = new QPushButton(printerText(_editing ? "save" : "add_printer"), _buttons);
    saveButton->setObjectName(QStringLiteral("printerFormSave"));
    saveButton->setProperty("themeRole", QStringLiteral("primaryButton"));
    saveButton->setMinimumHeight(44);
    connect(saveButton, &QPushButton::clicked, this,
            [this] { runDetached(save(), QStringLiteral("printer form save")); });
    for (QPushButton* b : {test, saveButton}) {
        b->setCursor(Qt::PointingHandCursor);
        // The base QLayout has no addWidget with a stretch. The cast relies on the constructor
        // giving _buttons a QHBoxLayout and must change if that layout does. Equal stretches let
        // the two buttons share the width.
        static_cast<QHBoxLayout*>(row)->addWidget(b, 1);
    }
}

// Reads the fields as they stand without checking them, so the name or address may be empty.
SavedPrinter PrinterFormSheet::formValues() const {
    return recordFrom(_device->name(), _device->address(), _device->port());
}

// Copies the switches, the default flag and the number of copies from _values first, then
// overwrites what the device section owns. Whatever the stored record said, the result is enabled.
SavedPrinter PrinterFormSheet::recordFrom(const QString& name, const QString& address,
                                          const QString& port) const {
    SavedPrinter record = _values;
    record.name = name;
    record.connectionType = _device->connectionType();
    record.paperSize = _device->paperSize();
    record.address = address;
    record.port = port;
    record.enabled = true;
    return record;
}

// Tests what is on the form now, saved or not. An address is required for each connection type,
// and since it comes trimmed, one made only of spaces is refused too. The check comes first, so a
// refused test creates no test id.
QCoro::Task<> PrinterFormSheet::testCurrent() {
    if (_device->address().isEmpty()) {
        showAppSnackbar(printerText("error"), printerText("printer_address_required"));
        co_return;
    }
    // Of the switches only the beep is passed on, with its current position; the rest do not
    // affect the test record.
    SavedPrinter record = _device->testPrinter(_values.beepOnPrint);
    if (!_deps.printers) co_return;
    PrinterController* printers = _deps.printers;
    QCoro::Task<> test = printers->testPrint(std::move(record));
    // No member is used after this await. Code added below it would have to allow for the sheet
    // having been closed while the test was printing.
    co_await std::move(test);
}
