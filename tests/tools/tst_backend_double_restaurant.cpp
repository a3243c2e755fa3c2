/*
 * Exercises the double's catalogue and store setup through the program's RestaurantRepository,
 * reading lists first and then sending commands whose effect is read back with a fresh request.
 * All tests share one running double, and what they change stays changed for those after them. The
 * catalogue count runs first, on untouched data; the test that adds a product deletes it again.
 * The last test skips the repository when reading, and inspects the raw profile JSON.
 */
#include <QtTest>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "api/api_client.h"
#include "features/restaurant/domain/repositories/restaurant_repository.h"
#include "helper/get_di.h"
#include "support/api_fixture.h"
#include "support/catalogue_fixture.h"
#include "support/double_program_client.h"
#include "support/fake_secret_store.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace BackendDoubleRestaurantTest {

// The standalone double's catalogue, spoken to by the program's own repository: its 1,200
// products read by the program's rules, page by page, and its commands keep what they are sent.
class TestBackendDoubleRestaurant : public QObject {
    Q_OBJECT

    DoubleProgramClient _double;
    std::unique_ptr<RestaurantRepository> _repository;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;

    // Usable only between initTestCase and cleanupTestCase; outside them the pointer is null.
    RestaurantRepository& repo() { return *_repository; }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(_double.start(), qPrintable(_double.error()));
        _repository = std::make_unique<RestaurantRepository>(_double.client());
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }

    void cleanupTestCase() {
        // The repository was made from the double's client, so it is released before the double
        // stops.
        _repository.reset();
        _double.stop();
        Get::reset();
    }

    void wholeCatalogueInPagesOf500() {
        QSet<qint64> ids;
        int multiFlavour = 0;
        int withOptions = 0;
        int plain = 0;
        for (int page = 1; page <= 3; ++page) {
            const auto model = awaitTask(repo().getProductList(QString::number(page), "all", 500));
            QVERIFY(model);
            QCOMPARE(model->totalSize, 1200);
            QCOMPARE(model->offset, QString::number(page));
            // 1,200 products in pages of 500 come as 500, 500 and 200.
            QCOMPARE(model->products->size(), page < 3 ? 500 : 200);
            for (const Product& p : *model->products) {
                // Collecting ids in a set exposes overlapping pages: a product served twice would
                // leave fewer than 1,200 entries even though the page sizes add up.
                ids.insert(p.id.value_or(0));
                // The order of the cases matters: a product with both a flavour slot and
                // variations counts as multi-flavour only, so the three counts, 300, 300 and 600,
                // add up to 1,200.
                if (p.multiSaborSlot) {
                    ++multiFlavour;
                } else if (p.variations) {
                    ++withOptions;
                } else {
                    ++plain;
                }
                // Also the category lists the double sends as JSON text.
                QCOMPARE(p.categoryIds ? p.categoryIds->size() : 0, 2);
                QVERIFY(p.barcode && !p.barcode->isEmpty());
            }
        }
        QCOMPARE(ids.size(), 1200);
        QCOMPARE(multiFlavour, 300);
        QCOMPARE(withOptions, 300);
        QCOMPARE(plain, 600);
        const auto past = awaitTask(repo().getProductList("4", "all", 500));
        QCOMPARE(past->products->size(), 0);
        const auto veg = awaitTask(repo().getProductList("1", "veg", 100));
        // The total counts every match of the filter, 600, although a page was limited to 100.
        QCOMPARE(veg->totalSize, 600);
    }

    void detailsBarcodeAndSwitches() {
        const auto details = awaitTask(repo().getProductDetails(6));
        QVERIFY(details);
        QCOMPARE(details->id, 6);
        // A barcode the double keeps as a number comes back as the same product by its digits.
        const auto byCode = awaitTask(repo().getByBarcode(CatalogueFixture::barcodeOf(10)));
        QVERIFY(byCode);
        QCOMPARE(byCode->id, 10);
        QVERIFY(!awaitTask(repo().getByBarcode("0000")));
        // Checked before the commands below, so it covers the reads alone, including the barcode
        // that finds nothing: an unknown code gives an empty result without a message.
        QVERIFY(_snackbar->custom.isEmpty());

        QVERIFY(awaitTask(repo().updateProductStatus(6, 0)));
        // The details are requested again after each switch, so the value comes from what the
        // double stored and not from the object read earlier.
        QCOMPARE(awaitTask(repo().getProductDetails(6))->status, 0);
        QVERIFY(awaitTask(repo().updateRecommendedProductStatus(6, 1)));
        QCOMPARE(awaitTask(repo().getProductDetails(6))->recommended, 1);
    }

    void storedProductIsListedAndDeleted() {
        Product product = Product::fromJson(CatalogueFixture::products(1).at(0));
        // The fixture supplies a complete product; without its id it is sent as a new one and the
        // double has to assign an id.
        product.id.reset();
        Translation name;
        name.locale = QStringLiteral("pt-BR");
        name.key = QStringLiteral("name");
        name.value = QStringLiteral("Esfiha de Frango");
        product.translations = QList<Translation>{name};
        const auto id = awaitTask(
            repo().addProduct(product, std::nullopt, true, QStringLiteral("Assado"), {}, {}));
        // The new id must lie above 1,200, the size of the catalogue, so it is told apart from the
        // products already there.
        QVERIFY(id && *id > 1200);
        const auto stored = awaitTask(repo().getProductDetails(*id));
        QVERIFY(stored);
        // The test sets the new name only as a translation and leaves the product's own name as
        // the fixture had it, so the stored name must come from the translation.
        QCOMPARE(stored->name, QStringLiteral("Esfiha de Frango"));
        QCOMPARE(stored->tags->first().tag, QStringLiteral("Assado"));

        QVERIFY(awaitTask(repo().deleteProduct(*id)));
        QVERIFY(!awaitTask(repo().getProductDetails(*id)));
    }

    void reviewsAndStoreLists() {
        const auto all = awaitTask(repo().getRestaurantReviewList(10, QString()));
        QVERIFY(all && all->size() >= 3);
        const auto found = awaitTask(repo().getRestaurantReviewList(10, "Coxinha"));
        QCOMPARE(found->size(), 1);
        QVERIFY(awaitTask(repo().updateReply(1, QStringLiteral("Obrigado!"))));
        // The reply was sent for review 1, and it is looked for on the first entry, so the list
        // has to begin with that review.
        QCOMPARE(awaitTask(repo().getRestaurantReviewList(10, QString()))->first().reply,
                 QStringLiteral("Obrigado!"));
        QCOMPARE(awaitTask(repo().getCuisineList())->cuisines->size(), 40);
        QVERIFY(!awaitTask(repo().getCharacteristicSuggestionList())->isEmpty());
    }

    // A store setup saved comes back in the next profile: its cuisines as the platform's records,
    // its texts per language, no delivery charges when none were sent.
    void storeSetupShowsInTheProfile() {
        // Each call makes a new request, so the profile before the update and the one after it are
        // separate answers.
        const auto profile = [this] {
            return awaitTask(_double.client().getData(AppConstants::profileUri)).body;
        };
        Restaurant store = Restaurant::fromJson(profile()["restaurants"][0]);
        // The charge has to be present at first, or finding it null after the update would prove
        // nothing.
        QVERIFY(store.perKmShippingCharge);
        store.perKmShippingCharge.reset();
        store.veg = 0;
        Translation english;
        english.locale = QStringLiteral("en");
        english.key = QStringLiteral("name");
        english.value = QStringLiteral("Maria's Canteen");
        QVERIFY(awaitTask(repo().updateRestaurant(store, {"3", "5"}, std::nullopt, std::nullopt,
                                                  {english}, QStringLiteral("Wi-Fi"))));
        const Json after = profile();
        // This refers into after, so the answer is kept in a named variable first; a reference
        // into the temporary result would dangle.
        const Json& saved = after["restaurants"][0];
        QCOMPARE(saved["cuisine"].size(), std::size_t(2));
        QCOMPARE(saved["cuisine"][1]["name"], Json("Pizza"));
        // Cuisines are sent as id strings, "3" and "5", and return as records in the same order,
        // so index 1 is the one whose cuisine_id is the number 5.
        QCOMPARE(saved["cuisine"][1]["pivot"]["cuisine_id"], Json(5));
        QVERIFY(saved["per_km_shipping_charge"].is_null());
        QCOMPARE(saved["veg"], Json(0));
        // The translations sit at the top of the profile, beside the restaurants, and must equal
        // the list just sent, with nothing left from before.
        QCOMPARE(after["translations"], json::list(QList<Translation>{english}));
    }
};

}  // namespace BackendDoubleRestaurantTest

QTEST_GUILESS_MAIN(BackendDoubleRestaurantTest::TestBackendDoubleRestaurant)
#include "tst_backend_double_restaurant.moc"
