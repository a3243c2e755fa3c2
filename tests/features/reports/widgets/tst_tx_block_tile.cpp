/*
 * Tests the tile that shows one block of cash movements, from raw JSON to the words on the screen.
 * blockOf turns movements into a block, Tiles::make puts a tile on it, and texts reads back what
 * the tile shows under a given object name. Order details come through the registered order
 * service from a scripted back end, and a delivery tile asks for them as soon as it is made, so
 * the answer has to be scripted before make is called. Selection runs in a circle: the tile
 * reports a tap through toggleSelected and changes its look when setContext tells it to.
 */
#include <QtTest>

#include <QLabel>
#include <QToolButton>

#include <memory>

#include "features/caixa/domain/models/caixa_transacao_model.h"
#include "features/order/domain/services/order_service_interface.h"
#include "features/order/order_registration.h"
#include "features/order/widgets/order_details_ui.h"
#include "features/reports/helpers/transaction_blocks.h"
#include "features/reports/widgets/tx_block_tile.h"
#include "helper/get_di.h"
#include "helper/text/price_converter.h"
#include "support/event_loop.h"
#include "support/wiring_fixture.h"
#include "util/json.h"

namespace TxBlockTileTest {

namespace {

const QString orderPath = QStringLiteral("/api/v1/vendor/order");

// Parses the movements, groups them and hands back the first block only. The input has to form at
// least one block, since first() on an empty list is not allowed.
TxBlock blockOf(const char* movements) {
    QList<CaixaTransacaoModel> rows;
    for (const Json& m : Json::parse(movements)) rows.append(CaixaTransacaoModel::fromJson(m));
    return TransactionBlocks::_buildBlocks(rows).first();
}

// One movement is enough for a block. Its order_id is the number the tile later sends as
// "order_id=700".
const char* const delivery = R"([{"id":30,"tipo":"venda","metodo_pagamento":"pix","valor":42,
    "descricao":"Delivery #700","order_id":700,"created_at":"2024-05-02 19:00:00",
    "employee_name":"Maria","itens":[{"nome":"Pizza","quantidade":1,"subtotal":42}]}])";

// Three movements that make one block: 30 in cash and 20 by pix are paid, and 5 goes back as
// change, which leaves 45. The change is a "sangria" booked a second later that names the sale in
// its description. The second item has neither a name nor a quantity, which exercises the fallback
// texts.
const char* const counterSale = R"([
    {"id":1,"tipo":"venda","metodo_pagamento":"dinheiro","valor":30,"descricao":"Venda PDV 9",
     "created_at":"2024-05-02 10:00:00","caixa_session_id":3,
     "itens":[{"nome":"Coxinha","quantidade":2,"subtotal":17},{"subtotal":3}]},
    {"id":2,"tipo":"venda","metodo_pagamento":"pix","valor":20,"descricao":"Venda PDV 9",
     "created_at":"2024-05-02 10:00:00","caixa_session_id":3},
    {"id":3,"tipo":"sangria","metodo_pagamento":"dinheiro","valor":5,
     "descricao":"Troco de Venda PDV 9","created_at":"2024-05-02 10:00:01","caixa_session_id":3}])";

Json orderAnswer() {
    // The contact person of the address and the customer have different names and numbers, so the
    // checks can tell which of the two the tile uses.
    return Json::parse(R"({"id":700,"order_type":"delivery",
        "delivery_address":{"contact_person_name":"Helena Prado",
            "contact_person_number":"+5511955554444","address":"Rua Augusta, 1500"},
        "customer":{"f_name":"Ana","l_name":"Lima","phone":"+5511912345678"},
        "delivery_instruction":"Deixar na portaria","order_note":"Sem cebola"})");
}

// An elided label is asked for its full text, so the comparisons do not depend on how much fits
// the tile's width.
QString labelText(const QLabel* label) {
    const auto* elided = qobject_cast<const ElidedLabel*>(label);
    return elided ? elided->fullText() : label->text();
}

