/*
 * Builds the stage for counter-sale tests: a cash register harness with a scripted product
 * catalogue, joined to real category and restaurant controllers. Product lists, barcode lookups
 * and categories are answered by the back-end double, while customization, sale finishing, card
 * terminal, PIX and audio are fakes that the harness owns. A test sets the fakes' public fields,
 * hands the result of `deps()` to the code under test, then reads what the fakes recorded. What
 * `deps()` returns points into the harness, so the harness has to outlive whatever uses it.
 */
#pragma once

#include <QUrlQuery>

#include <memory>

#include "features/caixa/caixa_test_support.h"
#include "features/caixa/widgets/caixa_pdv_deps.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/domain/repositories/category_repository.h"
#include "features/category/domain/services/category_service.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/domain/repositories/restaurant_repository.h"
#include "features/restaurant/domain/services/restaurant_service.h"
#include "interface/card_terminal_charge.h"
#include "interface/pix_payment_sheet.h"
#include "interface/sale_finishing.h"
#include "support/catalogue_fixture.h"
#include "support/fake_audio_player.h"
#include "util/json.h"

namespace CaixaPdvTestSupport {

using namespace CaixaTestSupport;

inline const QString productsPath = QStringLiteral("/api/v1/vendor/get-products-list");
inline const QString barcodePath = QStringLiteral("/api/v1/vendor/product/by-barcode");

// The product the scale labels name: code 123, sold by the kilogram at 10.00.
inline constexpr int weighedProductId = 8;

// The sheet as order taking would show it: every product asked for is recorded, and the test
// confirms the choices it wants.
class FakeCustomization final : public CaixaProductCustomization {
public:
    // `existing` holds whatever cart line the caller passed in, empty when it passed none.
    // `onConfirm` is kept so a test can call it later, once or several times, with the model it
    // chooses.
    struct Opened {
        Product product;
        std::optional<CaixaCartModel> existing;
        std::function<void(CaixaCartModel)> onConfirm;
    };
    // Returns without confirming anything, so until the test calls the stored `onConfirm` the
    // caller sees a sheet that is still open.
    void showProductCustomizationSheet(const Product& product,
                                       std::optional<CaixaCartModel> existingCart,
                                       std::function<void(CaixaCartModel)> onConfirm) override {
        opened.append({product, std::move(existingCart), std::move(onConfirm)});
    }
    QList<Opened> opened;
};

// The end of a sale as the printing would take it: every call, with whether the payment page
// still stood then.
class RecordingSaleFinishing final : public SaleFinishing {
public:
    // `what` is "finalize" or "share", which keeps both kinds of call in one list and so preserves
    // their order.
    struct Call {
        QString what;
        qint64 orderId = 0;
        bool respectAutoPrintSettings = false;
        bool pageOpen = false;
    };
    // `pageOpen` is asked at the moment of the call, not when the test checks it, because the page
    // may have closed by then. With no function set, the call is recorded as page not open.
    QCoro::Task<> finalizeSaleWithFeedback(qint64 orderId, bool respectAutoPrintSettings) override {
        calls.append({QStringLiteral("finalize"), orderId, respectAutoPrintSettings,
                      pageOpen ? pageOpen() : false});
        co_return;
    }
    // The two flags are fixed at false here: sharing has no auto-print setting and does not ask
    // `pageOpen`, so `pageOpen` says something only for "finalize" entries.
    QCoro::Task<> shareOrderReceipt(qint64 orderId) override {
        calls.append({QStringLiteral("share"), orderId, false, false});
        co_return;
    }
    QCoro::Task<bool> sendRawText(QString) override { co_return true; }
    std::function<bool()> pageOpen;
    QList<Call> calls;
};

// The card terminal: its flag, and charges answered with the next scripted result.
class FakeTerminal final : public CardTerminalCharge {
public:
    struct Charge {
        QString descricao;
        int tipoPagamento = 0;
        double valor = 0;
    };
    // Only reports the flag. The charge and presale methods below answer the same way whether
    // `ativo` is set or not.
    bool pinpdvAtivo() const override { return ativo; }
    // `nextResult` is not used up by a charge: it answers every later one too until the test
    // changes it. Left empty, the charge comes back without a result.
    QCoro::Task<std::optional<PinpdvChargeResult>> showPinpdvCharge(QString descricao,
                                                                    int tipoPagamento,
                                                                    double valor) override {
        charges.append({descricao, tipoPagamento, valor});
        co_return nextResult;
    }
    // Recorded in the same `Charge` shape as a real charge but in its own list, so a test can tell
    // the two apart. The last argument is not recorded.
    QCoro::Task<bool> enviarPreVenda(double valor, int tipoPagamento, QString descricao,
                                     std::optional<qint64>) override {
        presales.append({descricao, tipoPagamento, valor});
        co_return presaleAccepted;
    }
    // The callback is dropped, so changing `ativo` later notifies nobody; set it before the code
    // under test reads it.
    void watch(QObject*, std::function<void()>) override {}
    bool ativo = false;
    std::optional<PinpdvChargeResult> nextResult;
    bool presaleAccepted = true;
    QList<Charge> charges;
    QList<Charge> presales;
};

class RecordingPixSheet final : public PixPaymentSheet {
public:
    void showPixQrSheet(double amount) override { amounts.append(amount); }
    QList<double> amounts;
};

// The catalogue the counter sale sells from, served by the double: plain products, products with
// options, one off sale, and one sold by weight whose barcode is a scale's product code.
inline Json pdvCatalogue(int count) {
    Json products = CatalogueFixture::products(count);
    for (Json& p : products) {
        // Only the entry with the weighed id is rewritten. A catalogue built without that id
        // therefore has no weighed product, and a lookup of code 123 would not find this one.
        if (p["id"].get<int>() != weighedProductId) continue;
        p["barcode"] = "123";
        p["price"] = 10.0;
        p["name"] = "Queijo minas";
    }
    return products;
}

// The counter sale against the double: the cash register with an open session, the real
// catalogue and category controllers, and fakes for the neighbours behind seams.
class PdvHarness final {
public:
    // `products` is filled before the routes are set up, and each handler captures its own copy.
    // Changing `products` afterwards alters what `product()` returns but not what the double
    // serves.
    explicit PdvHarness(int productCount = 60) : products(pdvCatalogue(productCount)) {
        BackendDouble& backend = caixa.backend();
        const Json list = products;
        backend.on("GET", productsPath, [list](const RecordedRequest& r) {
            // Paging follows the request's own query. A missing or non-numeric `offset` or `limit`
            // turns into 0 through `toInt()`.
            const QUrlQuery q(r.query);
            return ScriptedResponse::json(
                200, CatalogueFixture::page(list, q.queryItemValue("offset").toInt(),
                                            q.queryItemValue("limit").toInt(), "all"));
        });
        backend.on("GET", barcodePath, [list](const RecordedRequest& r) {
            const QString code = QUrlQuery(r.query).queryItemValue("code").trimmed();
            for (const Json& p : list) {
                // A barcode may be stored as text or as a number, so anything that isn't a string
                // is compared by its JSON text: a numeric 123 matches the code "123" just as the
                // string does. The first match wins, and no match gives a 404.
                const Json& b = p["barcode"];
                const QString text = b.is_string() ? QString::fromStdString(b.get<std::string>())
                                                   : QString::fromStdString(b.dump());
                if (text == code) return ScriptedResponse::json(200, p);
            }
            return ScriptedResponse::json(404, Json{{"errors", Json::array()}});
        });
        backend.respond(
            "GET", "/api/v1/vendor/category/list",
            ScriptedResponse::json(200, Json::array({{{"id", 1}, {"name", "Lanches"}},
                                                     {{"id", 2}, {"name", "Bebidas"}},
                                                     {{"id", 77}, {"name", "Vazia"}}})));
        // Each layer is built on a reference to the one before, so the order is repository,
        // service, controller. The members are declared in that same order, which destroys them in
        // reverse, controller first.
        restaurantRepository = std::make_unique<RestaurantRepository>(caixa.api.client());
        restaurantService = std::make_unique<RestaurantService>(*restaurantRepository);
        restaurant = std::make_unique<RestaurantController>(*restaurantService);
        categoryRepository = std::make_unique<CategoryRepository>(caixa.api.client());
        categoryService = std::make_unique<CategoryService>(*categoryRepository);
        categories = std::make_unique<CategoryController>(*categoryService);
    }
    // Settles the API while the controllers and fakes are still alive, since members are destroyed
    // only after this body has run.
    ~PdvHarness() { caixa.api.settle(); }

