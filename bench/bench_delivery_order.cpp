// The delivery entry's own work when an order is placed and when its fee is looked up: the body
// and the print record of a 30-line order, and the fee of an address among 500 neighbourhoods.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench_main.h"
#include "features/delivery_fee/controllers/delivery_fee_controller.h"
#include "features/delivery_order/helpers/delivery_order_placing.h"
#include "util/json.h"

namespace {

QList<std::shared_ptr<CartModel>> cartOf(int lines) {
    Json addOns = Json::array();
    for (int a = 0; a < 6; ++a)
        addOns.push_back(
            {{"id", 100 + a}, {"name", "Adicional " + std::to_string(a)}, {"price", 2.5}});
    QList<std::shared_ptr<CartModel>> cart;
    for (int i = 0; i < lines; ++i) {
        auto line = std::make_shared<CartModel>();
        line->product = Product::fromJson(Json{{"id", i + 1},
                                               {"name", "Pizza " + std::to_string(i)},
                                               {"price", 40 + i},
                                               {"tax", 5},
                                               {"add_ons", addOns}});
        line->price = 40 + i;
        line->discounted_price = 38 + i;
        line->discount_amount = 2;
        line->quantity = 1 + i % 3;
        Variation size;
        size.name = QStringLiteral("Tamanho");
        size.type = QStringLiteral("Grande");
        Variation border;
        border.name = QStringLiteral("Borda");
        border.type = QStringLiteral("Catupiry-Cheddar");
        line->variation = {size, border};
        // Both lists grow in step, so the entry at one index in each means the same add-on: id 100
        // comes with the product's first, id 101 with its second. The product must therefore have
        // been read with at least two add-ons.
        for (int a = 0; a < 2; ++a) {
            line->add_on_ids.append(CartModel::AddOn{100 + a, 1 + a});
            line->add_ons.append(line->product.addOns->at(a));
        }
        line->note = QStringLiteral("sem cebola");
        cart.append(line);
    }
    return cart;
}

// Building what is sent and what is printed, and writing the body out as the client sends it.
void BM_DeliveryOrderBuild30Lines(benchmark::State& state) {
    // The cart, restaurant and request are made before the loop, which keeps their cost out of the
    // measured time.
    const QList<std::shared_ptr<CartModel>> cart = cartOf(30);
    const Restaurant restaurant =
        Restaurant::fromJson(Json{{"id", 10}, {"tax", 10}, {"address", "Rua do Restaurante, 100"}});
    DeliveryOrderRequest request;
    request.customer.customerName = QStringLiteral("Ana Souza");
    request.customer.customerPhone = QStringLiteral("+55 (11) 98765-4321");
    request.customer.address = QStringLiteral("Rua das Flores, 12 - Centro");
    request.customer.paymentMethod = QStringLiteral("dinheiro");
    request.customer.orderType = QStringLiteral("delivery");
    request.deliveryFee = 7;
    request.neighborhood = QStringLiteral("Centro");
    // Read once, so that each turn builds its record for the same moment and reading the clock is
    // not measured.
    const QDateTime at = QDateTime::currentDateTimeUtc();
    for (auto _ : state) {
        const Json body = DeliveryOrderPlacing::orderBody(request, cart, restaurant);
        std::string sent = body.dump();
        TableOrderData record = DeliveryOrderPlacing::printRecord(
            request, cart, restaurant, QStringLiteral("Maria Souza"), at);
        benchmark::DoNotOptimize(sent);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_DeliveryOrderBuild30Lines)->Unit(benchmark::kMicrosecond);

// The worst case of the match: the address holds none of the neighbourhoods but the last.
void BM_DeliveryFeeMatch500(benchmark::State& state) {
    DeliveryFeeController::FeeList fees;
    // Fees run from 5 to 14 and the status is false at multiples of 7. The last entry, 499, leaves
    // remainder 2, so its status is true and its fee is 14.
    for (int i = 0; i < 500; ++i) {
        auto fee = std::make_shared<DeliveryFeeModel>();
        fee->neighborhood = QStringLiteral("Jardim São Bento %1").arg(i);
        fee->deliveryFee = 5 + i % 10;
        fee->status = i % 7 != 0;
        fees.append(fee);
    }
    // The address writes Sao without the tilde while the list has São, so a literal comparison
    // would not find the name. The street also contains Bento, a partial resemblance to the names
    // in the list.
    const QString address =
        QStringLiteral("Rua Doutor Antônio Bento de Araújo, 1234 - apto 56 - Jardim Sao Bento 499");
    for (auto _ : state) {
        DeliveryFeeController::FeePtr found = DeliveryFeeController::matchAddress(fees, address);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_DeliveryFeeMatch500)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return benchMain<QCoreApplication>(argc, argv);
}
