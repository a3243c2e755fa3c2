// The printing transports' costs: building the ESC/POS stream of a 4 KB receipt with a logo in
// front (the block as the logo download leaves it, and the raster made from a decoded picture),
// and a send of that stream to a printer on loopback, the way the send path goes (connect with
// its time-out inside the Wi-Fi binding, one write, flush, close) against a bare QTcpSocket
// write of the same bytes.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <future>

#include <qcoro/qcoroabstractsocket.h>
#include <qcoro/qcoroiodevice.h>

#include "features/printer/helpers/print_logo_helper.h"
#include "features/printer/helpers/print_target_writer.h"
#include "features/printer/helpers/wifi_route.h"
#include "support/task_runner.h"

namespace {

// About 4 KB of receipt: 48-column lines with accents, as a conferência prints them.
QString receiptText() {
    QString text = QStringLiteral("\n");
    int line = 0;
    while (text.size() < 4096) {
        text += QStringLiteral("%1x Pão de queijo com requeijão — mesa 12   R$ 12,50\n")
                    .arg(++line, 2, 10, QLatin1Char('0'));
    }
    return text + QStringLiteral("\n\n");
}

QImage logoPicture() {
    QImage image(400, 240, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 255) / 400, (y * 255) / 240, ((x + y) * 7) % 256));
    return image;
}

// A printer on a thread of its own: it reads every connection to its end and drops it.
class SinkThread final : public QThread {
public:
    quint16 startListening() {
        std::future<quint16> ready = _ready.get_future();
        QThread::start();
        return ready.get();
    }
    void stop() {
        quit();
        wait();
    }

protected:
    void run() override {
        QTcpServer server;
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [socket] { socket->readAll(); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        server.listen(QHostAddress::LocalHost, 0);
        _ready.set_value(server.serverPort());
        exec();
    }

private:
    std::promise<quint16> _ready;
};

// The sink's port, set once in main.
quint16 g_port = 0;

}  // namespace

static void BM_PayloadWithLogoBlock(benchmark::State& state) {
    const QString text = receiptText();
    const QByteArray logo = logoBlockFromImage(logoPicture());
    for (auto _ : state) {
        QByteArray bytes = escPosReceiptBytes(logo, text, true);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(escPosReceiptBytes(logo, text, true).size());
}
BENCHMARK(BM_PayloadWithLogoBlock)->Unit(benchmark::kMicrosecond);

static void BM_LogoRasterFromPicture(benchmark::State& state) {
    const QImage picture = logoPicture();
    for (auto _ : state) {
        QByteArray block = logoBlockFromImage(picture);
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_LogoRasterFromPicture)->Unit(benchmark::kMicrosecond);

static QCoro::Task<bool> sendAsThePrinterPathDoes(QByteArray bytes) {
    // Named, not made in the call below: GCC 12 destroys a temporary argument of an awaited call
    // twice.
    std::function<QCoro::Task<bool>()> send = [bytes]() -> QCoro::Task<bool> {
        QTcpSocket socket;
        if (!co_await qCoro(socket).connectToHost(QHostAddress(QHostAddress::LocalHost), g_port,
                                                  QIODevice::ReadWrite,
                                                  std::chrono::milliseconds(5000)))
            co_return false;
        socket.write(bytes);
        socket.flush();
        while (socket.bytesToWrite() > 0)
            if (!co_await qCoro(socket).waitForBytesWritten(std::chrono::milliseconds(5000)))
                co_return false;
        socket.disconnectFromHost();
        co_return true;
    };
    co_return co_await WifiRoute::withWifi<bool>(std::move(send));
}

static void BM_SendThroughTheSendPath(benchmark::State& state) {
    const QByteArray bytes =
        escPosReceiptBytes(logoBlockFromImage(logoPicture()), receiptText(), true);
    for (auto _ : state) {
        if (!awaitTask(sendAsThePrinterPathDoes(bytes))) state.SkipWithError("send failed");
    }
}
BENCHMARK(BM_SendThroughTheSendPath)->Unit(benchmark::kMicrosecond);

static void BM_SendBareSocket(benchmark::State& state) {
    const QByteArray bytes =
        escPosReceiptBytes(logoBlockFromImage(logoPicture()), receiptText(), true);
    for (auto _ : state) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, g_port);
        if (!socket.waitForConnected(5000)) state.SkipWithError("connect failed");
        socket.write(bytes);
        while (socket.bytesToWrite() > 0) socket.waitForBytesWritten(5000);
        socket.disconnectFromHost();
    }
}
BENCHMARK(BM_SendBareSocket)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SinkThread sink;
    g_port = sink.startListening();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sink.stop();
    return 0;
}
