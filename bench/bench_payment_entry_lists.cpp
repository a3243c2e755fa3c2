// The delivery payment sheet holding 8 payment entries: one keystroke in an amount field, its
// mask, the sums, the summary and the finalise button drawn again.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include <memory>

#include "bench_main.h"
#include "features/payment/helpers/delivery_payment_rules.h"
#include "features/payment/widgets/payment_sheet.h"
#include "screen_bench_environment.h"
#include "util/json.h"

namespace {

// The sheet and its model are built once, outside the timed loop. Each round then sends one digit
// to the same amount field and runs frame(), so a sample holds the key's handling, the layouts it
// asked for and the painting of the whole sheet.
const QSize windowSize(1280, 800);

// What the window does between an event and the frame: the layouts asked for, then the picture.
void frame(QWidget& screen, QPixmap& target) {
    // Qt posts layout requests instead of running them at once; delivering them here puts their
    // cost into the sample.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    screen.render(&target);
    // No event loop runs between rounds, so widgets dropped with deleteLater would pile up if
    // their deletion were not delivered here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_PaymentAmountKeystroke(benchmark::State& state) {
    const OrderModel order = OrderModel::fromJson(
        Json{{"id", 1520}, {"order_amount", 812.4}, {"payment_method", "wallet"}});
    auto model = std::make_shared<DeliveryPaymentModel>(order, DeliveryPaymentDeps{},
                                                        DeliveryPaymentPrompts{});
    model->start();
    const QList<DeliveryPayKind> kinds{
        DeliveryPaymentRules::dinheiro(), DeliveryPaymentRules::pix(),
        DeliveryPaymentRules::credito(),  DeliveryPaymentRules::debito(),
        DeliveryPaymentRules::vale(),     DeliveryPaymentRules::crediario(),
        DeliveryPaymentRules::dinheiro(), DeliveryPaymentRules::pix()};
    for (const DeliveryPayKind& kind : kinds) model->addEntry(kind);
    DeliveryPaymentSheet sheet(model);
    sheet.resize(windowSize);
    sheet.show();
    QPixmap target(windowSize);
    frame(sheet, target);
    const QList<QLineEdit*> fields =
        sheet.findChildren<QLineEdit*>(QStringLiteral("deliveryPayAmount"));
    // Index 3 is the fourth field in findChildren order; value() gives null when there are fewer,
    // so the fields must exist by now.
    QLineEdit* field = fields.value(3);
    field->setFocus();
    field->clear();
    const QString digits = QStringLiteral("123456789");
    int typed = 0;
    for (auto _ : state) {
        // After nine digits the field is emptied off the clock, so the tenth round types "1"
        // again.
        if (typed == digits.size()) {
            state.PauseTiming();
            field->clear();
            typed = 0;
            state.ResumeTiming();
        }
        QTest::keyClick(field, digits.at(typed++).toLatin1());
        frame(sheet, target);
    }
    // Read back from the model, since two of the eight kinds added are repeats.
    state.counters["entries"] = double(model->entries().size());
}
BENCHMARK(BM_PaymentAmountKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchMain<ScreenBenchEnvironment>(argc, argv);
}
