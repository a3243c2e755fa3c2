/*
 * Checks when CustomImageWidget sends a request and which state it shows, using a scripted backend
 * in place of a real one. init() gives each test a new backend and a new NetworkImageLoader, so
 * request counts start from nothing. The tests build widgets on addresses of that backend, let the
 * event loop run until a state settles, and then read the request counts. A negative result,
 * nothing asked, is only compared after queued work has run, since it would otherwise pass by
 * being early.
 */
#include <QtTest>

#include <QBuffer>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "api/network_image_loader.h"
#include "common/widgets/custom_image_widget.h"
#include "helper/get_di.h"
#include "support/backend_double.h"
#include "support/event_loop.h"
#include "util/json.h"

namespace CustomImageWidgetTest {

namespace {

// The buffer writes straight into bytes, so the whole PNG is there when save() returns. The fill
// matters because a new QImage starts with uninitialised pixels.
QByteArray pngOf(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The row number is the file name, so onlyRowsOnScreenAsk can read the row back out of a recorded
// request path.
QString rowPath(int row) {
    return QStringLiteral("/storage/app/public/product/%1.png").arg(row);
}

}  // namespace

// When a picture control asks for its picture, and what a rebuilt control asks for again.
class TestCustomImageWidget final : public QObject {
    Q_OBJECT

    std::unique_ptr<BackendDouble> _backend;

    // Takes the base address at each call, because init() replaces the backend for each test; it
    // can't be called before init() has made one.
    QString address(const QString& path) const { return _backend->baseUrl() + path; }

private Q_SLOTS:
    void init() {
        Get::reset();
        _backend = std::make_unique<BackendDouble>();
        // A failed check in init() makes QtTest skip the test function, so no test runs against a
        // backend that doesn't listen.
        QVERIFY(_backend->listen());
        for (int row = 0; row < 40; ++row)
            _backend->respond("GET", rowPath(row),
                              ScriptedResponse::text(200, pngOf({12, 10}), "image/png"));
        _backend->respond("GET", "/storage/app/public/product/missing.png",
                          ScriptedResponse::json(404, Json::object()));
        Get::putNew<NetworkImageLoader>();
    }
    void cleanup() {
        // The registry is emptied while the backend still exists, the reverse of the order in
        // which init() set them up.
        Get::reset();
        _backend.reset();
    }

    // A long list shows all its rows, but only those in the viewport ask; the rest ask once
    // scrolled to.
    void onlyRowsOnScreenAsk() {
        QScrollArea area;
        area.resize(200, 160);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        QList<CustomImageWidget*> rows;
        for (int row = 0; row < 40; ++row) {
            rows.append(new CustomImageWidget(address(rowPath(row)), 60, 50, BoxFit::cover));
            column->addWidget(rows.last());
        }
        // The layout is filled before setWidget(), as QScrollArea needs in order to size the
        // content. The area then owns the content and, through it, the rows.
        area.setWidget(content);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // A loaded first row proves that asking works; the queued work run after it gives a row
        // further down its chance to ask wrongly before the counts are read.
        QTRY_COMPARE(rows.first()->state(), CustomImageWidget::State::loaded);
        EventLoop::runQueued();
        // isVisible() is true for a shown widget even when it is scrolled out of the viewport, so
        // it can't tell which rows may ask.
        QVERIFY(rows.last()->isVisible());
        QCOMPARE(rows.last()->state(), CustomImageWidget::State::loading);
        QCOMPARE(_backend->requestCount(rowPath(39)), 0);
        for (const RecordedRequest& request : _backend->requests()) {
            // For example "/storage/app/public/product/7.png" gives "7.png", then "7", then row 7.
            // Nothing has scrolled yet, so a row's top within the content is also its distance
            // from the viewport's top.
            const int row = request.path.section(u'/', -1).section(u'.', 0, 0).toInt();
            QVERIFY2(rows.at(row)->geometry().top() < area.viewport()->height(),
                     qPrintable(request.path));
        }

        area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
        QTRY_COMPARE(rows.last()->state(), CustomImageWidget::State::loaded);
        QCOMPARE(_backend->requestCount(rowPath(39)), 1);
    }

