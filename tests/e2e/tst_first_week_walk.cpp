#include <QtTest>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/my_app.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/navigator_host_widget.h"
#include "common/widgets/text_input_editor.h"
#include "e2e/e2e_helpers.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/helpers/caixa_fechamento_resumo.h"
#include "features/caixa/screens/caixa_routes.h"
#include "features/pos/helpers/product_pricing.h"
#include "features/pos/helpers/table_cart_placement.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/domain/models/saved_printer.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/controllers/table_payment_sheet_opener.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "support/double_program.h"
#include "support/print_listener.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace FirstWeekWalkTest {

namespace {

using E2e::visible;

// The sanitized build on two busy cores: the windows come to rest well within it, or never.
constexpr int restBudgetMs = 90'000;

// The printed jobs that carry a text (the status checks connect without sending one), as the
// printer's code page reads them.
QStringList printedTexts(const PrintListener& printer) {
    QStringList out;
    for (const QByteArray& job : printer.jobs())
        if (!job.isEmpty()) out.append(QString::fromLatin1(job));
    return out;
}

// The line of a receipt that starts with `label`, its blanks closed up; empty when none.
QString receiptLine(const QString& receipt, const QString& label) {
    for (const QString& line : receipt.split(QLatin1Char('\n')))
        if (line.trimmed().startsWith(label)) return line.simplified();
    return {};
}

// A picture of a printed receipt, to be looked at beside the screens: its lines on a paper roll.
bool saveReceiptPicture(const QString& receipt, const QString& name) {
    QStringList lines;
    for (const QString& line : receipt.split(QLatin1Char('\n'))) {
        // The logo's raster is bytes for the printer, not text.
        if (line.contains(QStringLiteral("ÿÿÿÿ"))) continue;
        QString plain;
        for (const QChar c : line)
            if (c.isPrint()) plain.append(c);
        lines.append(plain);
    }
    QFont font(QStringLiteral("monospace"), 11);
    font.setStyleHint(QFont::Monospace);
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(QString(50, QLatin1Char('M'))) + 40,
                 metrics.lineSpacing() * int(lines.size()) + 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(20, 20 + metrics.ascent() + i * metrics.lineSpacing(), lines.at(i));
    painter.end();
    const QString dir = Screenshot::dir();
    return QDir().mkpath(dir) && image.save(dir + QLatin1Char('/') + name + ".png");
}

}  // namespace

// A new restaurant's first day against the standalone double, with a network printer listening
// on this machine: a counter sale with a line discount is paid in cash, its receipt printed; a
// party's tables are grouped, paid in part and closed; the register is closed and its closing
// printed. The figures are the same cents on the screen and on paper, and the pictures of the
// payment page, the floor after the closing and the closing receipt are written for a person to
// look at.
class TestFirstWeekWalk : public QObject {
    Q_OBJECT

    QTemporaryDir _home;
    std::unique_ptr<DoubleProgram> _backend;
    PrintListener _printer;
    std::unique_ptr<MyApp> _window;

