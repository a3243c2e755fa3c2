// The floor of the start-up benchmark: an empty Qt Widgets window that sends one request, the
// least any window of ours can cost. scripts/startup_bench.sh builds it and starts it beside the
// program, against the same address (QUELLIX_BASE_URL).
#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    // The program's window on a first start (MyApp::preferredSize): the window's backing store is
    // part of what any window costs.
    window.resize(1280, 800);
    window.show();
    QNetworkAccessManager network;
    const QUrl address(qEnvironmentVariable("QUELLIX_BASE_URL") + QStringLiteral("/api/v1/config"));
    QNetworkReply* reply = network.get(QNetworkRequest(address));
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    return app.exec();
}
