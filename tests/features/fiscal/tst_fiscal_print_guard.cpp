/*
 * Checks when FiscalPrintGuard lets order or table lines print and which error message it raises
 * when a product lacks its NCM. Each case builds a fresh GuardFixture, whose settings and
 * catalogue the guard reads through callbacks, calls the guard, then compares the returned bool
 * and the recorded error snackbars. A data row lists the product names expected to be missing; an
 * empty list means printing is allowed and nothing is shown.
 */
#include <QtTest>

#include "features/fiscal/helpers/fiscal_print_guard.h"
#include "features/fiscal/models/fiscal_settings_model.h"
#include "support/recording_snackbar_sink.h"

// QTest::addColumn and QFETCH carry values through the meta-type system, so these list types must
// be declared before a data table can hold them.
Q_DECLARE_METATYPE(QList<OrderDetailsModel>)
Q_DECLARE_METATYPE(QList<TableOrderItem>)

namespace FiscalPrintGuardTest {

namespace {

// An absent ncm, an empty string and a string of blanks are three distinct inputs here, and the
// catalogue below uses all three.
Product product(qint64 id, const QString& name, std::optional<QString> ncm) {
    Product p;
    p.id = id;
    p.name = name;
    p.ncm = std::move(ncm);
    return p;
}

// With details left at nullopt the guard has only foodId to go by and looks the product up in the
// catalogue; a filled one is the snapshot stored with the order.
OrderDetailsModel orderLine(std::optional<qint64> foodId, std::optional<Product> details) {
    OrderDetailsModel line;
    line.foodId = foodId;
    line.foodDetails = std::move(details);
    return line;
}

TableOrderItem tableLine(qint64 productId, const QString& name) {
    TableOrderItem line;
    line.productId = productId;
    line.productName = name;
    return line;
}

// The guard over settings and a catalogue the case controls.
struct GuardFixture {
    // Both callbacks capture this and read the members at call time, so a case can flip
    // hasController, settings or catalogue after construction and the next guard call sees it. For
    // the same reason the fixture has to stay where it was built: a moved one would leave the
    // callbacks pointing at the old object.
    GuardFixture() {
        settings.enabled = true;
        FiscalPrintGuardDeps deps;
        deps.settings = [this]() -> const FiscalSettingsModel* {
            return hasController ? &settings : nullptr;
        };
        deps.products = [this]() -> const QList<Product>* {
            return catalogue ? &*catalogue : nullptr;
        };
        guard = std::make_unique<FiscalPrintGuard>(std::move(deps));
    }
    // Keeps error snackbars only, in the order they were raised, so a repeated message appears as
    // often as it was shown.
    QStringList messages() const {
        QStringList out;
        for (const auto& c : snackbars.custom) {
            if (c.isError) out.append(c.message);
        }
        return out;
    }

    RecordingSnackbarSink snackbars;
    FiscalSettingsModel settings;
    bool hasController = true;
    // Id 1 is the one product with a usable NCM. Ids 2 and 4 share a name, which lets a case tell
    // removing duplicates by name from removing them by id.
    std::optional<QList<Product>> catalogue =
        QList<Product>{product(1, QStringLiteral("X-Burguer"), QStringLiteral("2106.90.90")),
                       product(2, QStringLiteral("Refrigerante"), std::nullopt),
                       product(3, QStringLiteral("Suco"), QStringLiteral("   ")),
                       product(4, QStringLiteral("Refrigerante"), QString())};
    std::unique_ptr<FiscalPrintGuard> guard;
};

}  // namespace

class TestFiscalPrintGuard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void orderLines_data() {
        QTest::addColumn<QList<OrderDetailsModel>>("lines");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("every product with NCM")
            << QList<OrderDetailsModel>{orderLine(1, std::nullopt)} << QStringList{};
        QTest::newRow("no lines") << QList<OrderDetailsModel>{} << QStringList{};
        QTest::newRow("catalogue product without NCM")
            << QList<OrderDetailsModel>{orderLine(1, std::nullopt), orderLine(2, std::nullopt)}
            << QStringList{"Refrigerante"};
        QTest::newRow("NCM of blanks")
            << QList<OrderDetailsModel>{orderLine(3, std::nullopt)} << QStringList{"Suco"};
        // Ids 2 and 4 are different products but give one "Refrigerante"; "Suco" follows, so names
        // keep the order of the lines.
        QTest::newRow("same name twice, listed once")
            << QList<OrderDetailsModel>{orderLine(2, std::nullopt), orderLine(4, std::nullopt),
                                        orderLine(3, std::nullopt)}
            << QStringList{"Refrigerante", "Suco"};
        QTest::newRow("unknown product named by its id")
            << QList<OrderDetailsModel>{orderLine(99, std::nullopt)} << QStringList{"produto #99"};
        // The order's own snapshot wins over the catalogue's product of the same id.
        QTest::newRow("snapshot without NCM")
            << QList<OrderDetailsModel>{orderLine(1, product(1, "X-Burguer (pedido)", {}))}
            << QStringList{"X-Burguer (pedido)"};
        QTest::newRow("snapshot with NCM over catalogue without")
            << QList<OrderDetailsModel>{orderLine(2, product(2, "Refri", "2202.10.00"))}
            << QStringList{};
        Product unnamed = product(5, QString(), {});
        // product() always stores a name, if only a null one; reset() removes it, which makes the
        // message fall back to the id, "produto #5".
        unnamed.name.reset();
        QTest::newRow("snapshot without name")
            << QList<OrderDetailsModel>{orderLine(5, unnamed)} << QStringList{"produto #5"};
    }
    void orderLines() {
        QFETCH(QList<OrderDetailsModel>, lines);
        QFETCH(QStringList, missing);
        GuardFixture f;
        QCOMPARE(f.guard->canPrintOrderDetails(lines), missing.isEmpty());
        // The expected text is built with the guard's own missingNcmMessage, so this checks the
        // names and the single message; the wording is pinned in theMessageNamesTheProducts.
        QCOMPARE(f.messages(), missing.isEmpty()
                                   ? QStringList{}
                                   : QStringList{FiscalPrintGuard::missingNcmMessage(missing)});
    }

