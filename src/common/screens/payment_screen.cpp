/*
 * Builds the screen that waits while a payment runs in a separate browser window. The constructor
 * lays out the app bar and a turning indicator, then creates the handler and, for a web address,
 * the browser. Page loads and refusals flow from the browser to the handler, which can close the
 * browser through the callback it was given. The back arrow goes another way: it shows the leave
 * question as a detached task, and destroying the screen closes the browser.
 */
#include "common/screens/payment_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "common/widgets/custom_app_bar_widget.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/web/my_in_app_browser.h"
#include "platform/in_app_browser.h"
#include "util/app_logger.h"
#include "util/messages.h"

namespace {

// A turning arc. Its colour is the theme's, through the role "waitingIndicator".
class PaymentWaitingIndicator final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaymentWaitingIndicator)
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    static constexpr int side = 36;
    static constexpr int stepMs = 16;
    static constexpr int degreesPerStep = 6;

    explicit PaymentWaitingIndicator(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("paymentWaiting"));
        setProperty("themeRole", QStringLiteral("waitingIndicator"));
        setFixedSize(side, side);
        _timer.setInterval(stepMs);
        connect(&_timer, &QTimer::timeout, this, [this] {
            // Kept below 360, so the angle never grows without limit: 354 + 6 wraps to 0. Sixty
            // steps of 16 ms make one turn in about a second.
            _angle = (_angle + degreesPerStep) % 360;
            update();
        });
    }
    ~PaymentWaitingIndicator() override = default;

    QColor color() const { return _color; }
    void setColor(const QColor& color) {
        _color = color;
        update();
    }

protected:
    // The timer runs only between show and hide, so a hidden indicator causes no repaints.
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        _timer.start();
    }
    void hideEvent(QHideEvent* event) override {
        QWidget::hideEvent(event);
        _timer.stop();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Until a valid colour has been set through the property, the palette's highlight stands
        // in.
        QPen pen(_color.isValid() ? _color : palette().color(QPalette::Highlight));
        pen.setWidthF(4);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        // Half of the 4 pixel pen falls outside the arc's rectangle; an inset of 3 keeps the
        // stroke within the widget with a pixel to spare.
        const QRectF arc = QRectF(rect()).adjusted(3, 3, -3, -3);
        // QPainter counts in sixteenths of a degree, counter-clockwise. The minus sign makes the
        // growing angle turn clockwise, and 270 * 16 draws three quarters of a circle.
        painter.drawArc(arc, -_angle * 16, 270 * 16);
    }

private:
    QTimer _timer;
    QColor _color;
    int _angle = 0;
};

// Takes the question by value, so the coroutine's own frame holds it even if the screen is gone
// before the dialog is answered.
QCoro::Task<> askBeforeLeaving(ViewFactory question) {
    co_await Navigation::showView(ViewKind::dialog, std::move(question));
}

}  // namespace

PaymentScreen::PaymentScreen(QString redirectUrl, QString webAddress, InAppBrowserFactory* browsers,
                             ViewFactory leaveQuestion, QWidget* parent)
    : QWidget(parent),
      _redirectUrl(std::move(redirectUrl)),
      _leaveQuestion(std::move(leaveQuestion)) {
    setObjectName(QStringLiteral("paymentScreen"));

    auto* appBar = new CustomAppBarWidget(
        Messages::text(QStringLiteral("payment")), true, [this] { askToLeave(); }, nullptr, this);
    appBar->setObjectName(QStringLiteral("paymentAppBar"));

    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("paymentPage"));
    page->setProperty("themeRole", QStringLiteral("primarySurface"));
    page->setAttribute(Qt::WA_StyledBackground);
    auto* centre = new QWidget(page);
    centre->setMaximumWidth(maxContentWidth);
    auto* centreColumn = new QVBoxLayout(centre);
    centreColumn->addStretch(1);
    centreColumn->addWidget(new PaymentWaitingIndicator(centre), 0, Qt::AlignHCenter);
    centreColumn->addStretch(1);
    auto* pageRow = new QHBoxLayout(page);
    pageRow->setContentsMargins(0, 0, 0, 0);
    pageRow->addStretch(1);
    // The large stretch factor gives the centre nearly all the width up to its maximum; beyond
    // that the side stretches share the rest. At 1370 pixels each side gets 100.
    pageRow->addWidget(centre, maxContentWidth);
    pageRow->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(appBar);
    column->addWidget(page, 1);

    // Created before any path that can call it. The callback tests _browser because none exists
    // yet here, and none ever will on the two early returns below.
    _handler = std::make_unique<MyInAppBrowser>(std::move(webAddress), [this] {
        if (_browser) _browser->close();
    });
    // Read as the browser reads it: a blank or a stray character is escaped, not refused.
    const QUrl address(_redirectUrl);
    if (!InAppBrowserHandlers::isWebAddress(address)) {
        // From the event loop: the navigator is still putting this page up.
        QTimer::singleShot(0, this, [this] { _handler->onRefused(_redirectUrl); });
        return;
    }
    if (browsers) _browser = browsers->create();
    // Covers both a missing factory and a factory that returned nothing; the screen then stays up
    // with its indicator.
    if (!_browser) {
        AppLogger::instance().log(LogCategory::system,
                                  QStringLiteral("Pagamento sem navegador para abrir"), QString(),
                                  LogLevel::error);
        return;
    }
    // Both callbacks are set before open, so the first page load is already reported to the
    // handler.
    _browser->setOnLoadStart([this](const QString& address) { _handler->onLoadStart(address); });
    _browser->setOnRefused([this](const QString& address) { _handler->onRefused(address); });
    _browser->open(address);
}

PaymentScreen::~PaymentScreen() {
    // The handler is still alive here, since members are destroyed after this body has run.
    if (_browser) _browser->close();
}

void PaymentScreen::askToLeave() {
    if (!_leaveQuestion) return;
    // Passes a copy of the question, so the arrow can ask again after a dialog that did not leave
    // the screen.
    runDetached(askBeforeLeaving(_leaveQuestion),
                QStringLiteral("Confirmação de saída do pagamento"));
}

#include "payment_screen.moc"
