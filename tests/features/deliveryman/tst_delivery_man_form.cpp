/*
 * Tests the courier form's helper on its own, with no controller and no backend. Typed fields go
 * into prepare, which yields either the key of an error message or a record and password ready to
 * save; splitPhone goes the other way and takes a stored number apart for editing. Rows of the
 * validation test start from one valid input and change at most one field, so the expected error
 * can be traced to that change. Both prepare and splitPhone are tasks and are awaited, while
 * dialCodeOf returns its value directly.
 */
#include <QtTest>

#include "features/deliveryman/helpers/delivery_man_form.h"
#include "support/task_runner.h"

namespace DeliveryManFormTest {

namespace {

// Input that passes all the checks on typed fields, so a test needs to set just what it is about.
// The phone is the national number; the calling code is kept apart in dialCode.
DeliveryManFormInput validInput() {
    DeliveryManFormInput in;
    in.firstName = QStringLiteral("Rui");
    in.lastName = QStringLiteral("Alves");
    in.email = QStringLiteral("rui@exemplo.com.br");
    in.dialCode = QStringLiteral("+55");
    in.phone = QStringLiteral("11987654321");
    in.password = QStringLiteral("segredo");
    in.identityNumber = QStringLiteral("123456789");
    return in;
}

}  // namespace

// The courier form's checks in their order, the phone split for editing and what a save sends.
class TestDeliveryManForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theFirstFailingCheckStopsTheSave_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("isAdd");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<QString>("error");  // "" when the save may go on
        // An empty field name matches none of the fields, so the valid input goes in unchanged.
        QTest::newRow("all valid, new with photo") << ""
                                                   << "" << true << true << "";
        QTest::newRow("first name blanks only")
            << "firstName"
            << "   " << true << true << "enter_delivery_man_first_name";
        QTest::newRow("last name empty") << "lastName"
                                         << "" << true << true << "enter_delivery_man_last_name";
        // A lone blank counts as empty and gives the "enter" message, so the check for a missing
        // address comes before the one on its form.
        QTest::newRow("e-mail empty") << "email"
                                      << " " << true << true << "enter_delivery_man_email_address";
        // Each address breaks the form in its own way, for example no domain, no at sign, a domain
        // without a dot, two dots in a row, a one-letter ending, an unquoted blank or a bracketed
        // IP address with three numbers instead of four.
        for (const char* refused :
             {"rui@", "rui.exemplo.com", "rui@exemplo", "rui..alves@x.com", "rui@exemplo.c",
              "rui alves@x.com", "rui@ex_emplo.com", "<rui>@x.com", "rui@[10.0.0]"})
            QTest::addRow("e-mail refused: %s", refused)
                << "email" << refused << true << true << "enter_a_valid_email_address";
        // Unusual but valid forms: a quoted name may contain a blank and an IP address may stand
        // in brackets. The last one passes because outer blanks are trimmed before the check.
        for (const char* accepted : {"rui.alves@sub.exemplo.com.br", "\"rui alves\"@x.com",
                                     "rui@[10.0.0.1]", "r-u+i@ex-emplo.io", " rui@x.com "})
            QTest::addRow("e-mail accepted: %s", accepted)
                << "email" << accepted << true << true << "";
        QTest::newRow("phone empty") << "phone"
                                     << "  " << true << true << "enter_delivery_man_phone_number";
        // Length alone is not enough: this ten-digit landline gets the same error as the number
        // that is too short.
        QTest::newRow("phone a landline")
            << "phone"
            << "1132654321" << true << true << "enter_a_valid_phone_number";
        QTest::newRow("phone too short")
            << "phone"
            << "119876" << true << true << "enter_a_valid_phone_number";
        // An edit needs a password as well; leaving it empty does not mean keeping the old one.
        QTest::newRow("edit without password")
            << "password"
            << "" << false << false << "enter_password_for_delivery_man";
        QTest::newRow("edit, password of 5") << "password"
                                             << "abcde" << false << false << "password_should_be";
        // Nine characters are typed but five remain after trimming, and the length is taken from
        // those. The limit lies between this and the six that pass below.
        QTest::newRow("edit, password of 5 within blanks")
            << "password"
            << "  abcde  " << false << false << "password_should_be";
        QTest::newRow("edit, password of 6") << "password"
                                             << "abcdef" << false << false << "";
        QTest::newRow("identity number blanks only")
            << "identityNumber"
            << "\t " << true << true << "enter_delivery_man_identity_number";
        // The photo is required for a new courier alone; the edit below goes through without one.
        QTest::newRow("new without photo") << ""
                                           << "" << true << false << "upload_delivery_man_image";
        QTest::newRow("edit without photo") << ""
                                            << "" << false << false << "";
    }
    void theFirstFailingCheckStopsTheSave() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, isAdd);
        QFETCH(bool, photo);
        QFETCH(QString, error);
        DeliveryManFormInput in = validInput();
        if (field == "firstName") in.firstName = value;
        if (field == "lastName") in.lastName = value;
        if (field == "email") in.email = value;
        if (field == "phone") in.phone = value;
        if (field == "password") in.password = value;
        if (field == "identityNumber") in.identityNumber = value;
        // A default record is enough here, since just the error key is compared.
        const DeliveryManForm::Prepared prepared = awaitTask(
            DeliveryManForm::prepare(DeliveryManModel(), in, QStringLiteral("nid"), isAdd, photo));
        // No error is an absent key, read here as the empty text that the data rows use for a save
        // that may go on.
        QCOMPARE(prepared.errorKey.value_or(QString()), error);
    }

    // What a save sends is the trimmed fields on top of the record edited, the phone whole.
    void theRecordTakesTheTrimmedFields() {
        DeliveryManModel stored;
        // The id, the image and the status are not among the typed fields, so they can reach the
        // result only by being carried over from the stored record.
        stored.id = 7;
        stored.image = QStringLiteral("rui.png");
        stored.status = false;
        DeliveryManFormInput in = validInput();
        in.firstName = QStringLiteral("  Rui ");
        in.email = QStringLiteral(" rui@exemplo.com.br\t");
        in.phone = QStringLiteral(" 11987654321 ");
        in.password = QStringLiteral(" segredo ");
        const DeliveryManForm::Prepared prepared = awaitTask(
            DeliveryManForm::prepare(stored, in, QStringLiteral("driving_license"), false, false));
        QVERIFY(!prepared.errorKey);
        const DeliveryManModel& sent = prepared.deliveryMan;
        QCOMPARE(sent.id, 7);
        QCOMPARE(sent.image, QStringLiteral("rui.png"));
        QCOMPARE(sent.status, false);
        QCOMPARE(sent.fName, QStringLiteral("Rui"));
        QCOMPARE(sent.email, QStringLiteral("rui@exemplo.com.br"));
        // The calling code is joined to the trimmed number: "+55" and "11987654321" give
        // "+5511987654321". A blank left inside would break the full number.
        QCOMPARE(sent.phone, QStringLiteral("+5511987654321"));
        QCOMPARE(sent.identityType, QStringLiteral("driving_license"));
        // The password is trimmed too, but comes back beside the record, not in it.
        QCOMPARE(prepared.password, QStringLiteral("segredo"));
    }

    void theStoredPhoneSplitsAtItsCallingCode_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("dialCode");
        QTest::addColumn<QString>("phone");
        QTest::newRow("Brazilian mobile") << "+5511987654321"
                                          << "+55"
                                          << "11987654321";
        // A calling code of three digits shows that the split follows the number itself and not a
        // fixed length.
        QTest::newRow("Portuguese mobile") << "+351912345678"
                                           << "+351"
                                           << "912345678";
        // Without a calling code the number cannot be split, so the code stays empty and the
        // stored text goes whole into the phone field, where nothing of it is lost.
        QTest::newRow("does not parse") << "987654321"
                                        << ""
                                        << "987654321";
        QTest::newRow("not a number") << "ligar depois"
                                      << ""
                                      << "ligar depois";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void theStoredPhoneSplitsAtItsCallingCode() {
        QFETCH(QString, stored);
        QFETCH(QString, dialCode);
        QFETCH(QString, phone);
        const DeliveryManPhoneSplit split = awaitTask(DeliveryManForm::splitPhone(stored));
        QCOMPARE(split.dialCode, dialCode);
        QCOMPARE(split.phone, phone);
        // Saved unchanged, a phone that split gives back the same full number.
        if (!dialCode.isEmpty()) QCOMPARE(split.dialCode + split.phone, stored);
    }

    void theDialCodeComesFromTheCountry_data() {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("dialCode");
        QTest::newRow("Brazil") << "BR"
                                << "+55";
        // The country code is matched whatever its case: "pt" gives the same code as "PT" would.
        QTest::newRow("Portugal, lower case") << "pt"
                                              << "+351";
        QTest::newRow("United States") << "US"
                                       << "+1";
    }
    void theDialCodeComesFromTheCountry() {
        QFETCH(QString, country);
        QFETCH(QString, dialCode);
        QCOMPARE(DeliveryManForm::dialCodeOf(country), dialCode);
    }
};

}  // namespace DeliveryManFormTest

// The form needs no window, so this main creates a QCoreApplication, which is enough for the event
// loop.
QTEST_GUILESS_MAIN(DeliveryManFormTest::TestDeliveryManForm)
#include "tst_delivery_man_form.moc"
