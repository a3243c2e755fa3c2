#include "fixtures.h"
#include "fixtures_common.h"

#include "features/crediario/crediario_backend_double.h"

void installCrediarioFixtures(BackendDouble& backend) {
    const std::shared_ptr<CrediarioBackendDouble::State> state =
        CrediarioBackendDouble::install(backend);
    // Three hundred regulars, so the first page, the search and the totals work at the scale of a
    // restaurant with a long house-account book.
    CrediarioBackendDouble::seed(*state, 300);
    Json& sale = CrediarioBackendDouble::addTransacao(*state, 2, "venda", 100,
                                                      "Festa de aniversário", "aberta", 2.5);
    sale["data_vencimento"] = "2027-03-05";
    sale["itens"] = Json::array({Json{{"product_id", 1},
                                      {"nome_item", "Salgados (cento)"},
                                      {"preco_unit", 50.0},
                                      {"quantidade", 2},
                                      {"subtotal", 100.0}}});
    // The products offered are the catalogue's, as the credit-sale sheet lists them.
    state->produtosOnFirstUse = [&backend](CrediarioBackendDouble::State& s) {
        for (const Json& product : fixture::catalogueProducts(backend)) {
            Json p{{"id", product.value("id", Json())}, {"nome", product.value("name", Json(""))}};
            const Json price = product.value("price", Json(0.0));
            p["preco"] = price.is_number() ? price : Json(0.0);
            const Json stockType = product.value("stock_type", Json());
            p["stock_type"] = stockType.is_string() ? stockType : Json("unlimited");
            const Json stock = product.value("item_stock", Json());
            p["estoque"] = stock.is_number_integer() ? stock : Json(nullptr);
            if (p["id"].is_number_integer()) s.produtos.push_back(p);
        }
    };
}