    CaixaPdvDeps deps() {
        CaixaPdvDeps d;
        d.caixa.caixa = caixa.controller.get();
        d.caixa.printing = &caixa.printing;
        d.restaurant = restaurant.get();
        d.categories = categories.get();
        d.orderTaking = &caixa.orders;
        d.customization = &customization;
        d.saleFinishing = &finishing;
        d.terminal = &terminal;
        d.credit = &caixa.credit;
        d.pix = &pix;
        d.audio = &audio;
        // These two read the harness fields on each call, so a test can change `semAcesso` or
        // `mesas` after handing out the dependencies and the next call sees the new value.
        d.semAcessoAoCaixa = [this] { return semAcesso; };
        d.mesas = [this] { return mesas; };
        return d;
    }
    // A product of the catalogue as the back end sends it, read.
    Product product(int id) const { return Product::fromJson(products.at(id - 1)); }

    // Declared first so that it is destroyed last, after the repositories built on its client.
    CaixaHarness caixa;
    Json products;
    std::unique_ptr<RestaurantRepository> restaurantRepository;
    std::unique_ptr<RestaurantService> restaurantService;
    std::unique_ptr<RestaurantController> restaurant;
    std::unique_ptr<CategoryRepository> categoryRepository;
    std::unique_ptr<CategoryService> categoryService;
    std::unique_ptr<CategoryController> categories;
    FakeCustomization customization;
    RecordingSaleFinishing finishing;
    FakeTerminal terminal;
    RecordingPixSheet pix;
    FakeAudioPlayerFactory audio;
    bool semAcesso = false;
    QList<RestaurantTableModel> mesas;
};

}  // namespace CaixaPdvTestSupport
