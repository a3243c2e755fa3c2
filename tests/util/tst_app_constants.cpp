/*
 * Pins addresses, keys and fixed texts of AppConstants to their exact spelling, and checks that
 * the language pictures can be loaded. The builders are compared through a table: builders_data
 * calls them with sample ids and builders compares each result with the full path, so covering
 * another builder takes only another row. The picture check depends on an environment variable
 * naming the folder that holds the assets.
 */
#include <QtTest>

#include <QImage>

#include "util/app_constants.h"

namespace AppConstantsTest {

class TestAppConstants : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with builders by the _data suffix and runs that slot once per row. A row
    // holds the text already built, so the builders run here, while the table is filled.
    void builders_data() {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");
        using namespace AppConstants;
        QTest::newRow("partial payments")
            << orderPartialPaymentsUri(42) << "/api/v1/vendor/orders/42/partial-payments";
        QTest::newRow("partial payment delete")
            << partialPaymentDeleteUri(42) << "/api/v1/vendor/partial-payments/42";
        QTest::newRow("finalize") << finalizeOrderUri(42) << "/api/v1/vendor/orders/42/finalize";
        QTest::newRow("waiter request")
            << waiterPaymentRequestUri(42) << "/api/v1/vendor/orders/42/waiter-payment/request";
        QTest::newRow("waiter latest")
            << waiterPaymentLatestUri(42) << "/api/v1/vendor/orders/42/waiter-payment/latest";
        QTest::newRow("waiter save")
            << waiterPaymentSaveUri(42) << "/api/v1/vendor/orders/42/waiter-payment/save";
        QTest::newRow("notification")
            << notificationDeleteUri(42) << "/api/v1/vendor/notifications/42";
        QTest::newRow("employee access")
            << employeeAccessControlUri(42) << "/api/v1/vendor/employee/42/access-control";
        QTest::newRow("category products")
            << categoryProductsUri(42) << "/api/v1/vendor/category/42/products";
        QTest::newRow("claim") << printJobClaimUri(42) << "/api/v1/vendor/print-jobs/42/claim";
        QTest::newRow("result") << printJobResultUri(42) << "/api/v1/vendor/print-jobs/42/result";
        QTest::newRow("accept") << printTargetAcceptUri(42)
                                << "/api/v1/vendor/print-targets/42/accept";
        QTest::newRow("reject") << printTargetRejectUri(42)
                                << "/api/v1/vendor/print-targets/42/reject";
        QTest::newRow("ifood reasons")
            << ifoodCancellationReasonsUri(42) << "/api/v1/vendor/ifood/42/cancellation-reasons";
        QTest::newRow("ifood cancel") << ifoodCancelUri(42) << "/api/v1/vendor/ifood/42/cancel";
        // This builder takes the id as text, unlike the cancel builder above, which gets a number.
        QTest::newRow("ifood push caixa")
            << ifoodPushCaixaUri("42") << "/api/v1/vendor/ifood/42/push-caixa";
        QTest::newRow("ifood job")
            << ifoodCatalogJobUri("job-9") << "/api/v1/vendor/ifood/catalog/job/job-9";
        // The sign is kept: -3 gives orders/-3/finalize, with no range check or conversion to
        // unsigned.
        QTest::newRow("negative id in decimal")
            << finalizeOrderUri(-3) << "/api/v1/vendor/orders/-3/finalize";
        // Text ids of the card terminal go in unchanged.
        QTest::newRow("charge status")
            << pinpdvChargeStatusUri("ch_A1-b2") << "/api/v1/vendor/pinpdv/charge/ch_A1-b2";
        // The space in EX 7 stays a space, so the builder does no percent-encoding.
        QTest::newRow("express link")
            << pinpdvExpressLinkUri("EX 7") << "/api/v1/vendor/pinpdv/express/EX 7/link";
        QTest::newRow("express push")
            << pinpdvExpressPushCaixaUri("e1") << "/api/v1/vendor/pinpdv/express/e1/push-caixa";
        QTest::newRow("express reconcile")
            << pinpdvExpressReconcileUri("e1") << "/api/v1/vendor/pinpdv/express/e1/reconcile";
    }
    void builders() {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        QCOMPARE(built, expected);
    }

    void languagesAndFixedTexts() {
        const auto& langs = AppConstants::languages();
        QCOMPARE(langs.size(), 1);
        QCOMPARE(langs.first().imageUrl, QStringLiteral("assets/image/english.png"));
        QCOMPARE(langs.first().languageName, QStringLiteral("Português"));
        QCOMPARE(langs.first().languageCode, QStringLiteral("pt-BR"));
        QCOMPARE(langs.first().countryCode, QStringLiteral("BR"));
        QCOMPARE(AppConstants::appName, QStringLiteral("Quellix"));
        QCOMPARE(AppConstants::tokenKey, QStringLiteral("rozezarerar_restaurant_token"));
        // The page size and offset are part of the constant, so a caller gets the query along with
        // the path.
        QCOMPARE(AppConstants::couponListUri,
                 QStringLiteral("/api/v1/vendor/coupon-list?limit=50&offset=1"));
    }

    void everyLanguagePictureIsShipped() {
        // The picture is looked up beside the program, where the build copies assets/ to.
        for (const auto& language : AppConstants::languages()) {
            // An unset variable reads as an empty string, which would make the path start at the
            // root: /assets/image/english.png.
            const QString file =
                qEnvironmentVariable("QUELLIX_TEST_BIN_DIR") + u'/' + language.imageUrl;
            // A QImage whose file is missing or cannot be decoded is null and has width 0, so this
            // checks both that the picture exists and that it is readable. The path is printed on
            // failure.
            QVERIFY2(QImage(file).width() > 0, qPrintable(file));
        }
    }
};

}  // namespace AppConstantsTest

QTEST_GUILESS_MAIN(AppConstantsTest::TestAppConstants)
#include "tst_app_constants.moc"
