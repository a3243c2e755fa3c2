#include <QtTest>

#include <QTemporaryDir>

#include "platform/audio_player_loader.h"
#include "util/app_logger.h"

namespace AudioPlayerLoaderTest {

namespace {

QStringList loggedSince(qsizetype before) {
    QStringList logged;
    for (const LogEntry& entry : AppLogger::instance().memoryLogs().mid(before))
        logged.append(entry.message);
    return logged;
}

}  // namespace

class TestAudioPlayerLoader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Making the players costs nothing: the module comes with the first sound, once for all of
    // them.
    void theModuleLoadsAtTheFirstSoundOnly() {
        AudioPlayerLoader loader;
        const std::unique_ptr<AudioPlayer> first = loader.create();
        const std::unique_ptr<AudioPlayer> second = loader.create();
        first->stop();
        QVERIFY(!loader.isLoaded());
        const qsizetype before = AppLogger::instance().memoryLogs().size();
        first->play(QStringLiteral("notification.mp3"));
        QVERIFY(loader.isLoaded());
        second->play(QStringLiteral("payment_request_alert.wav"));
        first->stop();
        second->stop();
        QCOMPARE(loggedSince(before), QStringList());
    }

    // Without its module an alert stays silent and keeps going; the reason is logged once, not
    // at every ring.
    void aMissingModuleIsSilentAndLoggedOnce() {
        QTemporaryDir empty;
        AudioPlayerLoader loader(empty.path());
        const qsizetype before = AppLogger::instance().memoryLogs().size();
        const std::unique_ptr<AudioPlayer> player = loader.create();
        player->play(QStringLiteral("notification.mp3"));
        player->play(QStringLiteral("notification.mp3"));
        loader.create()->play(QStringLiteral("notification.mp3"));
        player->stop();
        QVERIFY(!loader.isLoaded());
        QCOMPARE(loggedSince(before), QStringList{QStringLiteral("Som de alerta indisponível")});
    }

    // A player may outlive the loader that made it (the container goes before the alerts).
    void aPlayerOutlivesItsLoader() {
        std::unique_ptr<AudioPlayer> player;
        {
            QTemporaryDir empty;
            AudioPlayerLoader loader(empty.path());
            player = loader.create();
        }
        const qsizetype before = AppLogger::instance().memoryLogs().size();
        player->play(QStringLiteral("notification.mp3"));
        player->stop();
        QCOMPARE(loggedSince(before), QStringList{QStringLiteral("Som de alerta indisponível")});
    }
};

}  // namespace AudioPlayerLoaderTest

QTEST_GUILESS_MAIN(AudioPlayerLoaderTest::TestAudioPlayerLoader)
#include "tst_audio_player_loader.moc"
