/*
 * Pins the exact wording and icons that DeviceSessionTexts gives for a device session. Time
 * differences are measured from one fixed moment passed in as an argument, so the results do not
 * depend on the day of the run. Qt Test pairs a slot with the "_data" slot of the same name and
 * runs it once for each row. Optional fields travel through the tables as plain strings, with an
 * empty one turned into std::nullopt before the call.
 */
#include <QtTest>

#include "features/device_session/device_session_model.h"
#include "features/device_session/device_session_texts.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace DeviceSessionTextsTest {

namespace {

// Local noon, because the expected texts are in local time: seven days back has to read
// "03/05/2024 12:00".
const QDateTime now(QDate(2024, 5, 10), QTime(12, 0), Qt::LocalTime);

DeviceSessionModel sessionWith(std::optional<QString> name, std::optional<QString> model,
                               std::optional<QString> version) {
    DeviceSessionModel s;
    s.deviceUuid = QStringLiteral("u-1");
    s.deviceName = std::move(name);
    s.model = std::move(model);
    s.osVersion = std::move(version);
    return s;
}

}  // namespace

class TestDeviceSessionTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows sit close to both sides of a change of unit, and units are cut, not rounded: 23 h 59
    // min is 86340 s, which still gives "há 23 h".
    void lastSeenIsToldInWholeUnits_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 s") << qint64(59) << "agora mesmo";
        QTest::newRow("61 s") << qint64(61) << "há 1 min";
        QTest::newRow("59 min") << qint64(59 * 60) << "há 59 min";
        QTest::newRow("60 min") << qint64(60 * 60) << "há 1 h";
        QTest::newRow("23 h 59 min") << qint64(23 * 3600 + 59 * 60) << "há 23 h";
        QTest::newRow("24 h") << qint64(24 * 3600) << "ontem";
        // "ontem" counts blocks of 24 hours, not calendar days: 47 h before noon on 10 May is
        // 13:00 on 8 May.
        QTest::newRow("47 h") << qint64(47 * 3600) << "ontem";
        QTest::newRow("48 h") << qint64(48 * 3600) << "há 2 dias";
        QTest::newRow("6 days 23 h") << qint64(6 * 86400 + 23 * 3600) << "há 6 dias";
        QTest::newRow("7 days") << qint64(7 * 86400) << "03/05/2024 12:00";
        // A negative value puts the moment after now, as when the clocks of server and device
        // differ. It must not produce a negative count.
        QTest::newRow("a few minutes ahead") << qint64(-5 * 60) << "agora mesmo";
        QTest::newRow("a day ahead") << qint64(-86400) << "agora mesmo";
    }

    void lastSeenIsToldInWholeUnits() {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        QCOMPARE(DeviceSessionTexts::relativeTime(now.addSecs(-secondsAgo), now), text);
    }

    // A moment the server gives in UTC is shown in local time.
    void datesAreShownInLocalTime() {
        // addDays works on the UTC value, so only the conversion back to local time can give 12:00
        // in a zone with another offset.
        const QDateTime utc = now.toUTC().addDays(-10);
        QCOMPARE(DeviceSessionTexts::dateTime(utc), QString("30/04/2024 12:00"));
        QCOMPARE(DeviceSessionTexts::relativeTime(utc, now), QString("30/04/2024 12:00"));
    }

    void theDeviceLineNeedsAModel_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("line");
        QTest::newRow("both") << "Dell Vostro"
                              << "Windows 11 23H2"
                              << "Dell Vostro · Windows 11 23H2";
        QTest::newRow("model alone") << "Dell Vostro"
                                     << ""
                                     << "Dell Vostro";
        QTest::newRow("version without model") << ""
                                               << "Windows 11"
                                               << "";
    }

    void theDeviceLineNeedsAModel() {
        QFETCH(QString, model);
        QFETCH(QString, version);
        QFETCH(QString, line);
        // The name passed here is present but empty, and the device line must come out the same
        // whatever it holds.
        const auto got = DeviceSessionTexts::deviceLine(
            sessionWith(QString(), model.isEmpty() ? std::nullopt : std::optional<QString>(model),
                        version.isEmpty() ? std::nullopt : std::optional<QString>(version)));
        QCOMPARE(got.value_or(QString()), line);
        // value_or hides the difference between no line and an empty one, so has_value is checked
        // too.
        QCOMPARE(got.has_value(), !line.isEmpty());
    }

    void aDeviceWithoutNameIsSemNome() {
        // A missing name and a name that is present but empty must both end in the same fallback.
        for (const std::optional<QString>& name :
             {std::optional<QString>(), std::optional<QString>(QString())}) {
            const DeviceSessionModel s = sessionWith(name, std::nullopt, std::nullopt);
            QCOMPARE(DeviceSessionTexts::displayName(s), QString("Sem nome"));
            QCOMPARE(DeviceSessionTexts::removalQuestion(s),
                     QString("Remover \"Sem nome\" da lista?\n\nO dispositivo poderá se "
                             "reconectar ao fazer login novamente."));
        }
        QCOMPARE(DeviceSessionTexts::displayName(
                     sessionWith(QString("Caixa 1"), std::nullopt, std::nullopt)),
                 QString("Caixa 1"));
    }

    void thePlatformChoosesTheIcon_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("icon");
        QTest::newRow("android") << "android" << MaterialIcons::android;
        QTest::newRow("ios") << "ios" << MaterialIcons::phoneIphone;
        // Together with "macOS" below, this row requires the match to ignore case.
        QTest::newRow("WINDOWS in capitals") << "WINDOWS" << MaterialIcons::desktopWindows;
        QTest::newRow("macos") << "macOS" << MaterialIcons::laptop;
        QTest::newRow("linux") << "linux" << MaterialIcons::computer;
        QTest::newRow("web") << "web" << MaterialIcons::globe;
        QTest::newRow("other") << "tizen" << MaterialIcons::devices;
        // Becomes std::nullopt in the test, so a missing platform shares the icon of an unknown
        // one.
        QTest::newRow("none") << "" << MaterialIcons::devices;
    }

    void thePlatformChoosesTheIcon() {
        QFETCH(QString, platform);
        QFETCH(QString, icon);
        const std::optional<QString> given =
            platform.isEmpty() ? std::nullopt : std::optional<QString>(platform);
        QCOMPARE(DeviceSessionTexts::platformIcon(given), icon);
    }
};

}  // namespace DeviceSessionTextsTest

// No widget is created here, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(DeviceSessionTextsTest::TestDeviceSessionTexts)
#include "tst_device_session_texts.moc"