// What each shown widget of that name says: a label's text, or the words of a line's parts.
QStringList texts(QWidget* root, const char* name) {
    // Only labels with these object names count as the words of a line; other labels inside it are
    // left out.
    static const QStringList parts{"txLineText", "txDetailLabel", "txDetailValue", "rowLabel",
                                   "rowAmount"};
    QStringList out;
    for (QWidget* w : root->findChildren<QWidget*>(QLatin1String(name))) {
        // Visibility is judged relative to the tile, so a hidden line reads the same as one that
        // was never built. An empty result therefore means "not shown", not "does not exist".
        if (!w->isVisibleTo(root)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            out << labelText(l);
            continue;
        }
        // The named widget is a container here, so its parts are joined in the order they are
        // found, giving for example "Caixa|#3". Only the line as a whole was checked for
        // visibility, not each part.
        QStringList words;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (parts.contains(l->objectName())) words << labelText(l);
        out << words.join(QLatin1Char('|'));
    }
    return out;
}

// Tiles against the double, their orders asked through the program's order service.
struct Tiles {
    Tiles() {
        w.signIn(QStringLiteral("owner-token"));
        registerOrder();
        // The service is looked up when a tile asks for its order, so it only has to be registered
        // by then.
        deps.loadOrder = [](qint64 id) {
            return Get::find<OrderServiceInterface>().getOrderWithId(id);
        };
        // Adds one entry for each call, so the size of toggled is the number of selections
        // reported. The lambda holds on to this object, which therefore must not move while a tile
        // lives.
        deps.toggleSelected = [this](QList<qint64> ids) { toggled.append(ids); };
    }
    // The tile has no parent and belongs to the caller. It is built from deps as they stand at
    // this call, so a test that changes them does it before. Tests declare the tile after Tiles,
    // so it is gone before the things it uses.
    std::unique_ptr<TxBlockTile> make(const TxBlock& block, TxBlockTileContext context = {}) {
        auto tile = std::make_unique<TxBlockTile>(block, std::move(context), deps);
        tile->resize(520, 200);
        tile->show();
        return tile;
    }

    // Declared first and so destroyed last, after the deps whose loader works through it.
    WiringFixture w;
    TxBlockTileDeps deps;
    QList<QList<qint64>> toggled;
};

}  // namespace