    MyApp& window() { return *_window; }
    bool rests() { return E2e::restsWithin(window(), restBudgetMs); }
    QWidget* topView() {
        auto* host = _window->findChild<NavigatorHostWidget*>();
        return host ? host->topView() : nullptr;
    }
    // The shown control of that name in the topmost view, the view itself included.
    template <class T>
    T* onTop(const QString& name) {
        QWidget* top = topView();
        if (!top) return nullptr;
        if (auto* self = qobject_cast<T*>(top); self && top->objectName() == name) return self;
        return visible<T>(*top, name);
    }
    // Waits for a printed text holding every mark; empty at the time-out.
    QString printedWith(const QStringList& marks) {
        QString found;
        E2e::holdsWithin(
            [&] {
                for (const QString& text : printedTexts(_printer))
                    if (std::all_of(marks.begin(), marks.end(),
                                    [&text](const QString& m) { return text.contains(m); }))
                        found = text;
                return !found.isEmpty();
            },
            restBudgetMs);
        return found;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_home.isValid());
        E2e::useHome(_home.path());
        QVERIFY(_printer.listen());
        _backend = std::make_unique<DoubleProgram>();
        _backend->setStartTime(QDateTime());
        QVERIFY2(_backend->start(), qPrintable(_backend->error()));
        qputenv("QUELLIX_BASE_URL", _backend->baseUrl().toUtf8());
        _window = E2e::startProgram(_home.path());
        QVERIFY(_window);
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));

        QVERIFY(E2e::signInAsOwner(window(), TestWaits::limitMs));
        QVERIFY(rests());
        // The restaurant's printer on the network, set up as the printer form saves it: the
        // default one, with every receipt on.
        const SavedPrinter printer{.id = QStringLiteral("balcao"),
                                   .name = QStringLiteral("Balcão"),
                                   .connectionType = PrinterConnectionType::wifi,
                                   .address = QStringLiteral("127.0.0.1"),
                                   .port = QString::number(_printer.port()),
                                   .paperSize = QStringLiteral("80mm"),
                                   .beepOnPrint = false,
                                   .isDefault = true};
        awaitTask(Get::find<PrinterController>().updatePrinter(printer));
        QCOMPARE(Get::find<PrinterController>().defaultPrinter()->address,
                 QStringLiteral("127.0.0.1"));
        QVERIFY(rests());
    }

    void cleanupTestCase() {
        if (_window) {
            const QString left = E2e::closeProgram(*_window, TestWaits::limitMs);
            QVERIFY2(left.isEmpty(), qPrintable(left));
        }
        _window.reset();
        _backend.reset();
    }

    // A coxinha at 10,5 % off and a juice, paid with R$ 100,00 in cash: the page shows the
    // discount, the total and the change in cents, and the receipt the printer receives says the
    // same.
    void aCounterSalePrintsItsReceipt() {
        CaixaController& caixa = Get::find<CaixaController>();
        awaitTask(caixa.verificarCaixaAtivo());
        if (!caixa.caixaAtivo()) QVERIFY(awaitTask(caixa.abrirCaixa(100)));
        caixa.limparCarrinho();
        caixa.adicionarAoCarrinho(QStringLiteral("Coxinha nº 4"), 4, 23.90);
        caixa.setDesconto(caixa.carrinho().last().id, 10.5);
        caixa.adicionarAoCarrinho(QStringLiteral("Suco de Laranja nº 8"), 8, 27.90);

        Navigation::toNamed(RouteHelper::caixa);
        QVERIFY(rests());
        QPushButton* pay = nullptr;
        QTRY_VERIFY((pay = onTop<QPushButton>(QStringLiteral("caixaPdvPagar"))));
        pay->click();
        QTRY_VERIFY(onTop<QWidget>(QStringLiteral("caixaPagamentoScreen")));
        QVERIFY(rests());
        onTop<QPushButton>(QStringLiteral("caixaPagamentoDinheiro"))->click();
        QLineEdit* cash = nullptr;
        QTRY_VERIFY((cash = onTop<QLineEdit>(QStringLiteral("caixaPagamentoValor_dinheiro"))));
        cash->selectAll();
        QTest::keyClick(cash, Qt::Key_Backspace);
        QTest::keyClicks(cash, QStringLiteral("10000"));
        QTRY_COMPARE(caixa.trocoAtual(), 50.71);
        QVERIFY(rests());
        QWidget* page = topView();
        const QString shown = [page] {
            QStringList texts;
            for (QLabel* label : page->findChildren<QLabel*>())
                if (label->isVisibleTo(page)) texts.append(label->text());
            return texts.join(QLatin1Char('|'));
        }();
        QVERIFY2(shown.contains(QStringLiteral("2,51")) || shown.contains(QStringLiteral("2.51")),
                 qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("50,71")) || shown.contains(QStringLiteral("50.71")),
                 qPrintable(shown));
        QVERIFY(Screenshot::save(window(), QStringLiteral("first_week_payment_page")));

        onTop<QPushButton>(QStringLiteral("caixaPagamentoRegistrar"))->click();
        const QString receipt = printedWith({QStringLiteral("TROCO")});
        QVERIFY2(!receipt.isEmpty(), qPrintable(printedTexts(_printer).join("\n----\n")));
        QCOMPARE(receiptLine(receipt, QStringLiteral("TOTAL")), QStringLiteral("TOTAL R$ 49,29"));
        QCOMPARE(receiptLine(receipt, QStringLiteral("Recebido")),
                 QStringLiteral("Recebido R$ 100,00"));
        QCOMPARE(receiptLine(receipt, QStringLiteral("TROCO")), QStringLiteral("TROCO R$ 50,71"));
        QVERIFY(saveReceiptPicture(receipt, QStringLiteral("first_week_sale_receipt")));
        QVERIFY(caixa.carrinho().isEmpty());
        QVERIFY(rests());
        while (Navigation::depth() > 1) Navigation::back();
        QVERIFY(rests());
    }

    // A party at tables 1 and 5: a pizza moves from table 1 to table 5, the tables are grouped,
    // R$ 20,00 is paid in cash and the rest closes the bill. The cash payment is listed as cash,
    // and once closed both tables are free and apart.
    void aGroupedTableIsPaidInPartsAndClosed() {
        RestaurantController& catalogue = Get::find<RestaurantController>();
        awaitTask(catalogue.loadAllProducts());
        QVERIFY(catalogue.productList());
        TableController& tables = Get::find<TableController>();
        awaitTask(tables.loadTablesForCurrentRestaurant());
        if (!tables.tablesEnabled()) awaitTask(tables.toggleTablesEnabled(true));
        if (tables.tables().size() < 40) awaitTask(tables.addTableRange(1, 40));
        QCOMPARE(tables.tables().size(), qsizetype(40));

        const auto sell = [&](qint64 tableId, qint64 productId) {
            ProductSelections chosen;
            chosen.product = *ProductPricing::findProductById(&*catalogue.productList(), productId);
            ProductPricing::addProductToPosCart(chosen);
            TableCartPlacement::PlacementOptions options;
            options.navigateToTables = false;
            return awaitTask(Get::find<TableCartPlacement>().recordCartOnTable(
                *tables.getTable(tableId), options));
        };
        QVERIFY(sell(1, 3));
        QVERIFY(sell(1, 8));
        QTRY_VERIFY(tables.getTable(1)->orderId);
        const auto pizza = tables.getTable(1)->currentOrder->items.first();
        QCOMPARE(awaitTask(tables.transferOrder(1, 5, QList<TableController::ItemPtr>{pizza})),
                 TransferOutcome::moved);
        awaitTask(tables.groupTables(1, {5}));
        QVERIFY(!pizza->transferredFromTable);

        auto* opener = Get::tryFind<TablePaymentSheetOpener>();
        QVERIFY(opener);
        const auto openSheet = [&] {
            runDetached(opener->showTablePaymentSheet(*tables.getTable(1)->orderId,
                                                      tables.getTable(1)->deepCopy(), {}),
                        QStringLiteral("pagamento da mesa"));
            QTRY_VERIFY(onTop<QWidget>(QStringLiteral("tablePaymentSheet")));
            QVERIFY(rests());
        };
        openSheet();
        QTest::mouseClick(onTop<QWidget>(QStringLiteral("tile_dinheiro")), Qt::LeftButton);
        QTRY_VERIFY(onTop<QLineEdit>(QStringLiteral("payEntryAmount")));
        QVERIFY(rests());
        QLineEdit* amount = onTop<QLineEdit>(QStringLiteral("payEntryAmount"));
        amount->selectAll();
        QTest::keyClick(amount, Qt::Key_Backspace);
        QTest::keyClicks(amount, QStringLiteral("2000"));
        QVERIFY(rests());
        QTRY_VERIFY(onTop<QPushButton>(QStringLiteral("savePartial")) &&
                    onTop<QPushButton>(QStringLiteral("savePartial"))->isEnabled());
        onTop<QPushButton>(QStringLiteral("savePartial"))->click();
        QTRY_VERIFY(!onTop<QWidget>(QStringLiteral("tablePaymentSheet")));
        QVERIFY(rests());

        openSheet();
        QTRY_VERIFY(onTop<QLabel>(QStringLiteral("partialLine")));
        QVERIFY(rests());
        const QString booked = onTop<QLabel>(QStringLiteral("partialLine"))->text();
        QVERIFY2(booked.contains(QStringLiteral("Dinheiro R$")), qPrintable(booked));
        QTest::mouseClick(onTop<QWidget>(QStringLiteral("tile_dinheiro")), Qt::LeftButton);
        // The sheet is built anew at every change: its controls are looked up each time.
        const auto finish = [this] { return onTop<QPushButton>(QStringLiteral("finalizeTable")); };
        QTRY_VERIFY(finish() && finish()->isEnabled());
        QVERIFY(rests());
        const QString charged = QString::number(tables.getTable(1)->currentOrder->total, 'f', 2)
                                    .replace(QLatin1Char('.'), QLatin1Char(','));
        QVERIFY(Screenshot::save(window(), QStringLiteral("first_week_table_payment")));
        finish()->click();
        QPushButton* confirm = nullptr;
        QTRY_VERIFY((confirm = onTop<QPushButton>(QStringLiteral("closeTableConfirm"))));
        confirm->click();
        QTRY_COMPARE(tables.getTable(1)->status, TableStatus::free);
        QCOMPARE(tables.getTable(5)->status, TableStatus::free);
        QVERIFY(!tables.getTable(1)->isGrouped() && !tables.getTable(5)->isGrouped());
        QCOMPARE(tables.freeTables(), 40);
        QCOMPARE(tables.groupedTablesCount(), 0);
        // The bill printed at the closing carries the total the sheet charged.
        const QString bill = printedWith({QStringLiteral("MESA 1"), QStringLiteral("TOTAL")});
        QVERIFY2(!bill.isEmpty(), qPrintable(printedTexts(_printer).join("\n----\n")));
        QCOMPARE(receiptLine(bill, QStringLiteral("TOTAL")), QStringLiteral("TOTAL R$ ") + charged);
        QVERIFY(saveReceiptPicture(bill, QStringLiteral("first_week_table_bill")));

        Navigation::toNamed(RouteHelper::tables);
        QVERIFY(rests());
        QVERIFY(Screenshot::save(window(), QStringLiteral("first_week_tables_after_closing")));
        // The floor's chips count 40 free tables and no group.
        QStringList chips;
        for (QPushButton* chip : topView()->findChildren<QPushButton*>())
            if (chip->isVisibleTo(topView()) && chip->text().startsWith(QStringLiteral("● ")))
                chips.append(chip->text());
        QVERIFY2(chips.contains(QStringLiteral("● Livre (40)")) &&
                     chips.contains(QStringLiteral("● Ocupada (0)")),
                 qPrintable(chips.join(", ")));
        for (const QString& chip : chips)
            QVERIFY2(!chip.contains(QStringLiteral("Agrupad")), qPrintable(chips.join(", ")));
        while (Navigation::depth() > 1) Navigation::back();
        QVERIFY(rests());
    }

    // The register closes and its closing receipt reaches the printer.
    void theClosingIsPrinted() {
        Navigation::toNamed(CaixaRoutes::fechamento);
        const auto confirm = [this] {
            return onTop<QPushButton>(QStringLiteral("caixaFechamentoConfirmar"));
        };
        QTRY_VERIFY(confirm());
        QVERIFY(rests());
        QVERIFY(Screenshot::save(window(), QStringLiteral("first_week_closing_screen")));
        // What the closing screen counts, from the session's movements.
        CaixaController& caixa = Get::find<CaixaController>();
        const CaixaFechamentoResumo resumo = CaixaFechamentoResumo::calcular(
            caixa.transacoes(), caixa.caixaAtivo() ? caixa.caixaAtivo()->fundoInicial : 0.0);
        QVERIFY(resumo.totalVendas >= 49.29);
        const QString vendas =
            QStringLiteral("R$ ") +
            QString::number(resumo.totalVendas, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        confirm()->click();
        QTRY_VERIFY(onTop<QPushButton>(QStringLiteral("caixaConfirmOk")));
        onTop<QPushButton>(QStringLiteral("caixaConfirmOk"))->click();
        const QString closing =
            printedWith({QStringLiteral("Total vendas"), QStringLiteral("Sangrias")});
        QVERIFY2(!closing.isEmpty(), qPrintable(printedTexts(_printer).join("\n----\n")));
        QCOMPARE(receiptLine(closing, QStringLiteral("Total vendas")),
                 QStringLiteral("Total vendas ") + vendas);
        QVERIFY(saveReceiptPicture(closing, QStringLiteral("first_week_closing_receipt")));
        QVERIFY(rests());
    }
};

}  // namespace FirstWeekWalkTest

QTEST_MAIN(FirstWeekWalkTest::TestFirstWeekWalk)
#include "tst_first_week_walk.moc"
