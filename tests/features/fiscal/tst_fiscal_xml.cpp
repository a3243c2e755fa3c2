/*
 * Checks two text helpers for showing a fiscal document: one lays its XML out with two spaces per
 * level, the other splits its key into groups of four. Both are plain functions from string to
 * string, so the tests need no fixture and compare whole results, line breaks included.
 */
#include <QtTest>

#include "features/fiscal/helpers/fiscal_xml.h"

namespace FiscalXmlTest {

class TestFiscalXml : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theXmlIsReindentedTwoSpacesPerLevel_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        // An element holding just text stays on one line, and the result ends without a line
        // break.
        QTest::newRow("one line") << QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\"><NFe><infNFe "
            "Id=\"NFe3526\"><ide><cUF>35</cUF><nNF>812</nNF></ide></infNFe></NFe></nfeProc>")
                                  << QStringLiteral(
                                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                         "<nfeProc versao=\"4.00\">\n"
                                         "  <NFe>\n"
                                         "    <infNFe Id=\"NFe3526\">\n"
                                         "      <ide>\n"
                                         "        <cUF>35</cUF>\n"
                                         "        <nNF>812</nNF>\n"
                                         "      </ide>\n"
                                         "    </infNFe>\n"
                                         "  </NFe>\n"
                                         "</nfeProc>");
        // Old line breaks and tabs are dropped before indenting, while the escaped ampersand stays
        // escaped.
        QTest::newRow("an old layout is replaced")
            << QStringLiteral("<a>\n\t\t<b>x &amp; y</b>\n</a>")
            << QStringLiteral("<a>\n  <b>x &amp; y</b>\n</a>");
        QTest::newRow("not XML stays as received")
            << QStringLiteral("erro: documento não assinado")
            << QStringLiteral("erro: documento não assinado");
        // The fault shows up after two tags have been read, so the input must come back whole, not
        // the part laid out so far.
        QTest::newRow("broken XML stays as received") << QStringLiteral("<a><b></a>")
                                                      << QStringLiteral("<a><b></a>");
    }
    void theXmlIsReindentedTwoSpacesPerLevel() {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QCOMPARE(prettyPrintFiscalXml(input), output);
    }

    void theKeyIsGroupedByFour() {
        // 44 digits give 11 groups with no blank at either end.
        QCOMPARE(groupedChave(QStringLiteral("35260312345678000199650010000008121000008121")),
                 QStringLiteral("3526 0312 3456 7800 0199 6500 1000 0008 1210 0000 8121"));
        // A length that is no multiple of four leaves a shorter last group: 6 = 4 + 2.
        QCOMPARE(groupedChave(QStringLiteral("123456")), QStringLiteral("1234 56"));
    }
};

}  // namespace FiscalXmlTest

QTEST_MAIN(FiscalXmlTest::TestFiscalXml)
#include "tst_fiscal_xml.moc"