    void tableLines_data() {
        QTest::addColumn<bool>("catalogueLoaded");
        QTest::addColumn<QList<TableOrderItem>>("lines");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("all with NCM")
            << true << QList<TableOrderItem>{tableLine(1, "Lanche")} << QStringList{};
        QTest::newRow("line name, not the catalogue's")
            << true << QList<TableOrderItem>{tableLine(2, "Coca 2L")} << QStringList{"Coca 2L"};
        QTest::newRow("product gone from the catalogue")
            << true << QList<TableOrderItem>{tableLine(77, "Antigo")} << QStringList{"Antigo"};
        // Product 1 has an NCM, but with no catalogue to confirm it the line counts as missing.
        // Two equal lines still give one name.
        QTest::newRow("catalogue not loaded")
            << false << QList<TableOrderItem>{tableLine(1, "Lanche"), tableLine(1, "Lanche")}
            << QStringList{"Lanche"};
    }
    void tableLines() {
        QFETCH(bool, catalogueLoaded);
        QFETCH(QList<TableOrderItem>, lines);
        QFETCH(QStringList, missing);
        GuardFixture f;
        // An empty optional makes the products callback return nullptr, which differs from a
        // catalogue that is loaded but lacks the product.
        if (!catalogueLoaded) f.catalogue.reset();
        QCOMPARE(f.guard->canPrintTableOrderItems(lines), missing.isEmpty());
        // The same lines go through the overload for shared pointers, which must give the same
        // verdict as the one for values.
        QList<std::shared_ptr<TableOrderItem>> shared;
        for (const TableOrderItem& line : lines)
            shared.append(std::make_shared<TableOrderItem>(line));
        QCOMPARE(f.guard->canPrintTableOrderItems(shared), missing.isEmpty());
        // The guard was called twice on one fixture, so a refusal leaves the same message twice.
        const QStringList expected =
            missing.isEmpty() ? QStringList{}
                              : QStringList(2, FiscalPrintGuard::missingNcmMessage(missing));
        QCOMPARE(f.messages(), expected);
    }

    void emissionOffOrNoControllerAlwaysPrints() {
        GuardFixture f;
        // Product 2 has no NCM and 99 is unknown, so these lines would be refused if the guard
        // were active.
        const QList<OrderDetailsModel> lines{orderLine(2, std::nullopt), orderLine(99, {})};
        f.settings.enabled = false;
        // The test environment does not relax the guard, and switching it off does not either.
        f.settings.ambienteHomologacao = true;
        QVERIFY(f.guard->canPrintOrderDetails(lines));
        f.settings.enabled = true;
        f.hasController = false;
        QVERIFY(f.guard->canPrintOrderDetails(lines));
        QVERIFY(f.guard->canPrintTableOrderItems(QList<TableOrderItem>{tableLine(2, "x")}));
        QVERIFY(f.snackbars.custom.isEmpty());
        // With the controller back and emission enabled the same lines are refused, which proves
        // that the passes above came from the switches and not from the lines.
        f.hasController = true;
        QVERIFY(!f.guard->canPrintOrderDetails(lines));
    }

    void theMessageNamesTheProducts() {
        QCOMPARE(
            FiscalPrintGuard::missingNcmMessage({QStringLiteral("Suco"), QStringLiteral("Pão")}),
            QStringLiteral("Emissão fiscal está habilitada, mas falta o NCM de: Suco, Pão. "
                           "Cadastre o NCM em Adicionar/Atualizar Produto antes de imprimir."));
    }
};

}  // namespace FiscalPrintGuardTest

QTEST_GUILESS_MAIN(FiscalPrintGuardTest::TestFiscalPrintGuard)
#include "tst_fiscal_print_guard.moc"
