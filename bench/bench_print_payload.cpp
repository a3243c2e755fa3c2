// The printing transports' costs: building the ESC/POS stream of a 4 KB receipt with a logo in
// front (the block as the logo download leaves it, and the raster made from a decoded picture),
// and a send of that stream to a printer on loopback through the printer controller against a
// bare QTcpSocket write of the same bytes.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <future>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "bench_main.h"
#include "features/printer/helpers/print_logo_helper.h"
#include "features/printer/helpers/print_target_writer.h"
#include "features/printer/printer_test_support.h"

namespace {

// About `size` characters of receipt (4 KB unless asked): 48-column lines with accents, as a
// conferência prints them.
QString receiptText(qsizetype size = 4096) {
    QString text = QStringLiteral("\n");
    int line = 0;
    while (text.size() < size) {
        text += QStringLiteral("%1x Pão de queijo com requeijão — mesa 12   R$ 12,50\n")
                    .arg(++line, 2, 10, QLatin1Char('0'));
    }
    return text + QStringLiteral("\n\n");
}

// Runs a send on an event loop that sleeps in poll until the socket has news, as the program's
// own loop does; the tests' task runner spins instead, which would bill its spinning to the send.
QCoro::Task<> settleInto(QCoro::Task<bool> task, bool* result, bool* ended, QEventLoop* loop) {
    *result = co_await std::move(task);
    *ended = true;
    loop->quit();
}

bool runOnBlockingLoop(QCoro::Task<bool> task) {
    QEventLoop loop;
    bool result = false;
    bool ended = false;
    QCoro::Task<> settling = settleInto(std::move(task), &result, &ended, &loop);
    if (!ended) loop.exec();
    return result;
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

// The printer controller's own send to a network printer on loopback: the record's route, the
// logo from the transport, the payload, the connect with its time-out inside the Wi-Fi binding,
// the write and the close, with the trace lines it prints on the way.
static void BM_SendThroughTheController(benchmark::State& state) {
    // The program's own connector, not the tests' recording one.
    ApiFixture api;
    PrinterRepository repository(api.client(), api.store());
    auto transport = std::make_shared<PrinterTestSupport::FakePrintTransport>();
    transport->logo = logoBlockFromImage(logoPicture());
    PrinterControllerDeps deps;
    deps.transport = transport;
    deps.tcp = std::make_shared<SocketTcpConnector>();
    deps.noticeSink = [] { return nullptr; };
    deps.isForeground = [] { return false; };
    deps.restaurantName = [] { return QString(); };
    PrinterController controller(repository, std::move(deps),
                                 PrinterTestSupport::ControllerFixture::quietOptions());
    const SavedPrinter target =
        PrinterTestSupport::printer(QStringLiteral("1"), PrinterConnectionType::wifi,
                                    QStringLiteral("127.0.0.1"), QString::number(g_port), true);
    const QString text = receiptText(state.range(0));
    // The trace goes to the console; the benchmark's table must stay readable, so the lines go to
    // the null device while the sends run, as they do for the program started from the desktop
    // (run with the output piped, the console is buffered there as it is for the program).
    std::fflush(stdout);
    const int console = ::dup(STDOUT_FILENO);
    const int sink = ::open("/dev/null", O_WRONLY);
    ::dup2(sink, STDOUT_FILENO);
    ::close(sink);
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    for (auto _ : state) {
        if (!runOnBlockingLoop(controller.sendTextToPrinter(target, text, true)))
            state.SkipWithError("send failed");
    }
    qInstallMessageHandler(previous);
    std::fflush(stdout);
    ::dup2(console, STDOUT_FILENO);
    ::close(console);
    controller.onClose();
    api.settle();
}
// A receipt of today's 4 KB and one ten times longer (a long table bill).
static void withReceiptSizes(benchmark::internal::Benchmark* bench) {
    bench->ArgName("chars")->Arg(4096)->Arg(40960)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_SendThroughTheController)->Apply(withReceiptSizes);

static void BM_SendBareSocket(benchmark::State& state) {
    const QByteArray bytes =
        escPosReceiptBytes(logoBlockFromImage(logoPicture()), receiptText(state.range(0)), true);
    // The same road without the controller: connect, one write, wait until the bytes are out,
    // close, all on the event loop as the program's sends run.
    for (auto _ : state) {
        QTcpSocket socket;
        QEventLoop loop;
        bool failed = false;
        QObject::connect(&socket, &QTcpSocket::connected, &socket,
                         [&socket, &bytes] { socket.write(bytes); });
        QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket, [&socket, &loop] {
            if (socket.bytesToWrite() > 0) return;
            socket.close();
            loop.quit();
        });
        QObject::connect(&socket, &QTcpSocket::errorOccurred, &socket, [&failed, &loop] {
            failed = true;
            loop.quit();
        });
        socket.connectToHost(QHostAddress::LocalHost, g_port);
        loop.exec();
        if (failed) state.SkipWithError("send failed");
    }
}
BENCHMARK(BM_SendBareSocket)->Apply(withReceiptSizes);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SinkThread sink;
    g_port = sink.startListening();
    const int code = runBenchmarks(argc, argv);
    sink.stop();
    return code;
}
