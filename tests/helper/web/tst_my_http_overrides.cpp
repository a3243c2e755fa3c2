#include <QtTest>

#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QSslSocket>

#include "helper/web/my_http_overrides.h"

namespace MyHttpOverridesTest {

// A real user reaches the back end over HTTPS: the program's clients must find the system's trusted
// authorities (the install script puts them on the machine) and verify servers against them.
class TestMyHttpOverrides : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theSystemsTrustedAuthoritiesAreFound() {
        QVERIFY2(QSslSocket::supportsSsl(), "no TLS backend");
        const auto authorities = QSslConfiguration::systemCaCertificates();
        QVERIFY2(authorities.size() > 10, "the system lists no trusted certificate authorities");
        MyHttpOverrides::install();
        std::unique_ptr<QNetworkAccessManager> client(MyHttpOverrides::createHttpClient());
        QVERIFY(client);
        const QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        // Qt loads the system's authorities when the first connection needs them; nothing here
        // replaces them or relaxes the check.
        QCOMPARE(configuration.peerVerifyMode(), QSslSocket::AutoVerifyPeer);
    }
};

}  // namespace MyHttpOverridesTest

QTEST_GUILESS_MAIN(MyHttpOverridesTest::TestMyHttpOverrides)
#include "tst_my_http_overrides.moc"
