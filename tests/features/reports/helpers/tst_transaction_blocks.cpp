/*
 * Checks how loaded cash movements are grouped into the blocks of a transaction list, and how
 * their dates are read and written. movements() turns a JSON array into models, _buildBlocks
 * groups them and describe() writes each block as one line, so comparing two string lists covers
 * the content and the order of the blocks together. Blocks are expected newest first, those
 * without a readable date at the end. The tests work on plain values and share no state, so they
 * can run in any order.
 */
#include <QtTest>

#include <QLocale>

#include "features/caixa/domain/models/caixa_transacao_model.h"
#include "features/reports/helpers/transaction_blocks.h"
#include "support/test_metatypes.h"
#include "util/json.h"

namespace TransactionBlocksTest {

using namespace TransactionBlocks;

namespace {

// Takes a JSON array and keeps its order, which matters because the ids inside a block and the
// undated blocks are expected in the order of the input.
QList<CaixaTransacaoModel> movements(const char* json) {
    QList<CaixaTransacaoModel> out;
    for (const Json& m : Json::parse(json)) out.append(CaixaTransacaoModel::fromJson(m));
    return out;
}

// QString::number ignores the locale, so 45 is "45.00" with a point on every machine.
QString money(double amount) {
    return QString::number(amount, 'f', 2);
}

// A block as one line: everything a tile and the selection read of it.
QString describe(const TxBlock& b) {
    QStringList ids;
    for (const qint64 id : b.ids) ids << QString::number(id);
    QStringList methods;
    // The pairs are written in the order the block holds them, which is that of first appearance
    // and not the alphabet: the cancelled delivery below expects pix before dinheiro.
    for (const auto& [key, amount] : b.metodos) methods << key + QLatin1Char(':') + money(amount);
    QString line = b.kind + QStringLiteral(" '") + b.title + QStringLiteral("' '") + b.subtitle +
                   QStringLiteral("' total=") + money(b.total) + QStringLiteral(" ids=") +
                   ids.join(',') + QStringLiteral(" metodos=") + methods.join(',');
    // The parts from here on appear only when set. A row whose expected line has no "troco=" or
    // "order=" therefore also checks that the block has no change and no order.
    if (b.troco != 0) line += QStringLiteral(" troco=") + money(b.troco);
    if (b.orderId) line += QStringLiteral(" order=") + QString::number(*b.orderId);
    if (b.metodo) line += QStringLiteral(" metodo=") + *b.metodo;
    if (b.canceled) line += QStringLiteral(" canceled");
    return line;
}

}  // namespace

class TestTransactionBlocks final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void groupsTheLoadedMovements_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("blocks");
        // The change is a separate withdrawal whose text is "Troco de " plus that of the sale. It
        // joins the sale's ids and lowers the total, 30 + 20 - 5 = 45, but the cash share stays at
        // the 30.00 handed in.
        QTest::newRow("a counter sale of two methods and its change")
            << R"([{"id":1,"tipo":"venda","metodo_pagamento":"dinheiro","valor":30,
                   "descricao":"Venda PDV 1711","created_at":"2024-05-02 10:00:00"},
                  {"id":2,"tipo":"venda","metodo_pagamento":"pix","valor":"20.00",
                   "descricao":"Venda PDV 1711","created_at":"2024-05-02 10:00:01"},
                  {"id":3,"tipo":"sangria","metodo_pagamento":"dinheiro","valor":5,
                   "descricao":"Troco de Venda PDV 1711","created_at":"2024-05-02 10:00:02"}])"
            << QStringList{"pdv 'Venda PDV avulso' 'Venda PDV 1711' total=45.00 ids=1,2,3 "
                           "metodos=dinheiro:30.00,pix:20.00 troco=5.00"};
        // An order_id, even as text, goes before the description: "321" makes the title "Venda PDV
        // #321" though the text says 99. Without one, the number behind # is used, here 57. A
        // number without # is not an order, as the row above shows with 1711. The first sale names
        // no method and is counted as dinheiro.
        QTest::newRow("the order number of a counter sale, from its movements or its text")
            << R"([{"id":1,"tipo":"venda","valor":10,"descricao":"Venda PDV #57",
                   "created_at":"2024-05-02 10:00:00"},
                  {"id":2,"tipo":"venda","metodo_pagamento":"pix","valor":10,
                   "descricao":"Venda PDV 99","order_id":"321","created_at":"2024-05-02 09:00:00"}])"
            << QStringList{"pdv 'Venda PDV #57' 'Venda PDV #57' total=10.00 ids=1 "
                           "metodos=dinheiro:10.00 order=57",
                           "pdv 'Venda PDV #321' 'Venda PDV 99' total=10.00 ids=2 "
                           "metodos=pix:10.00 order=321"};
        // Amounts of one method are added up, 40 + 35.5 = 75.50. Only the first movement knows the
        // order, and that is enough for the block.
        QTest::newRow("two table sales of the same text at one time are one block")
            << R"([{"id":4,"tipo":"venda","metodo_pagamento":"credito","valor":40,
                   "descricao":"Mesa 5","created_at":"2024-05-02 12:00:00","order_id":88},
                  {"id":5,"tipo":"venda","metodo_pagamento":"credito","valor":35.5,
                   "descricao":"Mesa 5","created_at":"2024-05-02 12:00:00"}])"
            << QStringList{"mesa 'Mesa 5' 'Mesa 5' total=75.50 ids=4,5 metodos=credito:75.50 "
                           "order=88"};
        // A missing and an empty description count as the same text, so 7 and 8 form one block of
        // 3 + 4 = 7.00 although half an hour lies between them.
        QTest::newRow("a take-away and a sale of no description")
            << R"([{"id":6,"tipo":"venda","metodo_pagamento":"debito","valor":12,
                   "descricao":"Retirada #804","created_at":"2024-05-02 13:00:00"},
                  {"id":7,"tipo":"venda","valor":3,"created_at":"2024-05-02 11:00:00"},
                  {"id":8,"tipo":"venda","valor":4,"descricao":"","created_at":"2024-05-02 11:30:00"}])"
            << QStringList{"retirada 'Retirada #804' 'Retirada #804' total=12.00 ids=6 "
                           "metodos=debito:12.00 order=804",
                           "pdv 'Venda' 'Venda' total=7.00 ids=7,8 metodos=dinheiro:7.00"};
        // Input order is 10, 11, 12; by time it becomes 11 (18:00), 12 (17:00), 10 (08:00).
        // Movement 12 names no method and its metodos stay empty: the fallback to dinheiro applies
        // to sales, not to loose withdrawals. Its title shows that "TROCO DE" is recognised in
        // capitals.
        QTest::newRow("loose top-ups and withdrawals, newest first")
            << R"([{"id":10,"tipo":"suprimento","metodo_pagamento":"dinheiro","valor":100,
                   "descricao":"Fundo","created_at":"2024-05-02 08:00:00","caixa_session_id":3},
                  {"id":11,"tipo":"sangria","metodo_pagamento":"dinheiro","valor":50,
                   "descricao":"Depósito","created_at":"2024-05-02 18:00:00"},
                  {"id":12,"tipo":"sangria","valor":2,"descricao":"TROCO DE Mesa 2",
                   "created_at":"2024-05-02 17:00:00"}])"
            << QStringList{"sangria 'Sangria' 'Depósito' total=50.00 ids=11 "
                           "metodos=dinheiro:50.00 metodo=dinheiro",
                           "sangria 'Troco' 'TROCO DE Mesa 2' total=2.00 ids=12 metodos=",
                           "suprimento 'Suprimento' 'Fundo' total=100.00 ids=10 "
                           "metodos=dinheiro:100.00 metodo=dinheiro"};
        // Recognising change and pairing it differ in strictness. "troco de" in small letters
        // still earns the title "Troco", but does not join sale 20, whose total stays 50.00.
        // Movement 22 names a sale that is not in the list and keeps a block of its own.
        QTest::newRow("change whose sale is not loaded, or written in other letters, stays apart")
            << R"([{"id":20,"tipo":"venda","metodo_pagamento":"dinheiro","valor":50,
                   "descricao":"Venda PDV 5","created_at":"2024-05-02 10:00:00"},
                  {"id":21,"tipo":"sangria","metodo_pagamento":"dinheiro","valor":5,
                   "descricao":"troco de Venda PDV 5","created_at":"2024-05-02 09:00:00"},
                  {"id":22,"tipo":"sangria","metodo_pagamento":"dinheiro","valor":4,
                   "descricao":"Troco de Venda PDV 6","created_at":"2024-05-02 08:00:00"}])"
            << QStringList{"pdv 'Venda PDV avulso' 'Venda PDV 5' total=50.00 ids=20 "
                           "metodos=dinheiro:50.00",
                           "sangria 'Troco' 'troco de Venda PDV 5' total=5.00 ids=21 "
                           "metodos=dinheiro:5.00 metodo=dinheiro",
                           "sangria 'Troco' 'Troco de Venda PDV 6' total=4.00 ids=22 "
                           "metodos=dinheiro:4.00 metodo=dinheiro"};
        // Only movement 30 has the status canceled, yet the whole block is marked. The total is
        // still 20 + 15 = 35.00, since cancelling subtracts nothing.
        QTest::newRow("a cancelled delivery keeps its whole amount")
            << R"([{"id":30,"tipo":"venda","metodo_pagamento":"pix","valor":20,
                   "descricao":"Delivery #700","order_status":"canceled","order_id":700,
                   "created_at":"2024-05-02 19:00:00"},
                  {"id":31,"tipo":"venda","metodo_pagamento":"dinheiro","valor":15,
                   "descricao":"Delivery #700","order_id":700,"created_at":"2024-05-02 19:00:00"}])"
            << QStringList{"delivery 'Delivery #700' 'Delivery #700' total=35.00 ids=30,31 "
                           "metodos=pix:20.00,dinheiro:15.00 order=700 canceled"};
        // Both texts are alike; order_id and order_status make the difference. With them the
        // refund becomes a cancelled sale, titled with the text after "Devolução de " and the
        // order number. Without them it remains an ordinary withdrawal.
        QTest::newRow("a refund of a cancelled sale, with and without its order")
            << R"([{"id":40,"tipo":"sangria","metodo_pagamento":"dinheiro","valor":38,
                   "descricao":"Devolução de Mesa 5","order_id":123,"order_status":"canceled",
                   "created_at":"2024-05-02 20:00:00"},
                  {"id":41,"tipo":"sangria","metodo_pagamento":"dinheiro","valor":38,
                   "descricao":"Devolução de Mesa 5","created_at":"2024-05-02 19:59:00"}])"
            << QStringList{"venda_cancelada 'Pedido Mesa 5 #123' 'Venda cancelada' total=38.00 "
                           "ids=40 metodos=dinheiro:38.00 order=123 metodo=dinheiro canceled",
                           "sangria 'Sangria' 'Devolução de Mesa 5' total=38.00 ids=41 "
                           "metodos=dinheiro:38.00 metodo=dinheiro"};
        // The first movement has no id, so its ids are empty, and its missing kind becomes
        // "outro". Movement 51 is second in the input but comes first, being the only one with a
        // readable date; the other two follow in input order. The unknown kind "ajuste" is passed
        // on as both kind and title.
        QTest::newRow("a movement of no kind, another kind, and dates that do not read")
            << R"([{"valor":1,"created_at":"ontem"},
                  {"id":51,"tipo":"ajuste","metodo_pagamento":"pix","valor":2,
                   "created_at":"2024-05-01T09:00:00Z"},
                  {"id":52,"tipo":"suprimento","valor":3}])"
            << QStringList{"ajuste 'ajuste' '' total=2.00 ids=51 metodos=pix:2.00 metodo=pix",
                           "outro '—' '' total=1.00 ids= metodos=",
                           "suprimento 'Suprimento' '' total=3.00 ids=52 metodos="};
        QTest::newRow("nothing loaded") << "[]" << QStringList{};
    }
    void groupsTheLoadedMovements() {
        QFETCH(QString, input);
        QFETCH(QStringList, blocks);
        const QList<CaixaTransacaoModel> loaded = movements(input.toUtf8().constData());
        // Kept to check that grouping leaves the loaded movements as they were, since the same
        // list is grouped again when more pages arrive.
        const QList<CaixaTransacaoModel> before = loaded;
        QStringList got;
        for (const TxBlock& b : _buildBlocks(loaded)) got << describe(b);
        QCOMPARE(got, blocks);
        QCOMPARE(loaded, before);
    }

    // A sale cut by a page boundary: its change, alone on the first page, joins it once the
    // second page is loaded too.
    void aSaleSplitByPagesJoinsUpOnceBothAreIn() {
        const QList<CaixaTransacaoModel> first = movements(R"([
            {"id":2,"tipo":"sangria","metodo_pagamento":"dinheiro","valor":5,
             "descricao":"Troco de Venda PDV 9","created_at":"2024-05-02 10:00:01"}])");
        const QList<CaixaTransacaoModel> second = movements(R"([
            {"id":1,"tipo":"venda","metodo_pagamento":"dinheiro","valor":50,
             "descricao":"Venda PDV 9","created_at":"2024-05-02 10:00:00","caixa_session_id":4,
             "employee_name":"Maria","itens":[{"nome":"Coxinha","quantidade":2,"subtotal":17}]},
            {"id":3,"tipo":"venda","metodo_pagamento":"pix","valor":10,
             "descricao":"Venda PDV 9","created_at":"2024-05-02 10:00:30"}])");
        // On its own the change is an ordinary withdrawal block; nothing shows yet that it belongs
        // to a sale.
        QCOMPARE(_buildBlocks(first).first().title, QStringLiteral("Troco"));
        // The pages are joined in the order they were loaded, so the change stands before its
        // sale. Pairing must not rely on having met the sale first.
        const QList<TxBlock> both = _buildBlocks(first + second);
        QCOMPARE(both.size(), 1);
        const TxBlock& sale = both.first();
        // The sale's movements come first and the change last, whatever their place in the list: 2
        // was loaded first and ends up third.
        QCOMPARE(sale.ids, (QList<qint64>{1, 3, 2}));
        // 50 + 10 - 5 of change.
        QCOMPARE(sale.total, 55.0);
        // Session, employee and items are present on movement 1 alone; the block has to pick them
        // up although movement 3 and the change lack them.
        QCOMPARE(sale.caixaSessionId, std::optional<qint64>(4));
        QCOMPARE(sale.employeeName, std::optional<QString>("Maria"));
        QCOMPARE(sale.itens.size(), 1);
        QVERIFY(sale.isSale());
        // The first movement's time is shown; the sale's latest one (its change's does not count)
        // orders the block.
        QCOMPARE(sale.dataHora, QStringLiteral("02/05/2024 10:00"));
        // Has to stand before the dereference below: when it fails the function returns and the
        // empty optional is not read.
        QVERIFY(sale.ts.has_value());
        QCOMPARE(*sale.ts, QDateTime(QDate(2024, 5, 2), QTime(10, 0, 30)));
    }

    void onlySalesUnfold_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("sale");
        for (const char* k : {"pdv", "mesa", "delivery", "retirada"}) QTest::newRow(k) << k << true;
        // "venda_cancelada" is no sale for this purpose despite its name, and an unknown kind such
        // as "ajuste" counts as none either.
        for (const char* k : {"suprimento", "sangria", "venda_cancelada", "outro", "ajuste"})
            QTest::newRow(k) << k << false;
    }
    void onlySalesUnfold() {
        QFETCH(QString, kind);
        QFETCH(bool, sale);
        TxBlock block;
        // Nothing but the kind is set, so the answer cannot come from ids, items or amounts.
        block.kind = kind;
        QCOMPARE(block.isSale(), sale);
    }

    void datesAreReadAndWritten_data() {
        QTest::addColumn<std::optional<QString>>("text");
        // Invalid where nothing reads.
        QTest::addColumn<QDateTime>("parsed");
        QTest::addColumn<QString>("shown");
        const QDateTime morning(QDate(2024, 5, 31), QTime(9, 5));
        QTest::newRow("date and time with a space")
            << std::optional<QString>("2024-05-31 09:05:00") << morning << "31/05/2024 09:05";
        // The 250 milliseconds survive in the parsed value but not in the shown text, which ends
        // at the minutes.
        QTest::newRow("with a T and a fraction")
            << std::optional<QString>("2024-05-31T09:05:00.250") << morning.addMSecs(250)
            << "31/05/2024 09:05";
        QTest::newRow("a date alone") << std::optional<QString>("2024-05-31")
                                      << QDateTime(QDate(2024, 5, 31), QTime(0, 0))
                                      << "31/05/2024 00:00";
        // The expected time is converted to the machine's own zone, and the shown text is made
        // from it. A fixed text would hold in one time zone only.
        const QDateTime utc = QDateTime(QDate(2024, 1, 2), QTime(3, 4), Qt::UTC).toLocalTime();
        QTest::newRow("in UTC") << std::optional<QString>("2024-01-02T03:04:00Z") << utc
                                << QLocale::c().toString(utc, "dd/MM/yyyy HH:mm");
        // Text that cannot be read is shown unchanged rather than dropped, while parsing reports
        // nothing. A missing text is shown as an empty one.
        QTest::newRow("not a date") << std::optional<QString>("ontem") << QDateTime() << "ontem";
        QTest::newRow("none") << std::optional<QString>() << QDateTime() << "";
    }
    void datesAreReadAndWritten() {
        QFETCH(std::optional<QString>, text);
        QFETCH(QDateTime, parsed);
        QFETCH(QString, shown);
        const std::optional<QDateTime> read = _parseTs(text);
        // An invalid QDateTime in the table stands for an empty optional, so presence is compared
        // first and the value only when there is one.
        QCOMPARE(read.has_value(), parsed.isValid());
        if (read) QCOMPARE(*read, parsed);
        QCOMPARE(_fmtDataHora(text), shown);
    }
};

}  // namespace TransactionBlocksTest

// The guiless variant creates a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TransactionBlocksTest::TestTransactionBlocks)
#include "tst_transaction_blocks.moc"
