/*
 * Runs the back-end double and drives it through the program's own ProfileRepository, checking
 * that the profile it serves can be read, changed and finally deleted. One double, started in
 * initTestCase, serves the whole class, so each test meets the state the one before it left. Qt
 * Test runs the slots in the order they are declared, and that order matters here: the first test
 * expects the untouched fixture, the second overwrites it and the last removes the account.
 */
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "api/api_client.h"
#include "features/profile/domain/repositories/profile_repository.h"
#include "helper/get_di.h"
#include "support/api_fixture.h"
#include "support/double_program_client.h"
#include "support/fake_secret_store.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace BackendDoubleProfileTest {

// The standalone double's profile fixture, spoken to by the program's own client, so the fixture
// stays readable by the program's rules and keeps what it is sent.
class TestBackendDoubleProfile : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    DoubleProgramClient _double;
    std::unique_ptr<AuthTokenStore> _tokens;
    // Built on _tokens and _double and declared after them, so member destruction also releases it
    // before them.
    std::unique_ptr<ProfileRepository> _repository;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;

private Q_SLOTS:
    void initTestCase() {
        // The lines below take the double's secrets, client and store, so it is started first. If
        // this check fails, Qt Test runs none of the test functions, and the null repository is
        // not reached.
        QVERIFY2(_double.start(), qPrintable(_double.error()));
        _tokens = std::make_unique<AuthTokenStore>(&_double.secrets());
        _repository =
            std::make_unique<ProfileRepository>(_double.client(), _double.store(), *_tokens);
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }

    void cleanupTestCase() {
        _repository.reset();
        _double.stop();
        Get::reset();
    }

    void profileReadsWithItsRestaurant() {
        const auto profile = awaitTask(_repository->getProfileInfo());
        QVERIFY(profile);
        QCOMPARE(profile->fName, std::optional<QString>("Maria"));
        QVERIFY(profile->themeColor);
        const auto restaurant = profile->currentRestaurant();
        QVERIFY(restaurant);
        QCOMPARE(restaurant->id, std::optional<qint64>(10));
        QVERIFY(restaurant->discount);
        QVERIFY(restaurant->schedules && !restaurant->schedules->isEmpty());
        // Five characters fit a time such as 08:30; with seconds, as in 08:30:00, there would be
        // eight.
        QCOMPARE(restaurant->schedules->first().openingTime.size(), 5);
        QVERIFY(_snackbar->custom.isEmpty());
    }

    void editAndColourAreKept() {
        ProfileModel edited;
        edited.fName = "Ana";
        edited.lName = "Lima";
        edited.phone = "+5511912345678";
        const QString photo = _dir.path() + "/ana.png";
        {
            // The block ends before updateProfile gets the path, so the destructor has closed the
            // file and its three bytes are on disk by then.
            QFile f(photo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("png");
        }
        QVERIFY(awaitTask(_repository->updateProfile(edited, photo)));
        QVERIFY(awaitTask(_repository->updateThemeColor("#7C4DFF")));
        QCOMPARE(awaitTask(_repository->getMyThemeColor()), std::optional<QString>("#7C4DFF"));
        const auto profile = awaitTask(_repository->getProfileInfo());
        QVERIFY(profile);
        QCOMPARE(profile->fName, std::optional<QString>("Ana"));
        QCOMPARE(profile->phone, std::optional<QString>("+5511912345678"));
        // The upload was given a full path, yet the profile holds the bare file name.
        QCOMPARE(profile->image, std::optional<QString>("ana.png"));
        QCOMPARE(profile->themeColor, std::optional<QString>("#7C4DFF"));
        // The edit never set an email, so the fixture's address has to survive an update that
        // leaves it out.
        QCOMPARE(profile->email, std::optional<QString>("maria@example.com"));
    }

    // Last: the account is gone for the rest of the run.
    void removedAccountNoLongerLoads() {
        const ResponseModel removed = awaitTask(_repository->deleteVendor());
        QVERIFY(removed.isSuccess);
        QVERIFY(removed.message && !removed.message->isEmpty());
        QVERIFY(!awaitTask(_repository->getProfileInfo()));
    }
};

}  // namespace BackendDoubleProfileTest

QTEST_GUILESS_MAIN(BackendDoubleProfileTest::TestBackendDoubleProfile)
#include "tst_backend_double_profile.moc"