    // A row rebuilt (a keystroke of a search) for an address already settled shows the outcome
    // at once, before any paint, and asks nobody.
    void aRebuiltRowShowsWhatIsKnownAtOnce_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("settled");
        QTest::newRow("a picture") << rowPath(3) << int(CustomImageWidget::State::loaded);
        QTest::newRow("not found")
            << "/storage/app/public/product/missing.png" << int(CustomImageWidget::State::failed);
    }
    void aRebuiltRowShowsWhatIsKnownAtOnce() {
        QFETCH(QString, path);
        QFETCH(int, settled);
        {
            // The inner scope destroys this widget before the rebuilds, so the outcome they show
            // can't come from a widget still alive.
            CustomImageWidget first(address(path), 40, 40, BoxFit::cover);
            QCOMPARE(first.state(), CustomImageWidget::State::loading);
            first.show();
            QTRY_COMPARE(int(first.state()), settled);
        }
        for (int rebuild = 0; rebuild < 3; ++rebuild) {
            CustomImageWidget again(address(path), 40, 40, BoxFit::cover);
            // Compared before show() and before the event loop runs, so the constructor itself
            // must have found the settled outcome.
            QCOMPARE(int(again.state()), settled);
            again.show();
            QVERIFY(QTest::qWaitForWindowExposed(&again));
            EventLoop::runQueued();
            QCOMPARE(int(again.state()), settled);
        }
        // Four widgets, one request. For the missing picture this also means that a 404 is
        // remembered and not tried again.
        QCOMPARE(_backend->requestCount(path), 1);
    }

    void rowsAskingAtOnceShareOneRequest() {
        // The held answer keeps the request open, so both widgets are sure to be waiting at the
        // same time.
        _backend->respond("GET", "/storage/app/public/product/slow.png",
                          ScriptedResponse::text(200, pngOf({12, 10}), "image/png").held());
        QWidget list;
        auto* column = new QVBoxLayout(&list);
        auto* first =
            new CustomImageWidget(address("/storage/app/public/product/slow.png"), 40, 40);
        auto* second =
            new CustomImageWidget(address("/storage/app/public/product/slow.png"), 40, 40);
        column->addWidget(first);
        column->addWidget(second);
        list.show();
        QTRY_COMPARE(_backend->heldCount(), 1);
        QCOMPARE(first->state(), CustomImageWidget::State::loading);
        QCOMPARE(second->state(), CustomImageWidget::State::loading);
        _backend->releaseHeld();
        QTRY_COMPARE(first->state(), CustomImageWidget::State::loaded);
        QTRY_COMPARE(second->state(), CustomImageWidget::State::loaded);
        // Counted after both have loaded, so a second request sent after the release would show up
        // here too.
        QCOMPARE(_backend->requestCount("/storage/app/public/product/slow.png"), 1);
    }

    // A record without a file name (a customer with no avatar) gives its base address and "/":
    // the placeholder shows at once and nothing is asked.
    void anAddressWithoutAFileNameIsNeverAsked() {
        // The address ends in "/", so nothing follows its last slash. The state is compared before
        // show(): the constructor alone must settle on failed and choose the fallback asset.
        CustomImageWidget avatar(address("/storage/app/public/profile/"), 35, 35, BoxFit::cover,
                                 QStringLiteral("assets/image/restaurant_cover.png"));
        QCOMPARE(avatar.state(), CustomImageWidget::State::failed);
        QCOMPARE(avatar.shownAsset(), QStringLiteral("assets/image/restaurant_cover.png"));
        avatar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&avatar));
        EventLoop::runQueued();
        QCOMPARE(avatar.state(), CustomImageWidget::State::failed);
        QCOMPARE(_backend->requestCount(), 0);
    }
};

}  // namespace CustomImageWidgetTest

// The test class is declared in a .cpp, so its moc output has to be included in the same file,
// after the class.
QTEST_MAIN(CustomImageWidgetTest::TestCustomImageWidget)
#include "tst_custom_image_widget.moc"
