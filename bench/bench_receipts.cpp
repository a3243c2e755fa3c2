// The receipts' costs: the full conferência of an order with 100 lines (flavours, variations and
// add-ons among them) at 48 columns, and the NFC-e block at 48 columns with its QR raster for a
// 179-byte consultation address (version 9, 53 modules, 318 dot rows).

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench_main.h"
#include "features/order/domain/models/order_details_model.h"
#include "features/order/domain/models/order_model.h"
#include "features/print_template/helpers/fiscal_receipt_helper.h"
#include "features/print_template/helpers/receipt_builder.h"
#include "util/json.h"

namespace {

// The amounts are fixed text, not summed from benchItems, so changing the items leaves them as
// they are. They agree among themselves: 4330 handed over less the 4321.5 of the order gives the
// troco of 8.5. A change to one needs the other two changed with it.
OrderModel benchOrder() {
    return OrderModel::fromJson(Json::parse(R"({
        "id": 5001, "created_at": "2025-03-05T12:07:00Z", "order_type": "delivery",
        "customer": {"f_name": "Maria", "l_name": "Souza", "phone": "11987654321"},
        "delivery_address": {"address": "Avenida Brigadeiro Faria Lima, 1811 - Jardim Paulistano",
            "road": "Rua Funchal", "house": "12"},
        "order_note": "Sem talheres", "order_amount": 4321.5, "restaurant_discount_amount": 10,
        "delivery_charge": 7, "troco": "8.5", "payment_method": "cash_on_delivery",
        "offline_payment": {"method_id": "1", "input": [{"user_input": "troco_para",
            "user_data": "4330"}]}
    })"));
}

// Four kinds of line, repeated in turn, so that the receipt meets add-ons, two flavours with a
// note on one, a single flavour with a note on the line, and a plain product.
QList<OrderDetailsModel> benchItems() {
    const Json kinds = Json::parse(R"([
        {"food_details": {"name": "X-Burger da Casa"}, "price": 25, "quantity": 2,
         "total_add_on_price": 6, "add_ons": [{"name": "Bacon", "price": 3, "quantity": 1}],
         "variation": [{"name": "Ponto", "type": "single", "values": [{"label": "Ao ponto"}]}]},
        {"food_details": {"name": "Meio a Meio"}, "price": 60, "quantity": 1,
         "variation": [{"type": "GG", "price": 0}],
         "flavors": [{"name": "Calabresa"}, {"name": "Portuguesa", "note": "sem cebola"}]},
        {"food_details": {"name": "Pizza Grande Especial da Casa com Borda"}, "price": 79.9,
         "quantity": 1, "note": "bem assada", "flavors": [{"name": "Frango"}]},
        {"food_details": {"name": "Refrigerante lata"}, "price": 6.5, "quantity": 3}
    ])");
    QList<OrderDetailsModel> out;
    for (int i = 0; i < 100; ++i)
        out.append(OrderDetailsModel::fromJson(kinds[std::size_t(i % 4)]));
    return out;
}

void BM_FullReceiptOf100Lines(benchmark::State& state) {
    // Order and items are parsed before the loop, so the timing holds the building of the text and
    // not the reading of JSON.
    const OrderModel order = benchOrder();
    const QList<OrderDetailsModel> items = benchItems();
    for (auto _ : state) {
        QString text = ReceiptBuilder::buildFullReceipt(items, false, order,
                                                        "Pizzaria Bella Napoli", std::nullopt, 48);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FullReceiptOf100Lines)->Unit(benchmark::kMillisecond);

void BM_FiscalBlockWithQr(benchmark::State& state) {
    FiscalReceiptData status;
    status.chaveAcesso = QStringLiteral("35250312345678000199650010000012341000012345");
    status.protocolo = QStringLiteral("135250000012345");
    status.urlConsultaChave = QStringLiteral("https://www.fazenda.pr.gov.br/nfce/consulta");
    // Reads chaveAcesso through its optional, so the key must be set first. The length matters to
    // the cost: 44 characters of address, 44 of key and 91 of suffix make the 179 bytes that
    // settle the QR's size.
    status.qrCodeUrl =
        QStringLiteral("https://www.fazenda.pr.gov.br/nfce/qrcode?p=") + *status.chaveAcesso +
        QStringLiteral(
            "|2|1|1|8D3A4F0C1B2E5D6A7F8091A2B3C4D5E6F708192A3B4C5D6E7F8091A2B3C4D5E6F7"
            "08192A3B4C5D6E7F80");
    for (auto _ : state) {
        // The status is only read here, so every pass encodes the same address and draws the
        // raster anew.
        std::optional<QString> block = FiscalReceiptHelper::buildFiscalBlock(status, 48);
        benchmark::DoNotOptimize(block);
    }
}
BENCHMARK(BM_FiscalBlockWithQr)->Unit(benchmark::kMillisecond);

}  // namespace

// Both benchmarks build text without a window, so the core application is enough.
int main(int argc, char** argv) {
    return benchMain<QCoreApplication>(argc, argv);
}
