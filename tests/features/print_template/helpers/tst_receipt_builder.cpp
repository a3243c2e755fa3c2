/*
 * Checks the building blocks of printed receipts, from single lines up to the frame that joins
 * them. Small helpers for padding, centring, prices, dates and names are tested with literal
 * results. The frame tests then show how sections are chosen, how wide each one may be and where
 * size commands go. Line lengths are counted in characters, and a double-size section gets half of
 * the columns. Dates depend on a time zone fixed before the first test runs.
 */
#include <QtTest>

#include "features/order/domain/models/order_model.h"
#include "features/print_template/helpers/receipt_builder.h"
#include "features/print_template/receipt_test_support.h"
#include "util/json.h"

namespace ReceiptBuilderTest {

namespace {

QString spaces(int n) {
    return QString(n, QLatin1Char(' '));
}

}  // namespace

class TestReceiptBuilder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this once before the other tests. The expected dates below are three hours
    // behind UTC, so they would vary with the machine's own zone if it were not pinned.
    void initTestCase() { ReceiptTestSupport::pinTimeZone(); }

    // The gap is the width minus both texts, but at least one space. For "TOTAL" and "R$ 9,90" at
    // 32 it is 32 - 5 - 7 = 20. Text that does not fit makes the line longer and is not cut, so an
    // amount keeps its digits.
    void leftAndRight_data() {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("line");
        QTest::newRow("fills the width") << "TOTAL"
                                         << "R$ 9,90" << 32 << "TOTAL" + spaces(20) + "R$ 9,90";
        // 5 + 27 = 32: no room left, one space all the same, 33 long.
        QTest::newRow("exactly full")
            << "TOTAL"
            << "R$ 123456789012345678901,00" << 32 << "TOTAL R$ 123456789012345678901,00";
        QTest::newRow("over the width, nothing cut")
            << "Descricao:" << QString(30, 'x') << 32 << "Descricao: " + QString(30, 'x');
    }
    void leftAndRight() {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(int, width);
        QFETCH(QString, line);
        QCOMPARE(ReceiptBuilder::_lr(left, right, width), line);
    }

