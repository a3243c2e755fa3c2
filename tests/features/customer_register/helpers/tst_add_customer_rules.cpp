#include <QtTest>

#include "features/customer_register/helpers/add_customer_rules.h"
#include "util/json.h"

namespace AddCustomerRulesTest {

namespace {

const QString quickDomain = QStringLiteral("balcao.quellix.invalid");

// The "@" is part of what is compared, so a longer domain such as "meubalcao.quellix.invalid" does
// not match. Upper and lower case count as equal, which the row with "BALCAO" relies on. The
// function is handed to lookupFill, which uses it to recognise the e-mails it must not fill in.
bool isQuick(const QString& email) {
    return email.endsWith(QLatin1Char('@') + quickDomain, Qt::CaseInsensitive);
}

}  // namespace

// What a lookup fills in, how the inputs are read for the save, and what a partly refused save
// says.
class TestAddCustomerRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lookupFill_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("typedEmail");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("name");   // "<none>": left alone
        QTest::addColumn<QString>("email");  // "<none>": left alone
        // Has both a name and an e-mail, so in the rows that use it the typed texts alone decide
        // what is filled in.
        const QString account =
            R"({"found":true,"customer":{"id":7,"f_name":"Ana","l_name":"Souza","email":"ana@mail.com"}})";
        QTest::newRow("found fills empty inputs") << account << ""
                                                  << "" << true << "Ana Souza"
                                                  << "ana@mail.com";
        // Name and e-mail are decided separately: the typed name stays, untrimmed, while the empty
        // e-mail is still filled.
        QTest::newRow("a typed name is kept") << account << "  Ana Maria "
                                              << "" << true << "<none>"
                                              << "ana@mail.com";
        QTest::newRow("blanks count as empty") << account << "   "
                                               << "  " << true << "Ana Souza"
                                               << "ana@mail.com";
        QTest::newRow("a typed e-mail is kept") << account << ""
                                                << "outro@mail.com" << true << "Ana Souza"
                                                << "<none>";
        // The last name is null and must not leave a blank behind: the result is "Rui", not "Rui
        // ".
        QTest::newRow("quick account e-mail never filled")
            << R"({"found":true,"customer":{"f_name":"Rui","l_name":null,"email":"11999990000@BALCAO.quellix.invalid"}})"
            << ""
            << "" << true << "Rui"
            << "<none>";
        QTest::newRow("no e-mail") << R"({"found":true,"customer":{"f_name":"Rui"}})"
                                   << ""
                                   << "" << true << "Rui"
                                   << "<none>";
        // The name is filled with empty text here, not left alone, while the e-mail is left alone.
        // Code that uses the result has to expect a name that is present but empty.
        QTest::newRow("found without customer") << R"({"found":true})"
                                                << ""
                                                << "" << true << ""
                                                << "<none>";
        // The customer's data is ignored once "found" is false, even though a name is there to be
        // taken.
        QTest::newRow("found false") << R"({"found":false,"customer":{"f_name":"X"}})"
                                     << ""
                                     << "" << false << "<none>"
                                     << "<none>";
        QTest::newRow("found as text") << R"({"found":"true","customer":{"f_name":"X"}})"
                                       << ""
                                       << "" << false << "<none>"
                                       << "<none>";
        // Only the boolean true counts as found; neither the number 1 nor the text "true" is
        // converted.
        QTest::newRow("found as 1") << R"({"found":1})"
                                    << ""
                                    << "" << false << "<none>"
                                    << "<none>";
        QTest::newRow("no answer") << ""
                                   << ""
                                   << "" << false << "<none>"
                                   << "<none>";
    }
    void lookupFill() {
        QFETCH(QString, answer);
        QFETCH(QString, typedName);
        QFETCH(QString, typedEmail);
        QFETCH(bool, found);
        QFETCH(QString, name);
        QFETCH(QString, email);
        std::optional<Json> parsed;
        // An empty cell stands for a lookup that gave no answer. It is not parsed, because
        // Json::parse throws on empty text.
        if (!answer.isEmpty()) parsed = Json::parse(answer.toStdString());
        const AddCustomerRules::LookupFill fill =
            AddCustomerRules::lookupFill(parsed, typedName, typedEmail, isQuick);
        QCOMPARE(fill.found, found);
        QCOMPARE(fill.name.value_or(QStringLiteral("<none>")), name);
        QCOMPARE(fill.email.value_or(QStringLiteral("<none>")), email);
    }

    void readInputs_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("sentPhone");
        QTest::addColumn<double>("sentLimit");
        // The prefix alone is three characters long and counts as no phone.
        QTest::newRow("untouched phone, no limit") << "+55"
                                                   << ""
                                                   << "<none>" << 0.0;
        // Only the blanks around the phone are removed; brackets, dash and inner blanks are sent
        // as shown.
        QTest::newRow("masked phone kept as shown") << " +55 (11) 98765-4321 "
                                                    << "500,00"
                                                    << "+55 (11) 98765-4321" << 500.0;
        // One character more than the bare prefix is enough, so this row and the first one mark
        // the two sides of the limit.
        QTest::newRow("four characters are a phone") << "+551"
                                                     << "0,00"
                                                     << "+551" << 0.0;
        // The dot groups thousands and the comma starts the decimals: "1.234,56" is read as
        // 1234.56.
        QTest::newRow("thousands") << ""
                                   << "1.234,56"
                                   << "<none>" << 1234.56;
        // Text that cannot be read gives 0.0, the same as an empty limit, so the result does not
        // tell the two apart.
        QTest::newRow("not a number") << ""
                                      << "abc"
                                      << "<none>" << 0.0;
    }
    void readInputs() {
        QFETCH(QString, phone);
        QFETCH(QString, limit);
        QFETCH(QString, sentPhone);
        QFETCH(double, sentLimit);
        // The e-mail and the address are only blanks and the list of points is empty, and all
        // three must come out as empty optionals. The nickname is plain text and is just trimmed.
        const AddCustomerRules::SaveInputs in =
            AddCustomerRules::readInputs(QStringLiteral("  Ana  "), phone, QStringLiteral("  "),
                                         limit, QStringLiteral(" "), {}, QStringLiteral(" Casa "));
        QCOMPARE(in.name, QStringLiteral("Ana"));
        QCOMPARE(in.phone.value_or(QStringLiteral("<none>")), sentPhone);
        // QCOMPARE allows doubles a tiny relative difference, so 1234.56 need not match to the
        // last bit, while an expected 0.0 is matched by zero alone.
        QCOMPARE(in.limit, sentLimit);
        QVERIFY(!in.email);
        QVERIFY(!in.address);
        QVERIFY(!in.referencePoints);
        QCOMPARE(in.nickname, QStringLiteral("Casa"));
    }

    void aPartlyRefusedSaveSaysWhat() {
        // Nothing refused gives an empty optional and not an empty message, so the result must be
        // tested before it is read.
        QVERIFY(!AddCustomerRules::partialFailure(false, false));
        QCOMPARE(*AddCustomerRules::partialFailure(true, false),
                 QStringLiteral("Cliente salvo, mas o limite de crédito não foi gravado."));
        QCOMPARE(*AddCustomerRules::partialFailure(false, true),
                 QStringLiteral("Cliente salvo, mas o endereço de entrega não foi gravado."));
        // Both sentences are kept whole and joined by one blank, the limit's before the address's.
        QCOMPARE(*AddCustomerRules::partialFailure(true, true),
                 QStringLiteral("Cliente salvo, mas o limite de crédito não foi gravado. "
                                "Cliente salvo, mas o endereço de entrega não foi gravado."));
    }

    // The first argument is the nickname as it stands and the second is the chip just pressed. An
    // equal pair clears the nickname; otherwise the chip's text replaces it.
    void theChosenChipAgainEmptiesTheNickname() {
        QCOMPARE(AddCustomerRules::nicknameAfterChip(QString(), QStringLiteral("Casa")),
                 QStringLiteral("Casa"));
        QCOMPARE(
            AddCustomerRules::nicknameAfterChip(QStringLiteral("Casa"), QStringLiteral("Casa")),
            QString());
        QCOMPARE(
            AddCustomerRules::nicknameAfterChip(QStringLiteral("Casa"), QStringLiteral("Loja")),
            QStringLiteral("Loja"));
        // Upper and lower case matter here: "casa" typed by hand is not the chip "Casa", so
        // pressing the chip selects it and does not clear the nickname.
        QCOMPARE(
            AddCustomerRules::nicknameAfterChip(QStringLiteral("casa"), QStringLiteral("Casa")),
            QStringLiteral("Casa"));
    }
};

}  // namespace AddCustomerRulesTest

QTEST_GUILESS_MAIN(AddCustomerRulesTest::TestAddCustomerRules)
#include "tst_add_customer_rules.moc"
