/*
 * Drives the double's courier fixtures through DeliverymanRepository: listing, reviews, status,
 * creation, update, deletion and assignment. After each accepted status change, creation, update
 * or deletion the list is fetched again, so the comparison is with what the double kept and not
 * with a local copy. The cases share one running double and put back what they change, which is
 * why the count returns to 30 after a courier has been added and deleted.
 */
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "api/api_client.h"
#include "features/deliveryman/domain/repositories/deliveryman_repository.h"
#include "helper/get_di.h"
#include "support/double_program_client.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"

namespace BackendDoubleCouriersTest {

namespace {

// Gives back a copy, so the result stays valid after the list it came from is gone. An id that is
// not in the list gives an empty optional.
std::optional<DeliveryManModel> withId(const QList<DeliveryManModel>& list, qint64 id) {
    for (const DeliveryManModel& m : list)
        if (m.id == id) return m;
    return std::nullopt;
}

}  // namespace

// The standalone double's couriers, spoken to by the program's own repository, so the fixtures
// stay readable by the program's rules and keep what they are sent. The cases build on each
// other in order.
class TestBackendDoubleCouriers : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    DoubleProgramClient _double;
    std::unique_ptr<DeliverymanRepository> _couriers;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;

    // Fetches the list anew on each call. A failed read becomes an empty list and so shows up as a
    // wrong count.
    QList<DeliveryManModel> couriers() {
        return awaitTask(_couriers->getDeliveryManList()).value_or(QList<DeliveryManModel>());
    }
    // Writes a small file into the temporary directory and returns its full path. The bytes only
    // begin like a PNG and hold no real picture; the name is written into them, so two files
    // differ in content.
    QString picture(const QString& name) {
        const QString path = _dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write("\x89PNG-" + name.toUtf8());
        return path;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(_double.start(), qPrintable(_double.error()));
        _couriers = std::make_unique<DeliverymanRepository>(_double.client());
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }
    void cleanupTestCase() {
        // The repository was built on the double's client, so it is released before the double is
        // stopped.
        _couriers.reset();
        _double.stop();
        Get::reset();
    }

    void thirtyCouriersWithTheirReviewsAndTheFreeOnes() {
        const QList<DeliveryManModel> list = couriers();
        // The later creation case counts from this number: 31 after adding, 30 again after
        // deleting.
        QCOMPARE(list.size(), 30);
        QVERIFY(list.first().phone->startsWith(QStringLiteral("+55")));
        QCOMPARE(list.first().identityImage->size(), 2);
        const auto reviews = awaitTask(_couriers->getDeliveryManReviews(2));
        QVERIFY(reviews && !reviews->isEmpty());
        QVERIFY(reviews->first().customer);
        // An unknown courier gives no result at all, which is different from a courier with an
        // empty list of reviews.
        QVERIFY(!awaitTask(_couriers->getDeliveryManReviews(999)));
        const auto free = awaitTask(_couriers->getAvailableDeliveryManList());
        QVERIFY(free && !free->isEmpty());
        // The free list has a type of its own without these fields being checked on it, so each
        // entry is looked up by id in the full list and judged by that record.
        for (const DeliveryManListModel& m : *free) {
            const auto record = withId(list, m.id.value_or(0));
            QVERIFY(record && record->status == true && record->active == 1);
        }
    }

    void theStatusIsKept() {
        // Switched off and then on again, with a fresh read after each step. The second half also
        // leaves courier 2 enabled for the cases that follow.
        QVERIFY(awaitTask(_couriers->updateDeliveryManStatus(2, 0)));
        QCOMPARE(withId(couriers(), 2)->status, false);
        QVERIFY(awaitTask(_couriers->updateDeliveryManStatus(2, 1)));
        QCOMPARE(withId(couriers(), 2)->status, true);
    }

    void aStoreNeedsItsPhotoAndAnUpdateKeepsWhatItIsSent() {
        DeliveryManModel man;
        man.fName = QStringLiteral("Nova");
        man.lName = QStringLiteral("Entregadora");
        man.email = QStringLiteral("nova@exemplo.com.br");
        man.phone = QStringLiteral("+5511912345678");
        man.identityType = QStringLiteral("passport");
        man.identityNumber = QStringLiteral("AB123456");
        // The same courier is sent twice, first without uploads and then with them, so the missing
        // files are the only difference between the refusal and the success.
        QVERIFY(!awaitTask(_couriers->addDeliveryMan(man, QStringLiteral("segredo"), true, {})));
        DeliveryManUploads uploads;
        uploads.photo = picture(QStringLiteral("nova.png"));
        uploads.identityImages = {picture(QStringLiteral("passaporte.png"))};
        QVERIFY(
            awaitTask(_couriers->addDeliveryMan(man, QStringLiteral("segredo"), true, uploads)));
        QList<DeliveryManModel> list = couriers();
        QCOMPARE(list.size(), 31);
        // The new courier is expected at the end of the list. This is a copy, which is then edited
        // and sent back as the update.
        DeliveryManModel stored = list.last();
        // The double keeps the bare file name, not the local path the picture was read from.
        QCOMPARE(stored.image, QStringLiteral("nova.png"));
        QCOMPARE(stored.identityImage, QStringList{QStringLiteral("passaporte.png")});
        stored.phone = QStringLiteral("+5521998765432");
        // Here the flag is false and the record already carries its id, so this is an update. It
        // goes without uploads, and the photo stored before must survive it.
        QVERIFY(awaitTask(_couriers->addDeliveryMan(stored, QStringLiteral("segredo"), false, {})));
        QCOMPARE(withId(couriers(), *stored.id)->phone, QStringLiteral("+5521998765432"));
        QCOMPARE(withId(couriers(), *stored.id)->image, QStringLiteral("nova.png"));
        QVERIFY(awaitTask(_couriers->deleteDeliveryMan(*stored.id)));
        QCOMPARE(couriers().size(), 30);
        // Deleting the same id a second time must fail, which shows that the first deletion really
        // removed it.
        QVERIFY(!awaitTask(_couriers->deleteDeliveryMan(*stored.id)));
    }

    void anAssignmentReachesTheOrder() {
        const auto free = awaitTask(_couriers->getAvailableDeliveryManList());
        QVERIFY(free && !free->isEmpty());
        // The same free courier is used for both calls, so the order number alone decides: 1001 is
        // accepted and 424242 is refused.
        QVERIFY(awaitTask(_couriers->assignDeliveryMan(*free->first().id, 1001)));
        QVERIFY(!awaitTask(_couriers->assignDeliveryMan(*free->first().id, 424242)));
    }
};

}  // namespace BackendDoubleCouriersTest

QTEST_GUILESS_MAIN(BackendDoubleCouriersTest::TestBackendDoubleCouriers)
#include "tst_backend_double_couriers.moc"