class TestTxBlockTile final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The folded delivery tile asks for its order at once, shows that it is loading, then names
    // the customer and the address; unfolded, it shows the order's details without asking again.
    void aDeliveryTileAsksForItsOrderOnce() {
        Tiles t;
        QVERIFY(t.w.ready());
        // held() keeps the answer back until releaseHeld, which leaves time to look at the loading
        // state in between.
        t.w.backend().respond("GET", orderPath, ScriptedResponse::json(200, orderAnswer()).held());
        const std::unique_ptr<TxBlockTile> tile = t.make(blockOf(delivery));
        QVERIFY(t.w.backend().waitForHeld(1));
        QVERIFY(tile->isLoadingDetail());
        QCOMPARE(texts(tile.get(), "txBlockCustomerLoading"),
                 QStringList{"Carregando dados do cliente…"});
        t.w.backend().releaseHeld();
        QTRY_VERIFY(!tile->isLoadingDetail());
        // The name is that of the address's contact person, not of the customer record; the same
        // goes for the phone number further down.
        QCOMPARE(texts(tile.get(), "txBlockCustomer"), QStringList{"Helena Prado"});
        QCOMPARE(texts(tile.get(), "txBlockAddress"), QStringList{"Rua Augusta, 1500"});
        QCOMPARE(texts(tile.get(), "txBlockEmployee"), QStringList{"Maria"});
        QCOMPARE(texts(tile.get(), "txBlockPayment"), QStringList{"PIX"});
        // While the tile is folded its detail lines are not shown, although the order is already
        // here.
        QVERIFY(texts(tile.get(), "txDetailCliente").isEmpty());
        tile->tapHeader();
        // A plain comparison without waiting: the details were loaded while the tile was folded,
        // so they have to be there right after the tap.
        QCOMPARE(texts(tile.get(), "txDetailCliente"), QStringList{"Cliente|Helena Prado"});
        QCOMPARE(texts(tile.get(), "txDetailTelefone"), QStringList{"Telefone|+5511955554444"});
        QCOMPARE(texts(tile.get(), "txDetailEndereco"), QStringList{"Endereço|Rua Augusta, 1500"});
        QCOMPARE(texts(tile.get(), "txDetailInstrucao"),
                 QStringList{"Instrução de entrega|Deixar na portaria"});
        QCOMPARE(texts(tile.get(), "txDetailObservacao"), QStringList{"Observação|Sem cebola"});
        // Folds and unfolds once more; the request count below has to stay at 1.
        tile->tapHeader();
        tile->tapHeader();
        QVERIFY(t.w.settle());
        QCOMPARE(t.w.backend().requestCount(orderPath), 1);
        QCOMPARE(t.w.backend().requestsTo(orderPath).first().query, QStringLiteral("order_id=700"));
    }

    // An order the back end does not find: no customer on the folded tile, a note once unfolded,
    // and no second try for this tile.
    void anOrderThatCannotBeHadIsAskedForOnce() {
        Tiles t;
        QVERIFY(t.w.ready());
        t.w.backend().respond("GET", orderPath, ScriptedResponse::json(404, Json::object()));
        const std::unique_ptr<TxBlockTile> tile = t.make(blockOf(delivery));
        // Both halves are needed. "Not loading" is also true before any request has gone out, so
        // detailRequested has to confirm that the attempt was made and is over.
        QTRY_VERIFY(tile->detailRequested() && !tile->isLoadingDetail());
        QVERIFY(!tile->orderDetail());
        QVERIFY(texts(tile.get(), "txBlockCustomer").isEmpty());
        tile->tapHeader();
        QCOMPARE(texts(tile.get(), "txDetailFailed"),
                 QStringList{"Não foi possível carregar os detalhes do pedido."});
        // Folding and unfolding again must not bring a second request after the failure.
        tile->tapHeader();
        tile->tapHeader();
        QVERIFY(t.w.settle());
        QCOMPARE(t.w.backend().requestCount(orderPath), 1);
    }

    // A table sale without an order number unfolds to its items and payments only.
    void aTableSaleWithoutItsOrderAsksNothing() {
        Tiles t;
        QVERIFY(t.w.ready());
        // The block has neither an order_id nor a number in its description that leads to an
        // order. No answer is scripted either, since none should be asked for.
        const std::unique_ptr<TxBlockTile> tile = t.make(blockOf(R"([{"id":4,"tipo":"venda",
            "metodo_pagamento":"credito","valor":40,"descricao":"Mesa 5",
            "itens":[{"nome":"Suco","quantidade":2,"subtotal":18}]}])"));
        tile->tapHeader();
        QVERIFY(tile->isExpanded());
        QVERIFY(!tile->detailRequested());
        // The expected price goes through the same converter as the tile's, so the test fixes
        // which amount is shown and not how money is written.
        QCOMPARE(texts(tile.get(), "txItem"), QStringList{"2× Suco|" + PriceConverter::convertPrice(18)});
        QCOMPARE(texts(tile.get(), "txPayment"),
                 QStringList{"Crédito|" + PriceConverter::convertPrice(40)});
        QVERIFY(texts(tile.get(), "txDetailFailed").isEmpty());
        QVERIFY(t.w.settle());
        QCOMPARE(t.w.backend().requestCount(orderPath), 0);
    }

    // A counter sale of two methods with change: "Múltiplo (2)" folded; unfolded the gross
    // amounts and the change handed back.
    void aCounterSaleShowsItsPaymentsAndChange() {
        Tiles t;
        QVERIFY(t.w.ready());
        const std::unique_ptr<TxBlockTile> tile = t.make(blockOf(counterSale));
        QCOMPARE(texts(tile.get(), "txBlockPayment"), QStringList{"Múltiplo (2)"});
        QCOMPARE(texts(tile.get(), "txBlockDate"), QStringList{"02/05/2024 10:00  •  2 itens"});
        // The folded tile shows the net amount: 30 + 20 - 5 = 45.
        QCOMPARE(texts(tile.get(), "txBlockAmount"), QStringList{PriceConverter::convertPrice(45)});
        // A folded sale does not have its action row yet; findChild would find a hidden one too,
        // so the row must not exist at all.
        QVERIFY(!tile->findChild<QWidget*>("caixaMovimentoActions"));
        tile->tapHeader();
        // The item without name or quantity is still listed, as "0× -" with its price.
        QCOMPARE(texts(tile.get(), "txItem"),
                 (QStringList{"2× Coxinha|" + PriceConverter::convertPrice(17),
                              "0× -|" + PriceConverter::convertPrice(3)}));
        // The cash line keeps the full 30. The change is not taken off it but gets a line of its
        // own.
        QCOMPARE(texts(tile.get(), "txPayment"),
                 (QStringList{"Dinheiro|" + PriceConverter::convertPrice(30),
                              "PIX|" + PriceConverter::convertPrice(20)}));
        QCOMPARE(texts(tile.get(), "txTroco"),
                 QStringList{"Troco devolvido|− " + PriceConverter::convertPrice(5)});
        // A counter sale has no order details to fetch.
        QVERIFY(t.w.settle());
        QCOMPARE(t.w.backend().requestCount(orderPath), 0);
    }

    void theActionRowFollowsTheSessionAndTheViewer_data() {
        QTest::addColumn<bool>("sale");
        QTest::addColumn<bool>("sessionOpen");
        QTest::addColumn<bool>("canceled");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QStringList>("shown");
        // The names stand in the order in which the test below looks for them, because the two
        // lists are compared as they are.
        const QStringList all{"caixaAcaoImprimir", "caixaAcaoCompartilhar", "caixaAcaoExcluir"};
        const QStringList noDelete{"caixaAcaoImprimir", "caixaAcaoCompartilhar"};
        const QStringList closed{"caixaAcoesFechado"};
        QTest::newRow("a withdrawal of the open session") << false << true << false << false << all;
        QTest::newRow("an unfolded sale of the open session") << true << true << false << false << all;
        // Cancelling takes away the delete button only; printing and sharing remain.
        QTest::newRow("a cancelled sale") << true << true << true << false << noDelete;
        // Once the session is no longer open, a notice takes the place of the three buttons.
        QTest::newRow("an older session's withdrawal") << false << false << false << false << closed;
        // The session is open in this row, so it is the restriction alone that removes both the
        // buttons and the notice.
        QTest::newRow("the restricted viewer") << false << true << false << true << QStringList{};
    }
    void theActionRowFollowsTheSessionAndTheViewer() {
        QFETCH(bool, sale);
        QFETCH(bool, sessionOpen);
        QFETCH(bool, canceled);
        QFETCH(bool, restricted);
        QFETCH(QStringList, shown);
        Tiles t;
        QVERIFY(t.w.ready());
        t.deps.restrictedViewer = restricted;
        TxBlock block = sale ? blockOf(counterSale)
                             : blockOf(R"([{"id":11,"tipo":"sangria","metodo_pagamento":"dinheiro",
                                   "valor":50,"descricao":"Depósito","caixa_session_id":3}])");
        // Set on the finished block, so the same movements serve the normal and the cancelled
        // sale.
        block.canceled = canceled;
        TxBlockTileContext context;
        context.sessionOpen = sessionOpen;
        const std::unique_ptr<TxBlockTile> tile = t.make(block, context);
        // A sale has its action row only when unfolded, while a withdrawal shows it without a tap.
        if (sale) tile->tapHeader();
        QStringList found;
        for (const char* name : {"caixaAcaoImprimir", "caixaAcaoCompartilhar", "caixaAcaoExcluir",
                                 "caixaAcoesFechado"})
            if (QWidget* w = tile->findChild<QWidget*>(QLatin1String(name)); w && w->isVisibleTo(tile.get()))
                found << name;
        QCOMPARE(found, shown);
        QVERIFY(t.w.settle());
    }

    // In selection mode a tap picks every movement of the block, change included, and unfolds
    // nothing; the tile shows its tick once the report says it is picked.
    void inSelectionModeATapPicksTheWholeBlock() {
        Tiles t;
        QVERIFY(t.w.ready());
        TxBlockTileContext context;
        context.selectionMode = true;
        const std::unique_ptr<TxBlockTile> tile = t.make(blockOf(counterSale), context);
        auto* tick = tile->findChild<QLabel*>("txBlockTick");
        // The tick is there as soon as selection mode is on, in its unticked form, before anything
        // is picked.
        QVERIFY(tick->isVisibleTo(tile.get()));
        QTest::mouseClick(tile->findChild<QWidget*>("txBlockHeader"), Qt::LeftButton);
        QTRY_COMPARE(t.toggled.size(), 1);
        // Id 3 is the change. Leaving it out would split the sale, with its payments picked and
        // the money handed back left behind.
        QCOMPARE(t.toggled.first(), (QList<qint64>{1, 2, 3}));
        QVERIFY(!tile->isExpanded());
        const QString unticked = tick->text();
        context.selected = true;
        // The tap alone did not tick the tile: the picked state comes in through the context, and
        // only then does the tick change.
        tile->setContext(context);
        QVERIFY(tick->text() != unticked);
        // Both flags are cleared and the context is passed in again, and the tick has to disappear
        // with the mode.
        context.selectionMode = false;
        context.selected = false;
        tile->setContext(context);
        QVERIFY(!tick->isVisibleTo(tile.get()));
        QVERIFY(t.w.settle());
    }

    // A top-up shows its session's lines without unfolding, once the session list has it.
    void aTopUpShowsItsSession() {
        Tiles t;
        QVERIFY(t.w.ready());
        const TxBlock block = blockOf(R"([{"id":10,"tipo":"suprimento","metodo_pagamento":"dinheiro",
            "valor":100,"descricao":"Fundo","caixa_session_id":3}])");
        const std::unique_ptr<TxBlockTile> tile = t.make(block);
        // The movement names session 3, but the tile has no session data until the context brings
        // it, so no line is shown.
        QVERIFY(texts(tile.get(), "txSessionCaixa").isEmpty());
        TxBlockTileContext context;
        context.session = CaixaSessionModel::fromJson(Json::parse(
            R"({"id":3,"status":"closed","operador_nome":"Maria","opened_at":"2024-05-02 08:00:00"})"));
        tile->setContext(context);
        QCOMPARE(texts(tile.get(), "txSessionCaixa"), QStringList{"Caixa|#3"});
        QCOMPARE(texts(tile.get(), "txSessionOperador"), QStringList{"Operador|Maria"});
        // The session line has a two-digit year, unlike the four-digit one in the block's date
        // line.
        QCOMPARE(texts(tile.get(), "txSessionAberto"), QStringList{"Aberto em|02/05/24 08:00"});
        QVERIFY(!tile->isExpanded());
        QVERIFY(t.w.settle());
    }

    // The order's answer reaches a tile that is gone no more.
    void anAnswerAfterTheTileIsGoneIsDropped() {
        Tiles t;
        QVERIFY(t.w.ready());
        t.w.backend().respond("GET", orderPath, ScriptedResponse::json(200, orderAnswer()).held());
        std::unique_ptr<TxBlockTile> tile = t.make(blockOf(delivery));
        QVERIFY(t.w.backend().waitForHeld(1));
        // The tile is destroyed while its request is still waiting; the answer let go afterwards
        // must not touch it. Coming through settle without a crash is the main check here.
        tile.reset();
        t.w.backend().releaseHeld();
        QVERIFY(t.w.settle());
        QCOMPARE(t.w.backend().requestCount(orderPath), 1);
    }
};

}  // namespace TxBlockTileTest

// As widgets are shown, the test needs the full application object that QTEST_MAIN provides.
QTEST_MAIN(TxBlockTileTest::TestTxBlockTile)
#include "tst_tx_block_tile.moc"
