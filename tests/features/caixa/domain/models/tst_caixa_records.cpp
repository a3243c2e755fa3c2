/*
 * Checks how the cash-register models turn JSON into values and back. Each case parses a literal
 * text, hands it to a model's static fromJson and then compares fields, the exception raised or
 * the JSON that toJson gives. Qt Test runs the private slots, and a slot whose name ends in _data
 * fills the table from which its partner takes one row per run. The cases share no state, so one
 * can run alone or be moved without touching the others.
 */
#include <QtTest>

#include "features/caixa/domain/models/caixa_item_model.h"
#include "features/caixa/domain/models/caixa_session_model.h"
#include "features/caixa/domain/models/caixa_transacao_model.h"
#include "features/caixa/domain/models/caixa_transacao_resumo_model.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace CaixaRecordsTest {

namespace {

Json parsed(const QByteArray& text) {
    return Json::parse(text.toStdString());
}

// Gives the keys in the order in which the object iterates them. The caller compares the result
// with an ordered list, so sorting here would hide a change in the written order.
QStringList keysOf(const Json& object) {
    QStringList out;
    for (auto it = object.begin(); it != object.end(); ++it)
        out << QString::fromStdString(it.key());
    return out;
}

}  // namespace

// The cash-register records as the back end sends them: strict ids and texts, lenient money, and
// what is written back.
class TestCaixaRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Reads three keys, then compares the whole record with one built by hand from a default
    // record. Checks on single fields would miss a reader that fills in a zero total for a key
    // that was not sent; the last comparison is there for that.
    void aMinimalOpenSessionLeavesEverythingElseAbsent() {
        const CaixaSessionModel s = CaixaSessionModel::fromJson(
            parsed(R"({"id": 5, "status": "open", "fundo_inicial": "150.00"})"));
        QVERIFY(s.isOpen());
        QCOMPARE(s.id, std::optional<qint64>(5));
        QCOMPARE(s.fundoInicial, std::optional<double>(150.0));
        CaixaSessionModel expected;
        expected.id = 5;
        expected.status = QStringLiteral("open");
        expected.fundoInicial = 150.0;
        QCOMPARE(s, expected);
    }

    void onlyTheExactWordOpenIsAnOpenSession_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("open");
        QTest::newRow("open") << QByteArray(R"({"status": "open"})") << true;
        QTest::newRow("closed") << QByteArray(R"({"status": "closed"})") << false;
        // Case is not folded and blanks are not trimmed: "OPEN" and " open" are read without an
        // error, yet the session does not count as open.
        QTest::newRow("capitals") << QByteArray(R"({"status": "OPEN"})") << false;
        QTest::newRow("padded") << QByteArray(R"({"status": " open"})") << false;
        // A null status and a missing one are both accepted by the reader and both mean not open,
        // so isOpen needs no check for presence beforehand.
        QTest::newRow("null") << QByteArray(R"({"status": null})") << false;
        QTest::newRow("absent") << QByteArray(R"({})") << false;
    }
    void onlyTheExactWordOpenIsAnOpenSession() {
        QFETCH(QByteArray, json);
        QFETCH(bool, open);
        QCOMPARE(CaixaSessionModel::fromJson(parsed(json)).isOpen(), open);
    }

    // Money arrives as numbers or as texts with a decimal point; anything else is simply unknown.
    void lenientMoneyNeverFailsTheRead_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("present");
        // The amount is compared only in rows where present is true; the 0.0 in the other rows is
        // a filler and does not mean that zero is read.
        QTest::addColumn<double>("amount");
        QTest::newRow("integer") << QByteArray("150") << true << 150.0;
        QTest::newRow("fraction") << QByteArray("150.5") << true << 150.5;
        QTest::newRow("text with point") << QByteArray(R"("150.00")") << true << 150.0;
        // A decimal comma is not converted: "150,00" gives no amount at all, neither 150 nor
        // 15000.
        QTest::newRow("text with comma") << QByteArray(R"("150,00")") << false << 0.0;
        QTest::newRow("letters") << QByteArray(R"("abc")") << false << 0.0;
        // A boolean must not slip through as 1.0 or 0.0.
        QTest::newRow("boolean") << QByteArray("true") << false << 0.0;
        QTest::newRow("null") << QByteArray("null") << false << 0.0;
    }
    void lenientMoneyNeverFailsTheRead() {
        QFETCH(QByteArray, value);
        QFETCH(bool, present);
        QFETCH(double, amount);
        // One value goes under three keys, one for each model, so a single document serves all
        // three readers. The column holds raw JSON, and text rows bring their own quotes: the row
        // 150.5 gives {"fundo_inicial": 150.5, "valor": 150.5, "subtotal": 150.5}.
        const Json doc = parsed("{\"fundo_inicial\": " + value + ", \"valor\": " + value +
                                ", \"subtotal\": " + value + "}");
        const auto session = CaixaSessionModel::fromJson(doc).fundoInicial;
        const auto movement = CaixaTransacaoModel::fromJson(doc).valor;
        const auto item = CaixaItemModel::fromJson(doc).subtotal;
        // Presence is settled first for all three, since reading an empty optional with * below
        // would be undefined.
        QCOMPARE(session.has_value(), present);
        QCOMPARE(movement.has_value(), present);
        QCOMPARE(item.has_value(), present);
        if (present) {
            QCOMPARE(*session, amount);
            QCOMPARE(*movement, amount);
            QCOMPARE(*item, amount);
        }
    }

    // Ids, counts and texts are the back end's contract: another JSON type fails the whole read.
    void strictFieldsOfAnotherTypeFailTheRead_data() {
        QTest::addColumn<QByteArray>("json");
        // Picks the reader in the partner slot: 0 for the session, 1 for the movement, 2 for the
        // item. A row with another number would match no branch there and pass without checking
        // anything.
        QTest::addColumn<int>("record");
        QTest::newRow("session id as text") << QByteArray(R"({"id": "5"})") << 0;
        // The reader goes by JSON type, not by value: 5.0 is a whole number but is written as a
        // fraction, so it is refused just as 2.5 is in the next row.
        QTest::newRow("session id as fraction") << QByteArray(R"({"id": 5.0})") << 0;
        QTest::newRow("count as fraction") << QByteArray(R"({"quantidade_transacoes": 2.5})") << 0;
        QTest::newRow("status as number") << QByteArray(R"({"status": 1})") << 0;
        QTest::newRow("operator as boolean") << QByteArray(R"({"operador_nome": false})") << 0;
        QTest::newRow("by-method as list") << QByteArray(R"({"total_por_metodo": [1]})") << 0;
        // Strictness reaches into nested lists. One bad entry fails the whole session and is not
        // skipped, and the same goes for the movement's itens further down.
        QTest::newRow("short movement not an object") << QByteArray(R"({"transacoes": [1]})") << 0;
        QTest::newRow("short movement id as text")
            << QByteArray(R"({"transacoes": [{"id": "1"}]})") << 0;
        QTest::newRow("movement session as text")
            << QByteArray(R"({"caixa_session_id": "3"})") << 1;
        QTest::newRow("movement kind as number") << QByteArray(R"({"tipo": 2})") << 1;
        QTest::newRow("item not an object") << QByteArray(R"({"itens": ["x"]})") << 1;
        QTest::newRow("item quantity as fraction")
            << QByteArray(R"({"itens": [{"quantidade": 1.5}]})") << 1;
        QTest::newRow("item name as number") << QByteArray(R"({"nome": 3})") << 2;
        QTest::newRow("item product as text") << QByteArray(R"({"product_id": "9"})") << 2;
    }
    void strictFieldsOfAnotherTypeFailTheRead() {
        QFETCH(QByteArray, json);
        QFETCH(int, record);
        const Json doc = parsed(json);
        // The macro catches the named exception type; no exception, or one of an unrelated type,
        // fails the row.
        if (record == 0) QVERIFY_THROWS_EXCEPTION(JsonReadError, CaixaSessionModel::fromJson(doc));
        if (record == 1)
            QVERIFY_THROWS_EXCEPTION(JsonReadError, CaixaTransacaoModel::fromJson(doc));
        if (record == 2) QVERIFY_THROWS_EXCEPTION(JsonReadError, CaixaItemModel::fromJson(doc));
    }

    // Bad amounts are handled differently here than in single money fields. An unreadable
    // fundo_inicial is absent, but an unreadable entry of this map keeps its key with 0.0, so the
    // method stays listed. Traced: "10.5" gives 10.5, null and "x" give 0.0, and 7 gives 7.0.
    void byMethodTotalsThatCannotBeReadCountAsZero() {
        const CaixaSessionModel s = CaixaSessionModel::fromJson(parsed(
            R"({"total_por_metodo": {"pix": "10.5", "dinheiro": null, "credito": "x", "debito": 7}})"));
        QVERIFY(s.totalPorMetodo.has_value());
        QStringList keys;
        for (const auto& [key, value] : *s.totalPorMetodo) keys << key;
        // The order of arrival must survive. A container sorted by key would put "credito" first
        // and fail here.
        QCOMPARE(keys, (QStringList{"pix", "dinheiro", "credito", "debito"}));
        QCOMPARE(s.totalPorMetodo->at("pix"), 10.5);
        QCOMPARE(s.totalPorMetodo->at("dinheiro"), 0.0);
        QCOMPARE(s.totalPorMetodo->at("credito"), 0.0);
        QCOMPARE(s.totalPorMetodo->at("debito"), 7.0);
        // A null for the map as a whole is absent, not an empty map; the zero rule holds only for
        // entries inside a map that was sent.
        QVERIFY(!CaixaSessionModel::fromJson(parsed(R"({"total_por_metodo": null})"))
                     .totalPorMetodo.has_value());
    }

    void movementOrderIdIsLenientAndNamesTakeAnyValue_data() {
        QTest::addColumn<QByteArray>("orderId");
        QTest::addColumn<bool>("present");
        QTest::addColumn<qint64>("id");
        QTest::newRow("integer") << QByteArray("77") << true << qint64(77);
        // Digits in a text are accepted here and "77" gives 77, while the same form under id or
        // caixa_session_id throws.
        QTest::newRow("digits") << QByteArray(R"("77")") << true << qint64(77);
        QTest::newRow("letters") << QByteArray(R"("abc")") << false << qint64(0);
        // 77.5 is neither rounded nor cut to 77; the id is just absent and the rest of the
        // movement is still read.
        QTest::newRow("fraction") << QByteArray("77.5") << false << qint64(0);
        QTest::newRow("null") << QByteArray("null") << false << qint64(0);
    }
    void movementOrderIdIsLenientAndNamesTakeAnyValue() {
        QFETCH(QByteArray, orderId);
        QFETCH(bool, present);
        QFETCH(qint64, id);
        const CaixaTransacaoModel m = CaixaTransacaoModel::fromJson(parsed(
            "{\"order_id\": " + orderId + R"(, "employee_name": 42, "order_status": true})"));
        QCOMPARE(m.orderId.has_value(), present);
        if (present) QCOMPARE(*m.orderId, id);
        // A number and a boolean turn into their JSON text, 42 into "42" and true into "true". A
        // strict text such as tipo throws on a number instead.
        QCOMPARE(m.employeeName, std::optional<QString>(QStringLiteral("42")));
        QCOMPARE(m.orderStatus, std::optional<QString>(QStringLiteral("true")));
    }

    void itemNamesAndNoteTakeTheTextFormOfAnyValue() {
        const CaixaItemModel item = CaixaItemModel::fromJson(
            parsed(R"({"note": 12, "add_on_names": ["Queijo", 2, null], "variation_names": []})"));
        QCOMPARE(item.note, std::optional<QString>(QStringLiteral("12")));
        // The null element is not dropped but becomes the text "null", so the list keeps its three
        // entries in their places.
        QCOMPARE(item.addOnNames, std::optional<QStringList>(QStringList{"Queijo", "2", "null"}));
        // An empty list that was sent stays present and empty, which differs from a list that is
        // absent.
        QCOMPARE(item.variationNames, std::optional<QStringList>(QStringList{}));
    }

    void writtenBackWithEveryKeyInOrderAndNumbersAsNumbers_data() {
        // Here 0 is the session, 1 the short movement, 2 the movement and 3 the item. The numbers
        // differ from those of the strict-field rows, so rows can't be copied between the two
        // tables unchanged.
        QTest::addColumn<int>("record");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("session") << 0
                                 << QStringList{"id",
                                                "restaurant_id",
                                                "user_id",
                                                "operador_nome",
                                                "fundo_inicial",
                                                "opened_at",
                                                "closed_at",
                                                "status",
                                                "total_vendas",
                                                "total_suprimentos",
                                                "total_sangrias",
                                                "total_por_metodo",
                                                "quantidade_transacoes",
                                                "saldo_dinheiro_esperado",
                                                "ultima_transacao_em",
                                                "transacoes"};
        QTest::newRow("short movement")
            << 1 << QStringList{"id",        "tipo",  "metodo_pagamento", "valor",
                                "descricao", "itens", "created_at"};
        QTest::newRow("movement") << 2 << QStringList{"id",           "caixa_session_id",
                                                      "tipo",         "metodo_pagamento",
                                                      "valor",        "descricao",
                                                      "created_at",   "order_id",
                                                      "order_status", "employee_name",
                                                      "itens"};
        QTest::newRow("item") << 3 << QStringList{"product_id",     "nome",           "quantidade",
                                                  "preco_unitario", "subtotal",       "note",
                                                  "add_on_names",   "variation_names"};
    }
    // An empty object is enough as input: with all fields absent, toJson must still write each
    // key, in the listed order, with null as its value. A key added to, removed from or moved
    // within a model's output needs the same change in its row.
    void writtenBackWithEveryKeyInOrderAndNumbersAsNumbers() {
        QFETCH(int, record);
        QFETCH(QStringList, keys);
        const Json empty = Json::object();
        const Json written = record == 0   ? CaixaSessionModel::fromJson(empty).toJson()
                             : record == 1 ? CaixaTransacaoResumoModel::fromJson(empty).toJson()
                             : record == 2 ? CaixaTransacaoModel::fromJson(empty).toJson()
                                           : CaixaItemModel::fromJson(empty).toJson();
        QCOMPARE(keysOf(written), keys);
        for (const Json& value : written) QVERIFY(value.is_null());
    }

    // Mixes money as texts and as numbers on the way in and expects plain numbers on the way out,
    // such as "12.50" to 12.5 and "3" to 3.0, inside the map and the nested movement too.
    void aFullSessionRoundTrips() {
        const Json in = parsed(R"({
            "id": 9, "restaurant_id": 2, "user_id": 4, "operador_nome": "Ana",
            "fundo_inicial": "12.50", "opened_at": "2026-12-01 08:00:00", "closed_at": null,
            "status": "open", "total_vendas": 100, "total_suprimentos": 0.5, "total_sangrias": "3",
            "total_por_metodo": {"pix": "10.5"}, "quantidade_transacoes": 3,
            "saldo_dinheiro_esperado": 50.25, "ultima_transacao_em": "2026-12-01 09:00:00",
            "transacoes": [{"id": 1, "tipo": "venda", "metodo_pagamento": "pix", "valor": "10.5",
                            "descricao": "Venda PDV 1", "itens": [{"x": 1}, "as sent"],
                            "created_at": "2026-12-01 08:30:00"}]})");
        const CaixaSessionModel s = CaixaSessionModel::fromJson(in);
        const Json out = s.toJson();
        QVERIFY(out["fundo_inicial"].is_number_float());
        QCOMPARE(out["fundo_inicial"].get<double>(), 12.5);
        QVERIFY(out["total_vendas"].is_number());
        QCOMPARE(out["total_sangrias"].get<double>(), 3.0);
        QCOMPARE(out["total_por_metodo"]["pix"].get<double>(), 10.5);
        QCOMPARE(out["transacoes"][0]["valor"].get<double>(), 10.5);
        // The short movement passes its itens on as raw JSON, so an object with an unknown key and
        // a bare text both come back unchanged. The full movement reads each entry as an item and
        // would throw on that text.
        QCOMPARE(out["transacoes"][0]["itens"], in["transacoes"][0]["itens"]);
        QCOMPARE(out["id"].get<qint64>(), qint64(9));
        // The written JSON differs from the input, with numbers where texts were, so the two
        // documents can't be compared directly. What must be equal are the records read from them.
        QCOMPARE(CaixaSessionModel::fromJson(out), s);
    }

    // Covers the full movement with typed items. The created_at value "x" is no date and still
    // must not fail the read.
    void aFullMovementRoundTrips() {
        const Json in = parsed(R"({
            "id": 3, "caixa_session_id": 9, "tipo": "venda", "metodo_pagamento": "dinheiro",
            "valor": "32.40", "descricao": "Venda PDV 1700000000000", "created_at": "x",
            "order_id": "77", "order_status": "delivered", "employee_name": "Bia",
            "itens": [{"product_id": 1, "nome": "Coxinha", "quantidade": 2,
                       "preco_unitario": "8.10", "subtotal": 16.2, "note": null,
                       "add_on_names": ["Catupiry"], "variation_names": null}]})");
        const CaixaTransacaoModel m = CaixaTransacaoModel::fromJson(in);
        const Json out = m.toJson();
        // The order id arrived as the text "77" and leaves as an integer, so a later read no
        // longer depends on the lenient path.
        QCOMPARE(out["order_id"].get<qint64>(), qint64(77));
        // QCOMPARE compares doubles approximately, so 32.40 read from a text need not match the
        // literal bit for bit.
        QCOMPARE(out["valor"].get<double>(), 32.4);
        QCOMPARE(out["itens"][0]["preco_unitario"].get<double>(), 8.1);
        QVERIFY(out["itens"][0]["variation_names"].is_null());
        QCOMPARE(CaixaTransacaoModel::fromJson(out), m);
    }
};

}  // namespace CaixaRecordsTest

// The Q_OBJECT class sits in a source file, so the moc output has to be included after it, or its
// meta-object code is not built in.
QTEST_GUILESS_MAIN(CaixaRecordsTest::TestCaixaRecords)
#include "tst_caixa_records.moc"
