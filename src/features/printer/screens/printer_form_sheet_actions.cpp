#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/confirm_discard_changes.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/screens/printer_form_sheet.h"
#include "features/printer/widgets/device_picker_inputs.h"
#include "features/printer/widgets/printer_picker_field.h"
#include "features/printer/widgets/printer_question_dialog.h"
#include "features/printer/widgets/printer_text.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/clock.h"

namespace {

QString formPortOrDefault(const QString& typed) {
    const QString port = typed.trimmed();
    return port.isEmpty() ? QStringLiteral("9100") : port;
}

}  // namespace

void PrinterFormSheet::buildSwitches(QVBoxLayout* column) {
    QLabel* head = caption(
        QStringLiteral("Documentos impressos automaticamente por esta impressora"), "primaryText");
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    column->addWidget(head);
    struct Row {
        const char* group;
        const char* title;
        const char* description;
        bool* value;
        const char* name;
        bool tablesOnly;
    };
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
    QString lastGroup;
    for (const Row& row : rows) {
        // A hidden switch keeps its value: it is still saved with the others.
        if (row.tablesOnly && !_tablesInUse) continue;
        const QString group = QString::fromUtf8(row.group);
        if (group != lastGroup && !group.isEmpty()) {
            QLabel* groupCaption = caption(group);
            groupCaption->setObjectName(QStringLiteral("switchGroupCaption"));
            column->addWidget(groupCaption);
        }
        lastGroup = group;
        if (!row.value) {
            column->addWidget(copiesRow());
            continue;
        }
        column->addWidget(switchRow(QString::fromUtf8(row.title),
                                    QString::fromUtf8(row.description), row.value, row.name));
    }
}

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
        b->setFont(AppFonts::iconFont(24));
        b->setProperty("themeRole", QStringLiteral("textButton"));
        b->setCursor(Qt::PointingHandCursor);
    }
    connect(_minus, &QPushButton::clicked, this, [this] {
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

void PrinterFormSheet::refreshCopies() {
    _copies->setText(QString::number(_values.viasImpressao));
    _minus->setEnabled(_values.viasImpressao > 1);
    _plus->setEnabled(_values.viasImpressao < 5);
}

void PrinterFormSheet::refreshPicker() {
    if (!_pickerHolder || _type == PrinterConnectionType::wifi) return;
    PrinterPickerInputs inputs =
        devicePickerInputs(_type, _address->text(), _lists, _deps.printers, _listsLoading);
    QPointer<PrinterFormSheet> self(this);
    inputs.onRefresh = [self] {
        if (!self) return;
        if (self->_deps.printers)
            runDetached(self->_deps.printers->scanDevices(self->_type),
                        QStringLiteral("printer form scan"));
        self->fetchDeviceLists();
    };
    inputs.onChoice = [self](const PrinterPickerEntry& entry) {
        if (self) self->choose(entry);
    };
    QLayout* layout = _pickerHolder->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout->addWidget(new PrinterPickerField(std::move(inputs), _pickerHolder));
}

void PrinterFormSheet::fetchDeviceLists() {
    _listsLoading = true;
    refreshPicker();
    PrinterDeviceLists lists =
        _deps.readDeviceLists ? _deps.readDeviceLists() : PrinterDeviceLists{};
    _lists = std::move(lists);
    _listsLoading = false;
    refreshPicker();
}

void PrinterFormSheet::choose(const PrinterPickerEntry& entry) {
    markDirty();
    _address->setText(entry.value);
    if (_name->text().trimmed().isEmpty()) _name->setText(entry.label);
}

void PrinterFormSheet::refreshButtons() {
    QLayout* row = _buttons->layout();
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const bool testing = _deps.printers && _deps.printers->isTesting() && _testPrinterId &&
                         _deps.printers->testingPrinterId() == *_testPrinterId;
    auto* test = new QPushButton(_buttons);
    test->setObjectName(QStringLiteral("printerFormTest"));
    test->setProperty("themeRole", QStringLiteral("outlinedButton"));
    test->setMinimumHeight(44);
    auto* inner = new QHBoxLayout(test);
    inner->setContentsMargins(12, 0, 12, 0);
    inner->addStretch(1);
    if (testing) {
        auto* spin = new CircularProgressWidget(test);
        spin->setFixedSize(18, 18);
        inner->addWidget(spin);
    } else {
        auto* icon = new QLabel(MaterialIcons::print, test);
        icon->setFont(AppFonts::iconFont(18));
        icon->setProperty("themeRole", QStringLiteral("accentIcon"));
        inner->addWidget(icon);
    }
    auto* testText = new QLabel(printerText(testing ? "printing" : "test_print"), test);
    testText->setObjectName(QStringLiteral("printerFormTestText"));
    testText->setProperty("themeRole", QStringLiteral("primaryText"));
    inner->addWidget(testText);
    inner->addStretch(1);
    test->setEnabled(!testing);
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
        static_cast<QHBoxLayout*>(row)->addWidget(b, 1);
    }
}

QString PrinterFormSheet::testPrinterId() {
    if (!_testPrinterId) {
        _testPrinterId = _editing ? _editing->id
                                  : QStringLiteral("form_test_") +
                                        QString::number(Clock::now().toMSecsSinceEpoch() * 1000);
    }
    return *_testPrinterId;
}

SavedPrinter PrinterFormSheet::formValues() const {
    return recordFrom(_name->text().trimmed(), _address->text().trimmed(),
                      formPortOrDefault(_port->text()));
}

SavedPrinter PrinterFormSheet::recordFrom(const QString& name, const QString& address,
                                          const QString& port) const {
    SavedPrinter record = _values;
    record.name = name;
    record.connectionType = _type;
    record.address = address;
    record.port = port;
    record.enabled = true;
    return record;
}

QCoro::Task<> PrinterFormSheet::testCurrent() {
    const QString address = _address->text().trimmed();
    if (address.isEmpty()) {
        showAppSnackbar(printerText("error"), printerText("printer_address_required"));
        co_return;
    }
    const QString name = _name->text().trimmed();
    SavedPrinter record{.id = testPrinterId(),
                        .name = name.isEmpty() ? QStringLiteral("Teste") : name,
                        .connectionType = _type,
                        .address = address,
                        .port = formPortOrDefault(_port->text()),
                        .paperSize = _values.paperSize,
                        .beepOnPrint = _values.beepOnPrint};
    if (!_deps.printers) co_return;
    PrinterController* printers = _deps.printers;
    QCoro::Task<> test = printers->testPrint(std::move(record));
    co_await std::move(test);
}
