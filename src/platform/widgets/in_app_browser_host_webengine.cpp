// The browser program (quellix_browser): the program's browser windows on Qt WebEngine, in a
// process of their own, so that the engine's shared OpenGL contexts, the graphics drivers they
// load and the engine itself never weigh on the program. It shows the pages the program asks for
// over the local socket the program names, reports every page it starts to load, and ends when
// the program says "close", when the program goes, or when the person closes the window.
#include <QApplication>
#include <QCommandLineParser>
#include <QLocalSocket>
#include <QWindow>

#include <memory>

#include "platform/in_app_browser_channel.h"
#include "platform/widgets/in_app_browser_webengine.h"
#include "platform/widgets/web_engine_startup.h"

int main(int argc, char* argv[]) {
    // The engine's start-up settings come before the application object.
    WebEngineStartup::prepare();
    QApplication app(argc, argv);

    QCommandLineParser parser;
    const QCommandLineOption server(InAppBrowserChannel::serverOption,
                                    QStringLiteral("The program's local server."),
                                    QStringLiteral("name"));
    const QCommandLineOption transientFor(InAppBrowserChannel::transientForOption,
                                          QStringLiteral("The window to stay over."),
                                          QStringLiteral("id"));
    parser.addOption(server);
    parser.addOption(transientFor);
    parser.process(app);
    if (!parser.isSet(server)) return 2;

    bool hasParent = false;
    const WId parentId = parser.value(transientFor).toULongLong(&hasParent);
    // Null where the platform cannot hold a window of another process.
    QWindow* parent = hasParent ? QWindow::fromWinId(parentId) : nullptr;
    WebEngineInAppBrowserFactory factory(parent);
    const std::unique_ptr<InAppBrowser> browser = factory.create();

    QLocalSocket socket;
    browser->setOnLoadStart([&socket](const QString& address) {
        socket.write(InAppBrowserChannel::line(InAppBrowserChannel::loadStartEvent, address));
        socket.flush();
    });
    browser->setOnRefused([&socket](const QString& address) {
        socket.write(InAppBrowserChannel::line(InAppBrowserChannel::refusedEvent, address));
        socket.flush();
    });
    QByteArray input;
    QObject::connect(&socket, &QLocalSocket::readyRead, &app, [&] {
        input += socket.readAll();
        for (const auto& message : InAppBrowserChannel::takeMessages(input)) {
            if (message.word == InAppBrowserChannel::openCommand) {
                const QUrl address = QUrl::fromEncoded(message.address.toUtf8());
                if (address.isValid()) browser->open(address);
            } else if (message.word == InAppBrowserChannel::closeCommand) {
                browser->close();
                QCoreApplication::quit();
            }
        }
    });
    // Queued: a failed connection may be reported before the event loop runs.
    QObject::connect(&socket, &QLocalSocket::disconnected, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QObject::connect(
        &socket, &QLocalSocket::errorOccurred, &app,
        [&socket] {
            if (socket.state() != QLocalSocket::ConnectedState) QCoreApplication::exit(1);
        },
        Qt::QueuedConnection);
    socket.connectToServer(parser.value(server));

    const int result = app.exec();
    browser->close();
    return result;
}
