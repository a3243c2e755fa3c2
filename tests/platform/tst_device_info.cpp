#include <QtTest>

#include <QSet>
#include <QSysInfo>

#include "platform/device_info.h"
#include "platform/secure_random.h"

namespace DeviceInfoTest {

// The platform's own device information and random source, as the device session reads them.
class TestDeviceInfo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theComputerNamesItself() {
        const std::unique_ptr<DeviceInfo> info = DeviceInfo::createDefault();
        const std::optional<DeviceInformation> read = info->read();
        QVERIFY(read);
        QVERIFY(!read->computerName.isEmpty());
#ifdef Q_OS_WIN
        // A feature-update label such as "23H2" or "2004", never the product name.
        QVERIFY(!read->displayVersion.contains(QLatin1String("Windows")));
#else
        QCOMPARE(read->computerName, QSysInfo::machineHostName());
        // Linux has no feature-update label.
        QCOMPARE(read->displayVersion, QString());
#endif
    }

    void randomBytesAreFreshEachTime() {
        QSet<QByteArray> seen;
        for (int i = 0; i < 64; ++i) {
            const QByteArray bytes = secureRandomBytes(16);
            QCOMPARE(bytes.size(), 16);
            seen.insert(bytes);
        }
        QCOMPARE(seen.size(), 64);
        // Every value of a byte turns up: nothing is stuck or cut to a smaller range.
        QSet<quint8> values;
        const QByteArray many = secureRandomBytes(16 * 1024);
        for (char c : many) values.insert(static_cast<quint8>(c));
        QCOMPARE(values.size(), 256);
    }
};

}  // namespace DeviceInfoTest

QTEST_GUILESS_MAIN(DeviceInfoTest::TestDeviceInfo)
#include "tst_device_info.moc"