    // The left margin is half of the free room, rounded down, and the right side is not padded.
    // "OBRIGADO!" at 32 leaves 23 columns, so 11 spaces. Unlike the left-and-right lines, a
    // centred text that is too long is cut at the width.
    void centring_data() {
        QTest::addColumn<bool>("big");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("line");
        const QString forty = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd");
        QTest::newRow("too long is cut") << false << forty << 32 << forty.left(32);
        QTest::newRow("odd room rounds down")
            << false << "OBRIGADO!" << 32 << spaces(11) + "OBRIGADO!";
        QTest::newRow("nothing on the right") << false << "ab" << 5 << " ab";
        // Zero characters leave 32 free columns, so the result is 16 spaces and not an empty line.
        QTest::newRow("empty is half the width") << false << "" << 32 << spaces(16);
        // Spacing out nine letters gives 9 + 8 = 17 characters, and (32 - 17) / 2 = 7.
        QTest::newRow("spaced word")
            << true << "CANCELADO" << 32 << spaces(7) + "C A N C E L A D O";
        // Seventeen characters become 33 when spaced, one too many for 32. The last letter is lost
        // and the space before it stays at the end. The cut comes after the spacing.
        QTest::newRow("spaced title cut at 32")
            << true << "ABERTURA DE CAIXA" << 32 << "A B E R T U R A   D E   C A I X ";
        QTest::newRow("spaced title whole at 48")
            << true << "ABERTURA DE CAIXA" << 48 << spaces(7) + "A B E R T U R A   D E   C A I X A";
    }
    void centring() {
        QFETCH(bool, big);
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, line);
        QCOMPARE(
            big ? ReceiptBuilder::_bigCenter(text, width) : ReceiptBuilder::_center(text, width),
            line);
    }

    // Prices have a decimal comma, two decimals and no grouping of thousands. A missing amount
    // prints as zero.
    void money_data() {
        QTest::addColumn<std::optional<double>>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("no thousands separator") << std::optional<double>(1234.5) << "R$ 1234,50";
        QTest::newRow("a million") << std::optional<double>(1e6) << "R$ 1000000,00";
        QTest::newRow("missing is zero") << std::optional<double>() << "R$ 0,00";
        QTest::newRow("minus after the symbol") << std::optional<double>(-50) << "R$ -50,00";
        QTest::newRow("negative zero has no sign") << std::optional<double>(-0.0) << "R$ 0,00";
        // Rounded from the double's exact value: 2.675 is stored just below it.
        QTest::newRow("exact binary value") << std::optional<double>(2.675) << "R$ 2,67";
        // 0.1 + 0.2 is slightly above 0.3 as a double, and rounding to two decimals hides the
        // difference.
        QTest::newRow("cents") << std::optional<double>(0.1 + 0.2) << "R$ 0,30";
    }
    void money() {
        QFETCH(std::optional<double>, amount);
        QFETCH(QString, text);
        QCOMPARE(ReceiptBuilder::_fmtPrice(amount), text);
    }

    void sizedLines_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("sized");
        // The reset command ends in a zero character, added as a QChar so that it is part of the
        // string.
        const QString reset = QStringLiteral("\x1D\x21") + QChar(0);
        QTest::newRow("normal") << 1 << QStringList{"a", "b"} << QStringList{"a", "b"};
        // Each line carries its own command and reset, even an empty one, so a size never leaks
        // into the next line. The literal is split before "a" because a is a hex digit and would
        // be read as part of the \x01 escape.
        QTest::newRow("double height") << 2 << QStringList{"a", ""}
                                       << QStringList{
                                              "\x1D\x21\x01"
                                              "a" +
                                                  reset,
                                              "\x1D\x21\x01" + reset};
        QTest::newRow("double size") << 3 << QStringList{"a"}
                                     << QStringList{
                                            "\x1D\x21\x11"
                                            "a" +
                                            reset};
        // A level without a command leaves the lines untouched; not even a reset is added.
        QTest::newRow("unknown level") << 7 << QStringList{"a"} << QStringList{"a"};
        QTest::newRow("no lines") << 3 << QStringList{} << QStringList{};
    }
    void sizedLines() {
        QFETCH(int, level);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, sized);
        QCOMPARE(ReceiptBuilder::_sized(lines, level), sized);
    }

    // With no template given, the sections come from the defaults for the receipt kind, and only
    // the enabled ones remain. The kind is the type text of a default model, such as
    // table_receipt.
    void sectionsResolve_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("table bill defaults")
            << "table_receipt"
            << QStringList{"restaurantName", "orderId", "datetime", "tableName", "operator",
                           "items",          "totals",  "note",     "footer"};
        // The comanda starts with payment and change switched off.
        QTest::newRow("comanda defaults")
            << "partial_receipt" << QStringList{"stationName", "orderId", "datetime", "orderType",
                                                "customer",    "address", "items",    "note"};
        // A kind that matches no default gives no sections and is not an error.
        QTest::newRow("unknown kind") << "menu" << QStringList{};
    }
    void sectionsResolve() {
        QFETCH(QString, kind);
        QFETCH(QStringList, keys);
        QStringList resolved;
        for (const PrintSectionDef& s : ReceiptBuilder::_resolveSections(std::nullopt, kind))
            resolved.append(s.key);
        QCOMPARE(resolved, keys);
    }

    void givenSectionsKeepTheirOrderAndSwitches() {
        // A given list replaces the defaults completely: these keys do not exist in any
        // full_receipt template and still come through in the order given, without the disabled
        // one.
        QList<PrintSectionDef> sections{
            {"b", "", true, 1}, {"a", "", false, 1}, {"c", "", true, 2}};
        QStringList resolved;
        for (const PrintSectionDef& s : ReceiptBuilder::_resolveSections(sections, "full_receipt"))
            resolved.append(s.key);
        QCOMPARE(resolved, (QStringList{"b", "c"}));
    }

    // The callback supplies the lines of a section and is told how many columns it may use. It is
    // called for enabled sections only, and one that returns no lines leaves no trace in the text,
    // not even a size command.
    void frameLaysSectionsOutAtTheirSize() {
        const QList<PrintSectionDef> sections{{"big", "", true, 3},
                                              {"tall", "", true, 2},
                                              {"silent", "", true, 3},
                                              {"off", "", false, 1}};
        QList<int> widths;
        const QString text =
            ReceiptBuilder::_framed({"BANNER"}, sections, "full_receipt", 48,
                                    [&widths](const QString& key, int w) -> QStringList {
                                        widths.append(w);
                                        if (key == QLatin1String("silent")) return {};
                                        return {key};
                                    },
                                    {"TRAILER"});
        // At level 3 the 48 columns become 24, while level 2 only doubles the height and keeps 48.
        // There are three entries because the disabled section is never asked.
        QCOMPARE(widths, (QList<int>{24, 48, 24}));
        const QString reset = QStringLiteral("\x1D\x21") + QChar(0);
        // The text starts with a line feed and ends with an extra one. Banner and trailer are
        // printed at normal size, and the size command wraps only the section lines. "big" stands
        // in its own literal because b is a hex digit.
        QCOMPARE(text,
                 "\nBANNER\n\x1D\x21\x11"
                 "big" +
                     reset +
                     "\n\x1D\x21\x01"
                     "tall" +
                     reset + "\nTRAILER\n\n");
    }

    void templateWithNothingOnPrintsOnlyTheFrame() {
        QList<PrintSectionDef> sections = PrintTemplateConfig::_secoesConferencia();
        // A template with everything off is still a given template, so the defaults must not take
        // its place. Only the cancellation banner and the line feeds of the frame remain; neither
        // the restaurant name nor the order id appears.
        for (PrintSectionDef& s : sections) s.enabled = false;
        const QString text =
            ReceiptBuilder::buildFullReceipt({}, true, OrderModel::withId(5), "Casa", sections, 32);
        QCOMPARE(text, "\n" + QString(32, '=') + "\n" + spaces(7) + "C A N C E L A D O\n" +
                           QString(32, '=') + "\n\n");
    }

    // A time with a zone is converted to local time, and one without is taken as local already.
    // For the offset row, 12:07:59+02:00 is 10:07:59 UTC and so 07:07 locally. Seconds are
    // dropped, not rounded, and two spaces separate date and time.
    void dates_data() {
        QTest::addColumn<std::optional<QString>>("created");
        QTest::addColumn<QString>("shown");
        using T = std::optional<QString>;
        QTest::newRow("UTC to local") << T("2025-03-05T12:07:00Z") << "05/03/2025  09:07";
        QTest::newRow("offset to local") << T("2025-03-05T12:07:59+02:00") << "05/03/2025  07:07";
        QTest::newRow("no zone is local") << T("2025-03-05 09:07:33") << "05/03/2025  09:07";
        QTest::newRow("fraction of a second")
            << T("2025-12-31T23:59:00.000000Z") << "31/12/2025  20:59";
        // Text that cannot be parsed is printed as it came, so the information is not lost on
        // paper.
        QTest::newRow("unreadable is kept") << T("ontem à noite") << "ontem à noite";
        QTest::newRow("empty") << T("") << "";
        QTest::newRow("absent") << T() << "";
    }
    void dates() {
        QFETCH(std::optional<QString>, created);
        QFETCH(QString, shown);
        QCOMPARE(ReceiptBuilder::_dateTime(created), shown);
    }

    // The customer's name comes first, then the contact of the delivery address, then the word
    // "Cliente". Name and phone are looked up separately. Only the ends of the joined name are
    // trimmed, so "Ana" and " Lima " keep two spaces between them.
    void customer_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("phone");
        using P = std::optional<QString>;
        QTest::newRow("customer")
            << R"({"customer":{"f_name":"Ana","l_name":" Lima ","phone":"11"}})"
            << "Ana  Lima" << P("11");
        QTest::newRow("first name only") << R"({"customer":{"f_name":"Ana"}})"
                                         << "Ana" << P();
        // A first name of one space is blank after trimming and an empty phone does not count, so
        // both fall back to the delivery contact.
        QTest::newRow("blank customer, contact")
            << R"({"customer":{"f_name":" ","phone":""},)"
               R"("delivery_address":{"contact_person_name":"Rui","contact_person_number":"21"}})"
            << "Rui" << P("21");
        // The contact name is used whenever it is present, even when empty; "Cliente" appears only
        // if there is no such name at all.
        QTest::newRow("empty contact name stands")
            << R"({"delivery_address":{"contact_person_name":""}})"
            << "" << P();
        QTest::newRow("nobody") << "{}"
                                << "Cliente" << P();
    }
    void customer() {
        QFETCH(QString, json);
        QFETCH(QString, name);
        QFETCH(std::optional<QString>, phone);
        const OrderModel order = OrderModel::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(ReceiptBuilder::_customerName(order), name);
        QCOMPARE(ReceiptBuilder::_customerPhone(order), phone);
    }

    void addressIsCutAtTheWidth() {
        DeliveryAddress address;
        // Seventy characters are cut at fixed positions into 32, 32 and 6, without regard to
        // words. The empty house gives no line, and the floor is printed after "Ap:".
        address.address = QString(70, 'a');
        address.road = QStringLiteral("Rua Sete");
        address.house = QString();
        address.floor = QStringLiteral("3");
        QCOMPARE(ReceiptBuilder::_addressLines(address, 32),
                 (QStringList{QString(32, 'a'), QString(32, 'a'), QString(6, 'a'), "R: Rua Sete",
                              "Ap: 3"}));
        DeliveryAddress onlyRoad;
        // The label counts towards the width: "R: " takes three columns, so the first line holds
        // 29 characters of the road and the next one the remaining 11.
        onlyRoad.road = QString(40, 'r');
        QCOMPARE(ReceiptBuilder::_addressLines(onlyRoad, 32),
                 (QStringList{"R: " + QString(29, 'r'), QString(11, 'r')}));
    }

    // Known types are matched without regard to case. An unknown type is printed in its original
    // spelling, so "Drive_Thru" keeps its capitals. A table order without a number shows "---".
    void orderTypes_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("label");
        QTest::newRow("table") << R"({"order_type":"dine_in","table_number":"7"})"
                               << "Mesa 7";
        QTest::newRow("table without number") << R"({"order_type":"dine_in"})"
                                              << "Mesa ---";
        QTest::newRow("upper case type") << R"({"order_type":"DELIVERY"})"
                                         << "Entrega";
        // The eat_in flag has three states: false, true and not given. Only the first two add a
        // suffix, and only for take-away orders.
        QTest::newRow("take-away to go") << R"({"order_type":"take_away","eat_in":false})"
                                         << "Retirada - Para levar";
        QTest::newRow("take-away eaten here") << R"({"order_type":"take_away","eat_in":true})"
                                              << "Retirada - Comer no local";
        QTest::newRow("take-away unsaid") << R"({"order_type":"take_away"})"
                                          << "Retirada";
        QTest::newRow("eat-in ignored elsewhere") << R"({"order_type":"delivery","eat_in":true})"
                                                  << "Entrega";
        QTest::newRow("counter as it came") << R"({"order_type":"pos"})"
                                            << "pos";
        QTest::newRow("other as it came") << R"({"order_type":"Drive_Thru"})"
                                          << "Drive_Thru";
        QTest::newRow("no type") << "{}"
                                 << "Pedido";
    }
    void orderTypes() {
        QFETCH(QString, json);
        QFETCH(QString, label);
        const OrderModel order = OrderModel::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(ReceiptBuilder::_orderTypeLabelWithEatIn(order), label);
    }

    // A leading "[MESA digits]" and the spaces after it are removed, since that tag is not part of
    // the message. What remains is printed behind a label, and if nothing remains there is no
    // value at all, so the caller has no line to print.
    void tableNotes_data() {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("header");
        QTest::addColumn<std::optional<QString>>("printed");
        using P = std::optional<QString>;
        QTest::newRow("tag removed") << "[MESA 12]   sem gelo"
                                     << "" << P("Observação da Mesa: sem gelo");
        QTest::newRow("tag alone") << "[MESA 12]  "
                                   << "" << P();
        // A filled header label changes the wording from "Observação da Mesa:" to the shorter
        // "Obs:".
        QTest::newRow("with header label") << "[MESA 3] troco para 50"
                                           << "Balcão" << P("Obs: troco para 50");
        // The match is tied to the start of the note, so the same tag inside a sentence is kept.
        QTest::newRow("tag only at the start")
            << "ver [MESA 2] depois"
            << "" << P("Observação da Mesa: ver [MESA 2] depois");
        QTest::newRow("tag is case-sensitive") << "[mesa 2] x"
                                               << "" << P("Observação da Mesa: [mesa 2] x");
        QTest::newRow("tag needs digits") << "[MESA ] x"
                                          << "" << P("Observação da Mesa: [MESA ] x");
        QTest::newRow("blank") << "   "
                               << "" << P();
    }
    void tableNotes() {
        QFETCH(QString, note);
        QFETCH(QString, header);
        QFETCH(std::optional<QString>, printed);
        TableReceiptOrder order;
        order.orderNote = note;
        order.headerLabel = header;
        QCOMPARE(ReceiptBuilder::_formatOrderNote(order), printed);
    }
};

}  // namespace ReceiptBuilderTest

QTEST_GUILESS_MAIN(ReceiptBuilderTest::TestReceiptBuilder)
#include "tst_receipt_builder.moc"
