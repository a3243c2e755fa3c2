/*
 * Checks that StringCasingExtension::toCapitalized raises the first letter of a text and lowers
 * all the others, for accented letters and whole phrases as well as for very short texts.
 */
#include <QtTest>

#include "helper/text/extensions_helper.h"

namespace ExtensionsHelperTest {

class TestExtensionsHelper final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void capitalized_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("capitalized");
        QTest::newRow("mixed") << "pIX"
                               << "Pix";
        // There is no first character to raise here; the result has to stay empty.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one letter") << "a"
                                    << "A";
        // Casing has to work beyond ASCII: é becomes É while SSE is lowered.
        QTest::newRow("accented") << "éSSE"
                                  << "Ésse";
        QTest::newRow("words keep only the first capital") << "CARTÃO DE CRÉDITO"
                                                           << "Cartão de crédito";
    }
    void capitalized() {
        QFETCH(QString, text);
        QFETCH(QString, capitalized);
        QCOMPARE(StringCasingExtension::toCapitalized(text), capitalized);
    }
};

}  // namespace ExtensionsHelperTest

QTEST_GUILESS_MAIN(ExtensionsHelperTest::TestExtensionsHelper)
#include "tst_extensions_helper.moc"
