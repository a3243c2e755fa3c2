// The delivery entry's customer step with 2,000 accounts of the customer register held: one
// keystroke in the phone field, its mask and its suggestions drawn.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include "catalogue_bench.h"
#include "features/auth/auth_registration.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/crediario_backend_double.h"
#include "features/crediario/crediario_registration.h"
#include "features/customer/customer_registration.h"
#include "features/delivery_order/screens/customer_form_screen.h"
#include "features/delivery_order/screens/delivery_order_routes.h"
#include "features/pos/pos_registration.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/splash/splash_registration.h"
#include "helper/get_di.h"
#include "util/app_constants.h"

namespace {

using CatalogueBench::frame;
using CatalogueBench::windowSize;

void BM_CustomerPhoneKeystroke(benchmark::State& state) {
    BackendDouble& backend = CatalogueBench::catalogue().wiring.backend();
    auto accounts = CrediarioBackendDouble::install(backend);
    CrediarioBackendDouble::seed(*accounts, 2'000);
    // A back end that sends the whole register at once: the most the step can hold.
    backend.on("GET", AppConstants::crediarioClientesUri, [accounts](const RecordedRequest&) {
        // The total equals the number of accounts in the data, and the request's query is not
        // looked at, so one answer carries all 2,000.
        return ScriptedResponse::json(
            200, Json{{"total_size", accounts->clientes.size()}, {"data", accounts->clientes}});
    });
    CustomerFormScreen screen(customerFormDeps(), {});
    screen.resize(windowSize);
    screen.show();
    // Bounds the wait below to 30 seconds, so a register that never arrives cannot hang the
    // program.
    QDeadlineTimer wait(30'000);
    CrediarioController& crediario = Get::find<CrediarioController>();
    // Waits for more than 20 accounts, not just for a list, so a short first page does not end the
    // wait. Events are processed in slices of up to 10 ms.
    while (!(crediario.clientes() && crediario.clientes()->size() > 20) && !wait.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    auto* phone = screen.findChild<QLineEdit*>(QStringLiteral("customerPhone"));
    phone->setFocus();
    QPixmap target(windowSize);
    const QString number = QStringLiteral("11987654321");
    int typed = 0;
    for (auto _ : state) {
        // After the eleventh digit the field goes back to its prefix with the clock stopped, so
        // the twelfth iteration types the first digit again and only keystrokes are timed.
        if (typed == number.size()) {
            state.PauseTiming();
            phone->setText(QStringLiteral("+55 "));
            typed = 0;
            state.ResumeTiming();
        }
        // The digits are plain Latin-1, so the conversion loses nothing.
        QTest::keyClick(phone, number.at(typed++).toLatin1());
        frame(screen, target);
    }
    // Taken from the controller, so a wait that ran out shows up as a smaller number.
    state.counters["accounts"] = double(crediario.clientes()->size());
}
BENCHMARK(BM_CustomerPhoneKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace

// The benchmark finds the CrediarioController through Get, so these registrations must have run
// before it starts.
int main(int argc, char** argv) {
    return CatalogueBench::runCatalogueBenchmarks(argc, argv, [] {
        registerAuth();
        registerProfile();
        registerSplash();
        registerRestaurant();
        registerCrediario();
        registerCustomer();
        registerPos();
    });
}
