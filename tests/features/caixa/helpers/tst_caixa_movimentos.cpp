/*
 * Checks how cash-register movements become cards, footer totals, filtered lists, period limits,
 * refund labels and share texts. The block tests build rows with mov(), optionally narrow them
 * with filtrar(), group them with montarBlocos() and then read either the sale or the plain
 * movement each block holds. A slot ending in _data supplies rows for the slot of the same name,
 * which Qt Test runs once per row. Each test builds its own input, so they share no state and can
 * run in any order.
 */
#include <QtTest>

#include "features/caixa/helpers/caixa_movimento_info.h"
#include "features/caixa/helpers/caixa_movimentos.h"
#include "support/test_metatypes.h"

namespace CaixaMovimentosTest {

using namespace CaixaMovimentos;

namespace {

// Only the id, kind, method, amount and description have to be given. The defaults leave a
// movement undated and without an order, which several tests rely on to reach the fallback paths.
CaixaTransacaoModel mov(std::optional<qint64> id, const QString& tipo, std::optional<QString> metodo,
                        std::optional<double> valor, std::optional<QString> descricao,
                        std::optional<QString> createdAt = std::nullopt,
                        std::optional<qint64> orderId = std::nullopt,
                        std::optional<QString> orderStatus = std::nullopt) {
    CaixaTransacaoModel m;
    m.id = id;
    m.tipo = tipo;
    m.metodoPagamento = std::move(metodo);
    m.valor = valor;
    m.descricao = std::move(descricao);
    m.createdAt = std::move(createdAt);
    m.orderId = orderId;
    m.orderStatus = std::move(orderStatus);
    return m;
}

// A counter sale of 45,00 paid with 50,00 in cash and its change of 5,00.
QList<CaixaTransacaoModel> vendaComTroco() {
    // The change carries the sale's full description behind "Troco de ". That shared text is the
    // only thing tying the two rows together, since neither has an order id, so both must be built
    // from the same string.
    const QString d = QStringLiteral("Venda PDV 1711900000000");
    return {mov(1, "venda", "dinheiro", 50, d, "2024-03-31 10:00:00"),
            mov(2, "sangria", "dinheiro", 5, "Troco de " + d, "2024-03-31 10:00:01")};
}

// Reduces each block to one string so that a single comparison checks both grouping and order.
// Sales give their title and other movements give their label in brackets, so a sale and a
// movement with the same wording can't be confused. A block without a sale must hold a movement,
// because it is dereferenced unchecked.
QStringList titulos(const QList<Bloco>& blocos) {
    QStringList out;
    for (const Bloco& b : blocos)
        out << (b.venda ? b.venda->titulo : QStringLiteral("[") + tipoLabel(*b.movimento) + "]");
    return out;
}

}  // namespace

// The slots must stay private Q_SLOTS, as Qt Test finds the test functions through the
// meta-object; a plain method here would compile but not run.
class TestCaixaMovimentos : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theChangeFoldsIntoItsSale() {
        const QList<CaixaTransacaoModel> all = vendaComTroco();
        const QList<Bloco> blocos = montarBlocos(all);
        QCOMPARE(blocos.size(), 1);
        const VendaBloco& v = *blocos.first().venda;
        QCOMPARE(v.titulo, QStringLiteral("Venda PDV avulso"));
        // The payment keeps the 50 handed over, the change is held apart as 5, and only the total
        // is net: 50 - 5 = 45.
        QCOMPARE(v.pagamentos.at("dinheiro"), 50.0);
        QCOMPARE(v.troco, 5.0);
        QCOMPARE(v.total, 45.0);
        // The inner parentheses keep the comma in the braces from splitting the macro's arguments.
        QCOMPARE(v.transacaoIds, (QList<qint64>{1, 2}));
        const Rodape r = rodape(all);
        // The footer counts the gross payment of 50, unlike the block's net 45, and leaves the
        // change out of the outflows.
        QCOMPARE(r.vendas, 50.0);
        QCOMPARE(r.saidas, 0.0);

        // Filtered to withdrawals alone the change is a card of its own, still not an outflow.
        Filtro soSangria;
        // With the sale filtered away the change has no block to fold into. It then shows as its
        // own card, labelled "Troco" rather than "Sangria" although its kind is a withdrawal.
        soSangria.tipos = {tipoSangria};
        const QList<CaixaTransacaoModel> sangrias = filtrar(all, soSangria);
        const QList<Bloco> cards = montarBlocos(sangrias);
        QCOMPARE(titulos(cards), QStringList{"[Troco]"});
        QCOMPARE(rodape(sangrias).saidas, 0.0);
    }

    void salesGroupAndSortNewestFirst() {
        const QList<CaixaTransacaoModel> all{
            mov(1, "sangria", "dinheiro", 10, "Retirada", "2024-03-31 08:00:00"),
            // Two payments of one counter sale, one of them naming its order.
            mov(2, "venda", "pix", 20, "Venda PDV #812 1711900000000", "2024-03-31 09:00:00"),
            mov(3, "venda", "dinheiro", 30, "Venda PDV #812 1711900000000", "2024-03-31 09:00:05",
                900),
            // Two table payments that share one description form one tile.
            mov(4, "venda", "credito", 12.5, "Mesa 4", "2024-03-31 11:00:00"),
            mov(5, "venda", "credito", 7.5, "Mesa 4", "2024-03-31 07:00:00"),
            mov(6, "suprimento", "dinheiro", 40, "Fundo extra", "não é data"),
            mov(7, "venda", "dinheiro", 3, std::nullopt, "2024-03-31 12:00:00", 44, "canceled"),
        };
        const QList<Bloco> blocos = montarBlocos(all);
        // The order follows the times 12:00, 11:00, 09:00 and 08:00, with the unreadable date
        // last. "Mesa 4" has payments at 11:00 and 07:00 and has to rank by 11:00; by 07:00 it
        // would fall behind the 08:00 withdrawal. The first title is a bare "Venda" because
        // movement 7 has no description, even though it has an order id.
        QCOMPARE(titulos(blocos), (QStringList{"Venda", "Mesa 4", "Venda PDV #900", "[Sangria]",
                                               "[Suprimento]"}));
        const VendaBloco& pdv = *blocos.at(2).venda;
        // The order id present on a movement wins over the one in the description.
        QCOMPARE(pdv.orderId, std::optional<qint64>(900));
        // The container's size() is a size_t, and QCOMPARE needs both sides to have the same type.
        QCOMPARE(pdv.pagamentos.size(), size_t(2));
        // Payments keep the order in which they arrived: pix came first, while sorting by key
        // would put dinheiro ahead of it.
        QCOMPARE(pdv.pagamentos.begin()->first, QStringLiteral("pix"));
        QCOMPARE(pdv.total, 50.0);
        const VendaBloco& mesa = *blocos.at(1).venda;
        // Payments by the same method add up under one key: 12.5 + 7.5 = 20.
        QCOMPARE(mesa.pagamentos.at("credito"), 20.0);
        QCOMPARE(mesa.transacaoIds, (QList<qint64>{4, 5}));
        QVERIFY(blocos.at(0).venda->cancelada);
        QCOMPARE(blocos.at(0).venda->orderId, std::optional<qint64>(44));
        // A sale of two methods and its change counts one block.
        QCOMPARE(blocos.size(), 5);
    }

    void counterSaleTitle_data() {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("titulo");
        // The long number after the prefix isn't taken for an order, since only one written with
        // "#" is. A description without the exact prefix becomes the title unchanged.
        QTest::newRow("no order anywhere") << "Venda PDV 1711900000000" << "Venda PDV avulso";
        QTest::newRow("order in the description") << "Venda PDV #812" << "Venda PDV #812";
        QTest::newRow("prefix is case-sensitive") << "venda pdv #812" << "venda pdv #812";
    }
    void counterSaleTitle() {
        QFETCH(QString, descricao);
        QFETCH(QString, titulo);
        const QList<Bloco> blocos = montarBlocos({mov(1, "venda", "dinheiro", 5, descricao)});
        QCOMPARE(blocos.first().venda->titulo, titulo);
    }

    void filterBoundsAreInclusiveAndUnreadableDatesPass() {
        const QList<CaixaTransacaoModel> all{
            mov(1, "suprimento", "dinheiro", 1, "a", "2024-03-01 00:00:00"),
            mov(2, "suprimento", "dinheiro", 2, "b", "2024-03-31 23:59:59"),
            mov(3, "suprimento", "dinheiro", 3, "c", "2024-04-01 00:00:00"),
            mov(4, "suprimento", "dinheiro", 4, "d", "ontem"),
            mov(5, "suprimento", "dinheiro", 5, "e")};
        Filtro f;
        // Movements 1 and 2 lie exactly on the two limits and stay in, while movement 3 comes one
        // second after the end and drops out. Movements 4 and 5 have no usable date, so the period
        // can't rule them out.
        f.inicio = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
        f.fim = QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59));
        QList<qint64> ids;
        for (const CaixaTransacaoModel& m : filtrar(all, f)) ids << *m.id;
        QCOMPARE(ids, (QList<qint64>{1, 2, 4, 5}));
        QVERIFY(f.restringe());
        QVERIFY(!Filtro{}.restringe());
        // An undated card sorts after every dated one.
        const QList<Bloco> blocos = montarBlocos(filtrar(all, f));
        // Four cards remain, the two dated ones at 0 and 1 and the undated ones at 2 and 3.
        QVERIFY(blocos.at(0).timestamp && blocos.at(1).timestamp);
        QVERIFY(!blocos.at(2).timestamp && !blocos.at(3).timestamp);
    }

    void periodChipsOnTheClock_data() {
        QTest::addColumn<QDateTime>("agora");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("inicio");
        // A day missing from the target month rolls over into the next one instead of being cut to
        // the month's end. One month before 31 March 2024 is 31 February, two days past the 29th,
        // hence 2 March. QDate::addMonths() would give 29 February and fail this row. The leap-day
        // and 6M rows test the same rule.
        QTest::newRow("1M from 31 March") << QDateTime(QDate(2024, 3, 31), QTime(15, 20)) << "1m"
                                          << "02/03/2024 00:00";
        QTest::newRow("1A from a leap day") << QDateTime(QDate(2024, 2, 29), QTime(9, 0)) << "1a"
                                            << "01/03/2023 00:00";
        QTest::newRow("3M across the year") << QDateTime(QDate(2024, 1, 15), QTime(9, 0)) << "3m"
                                            << "15/10/2023 00:00";
        QTest::newRow("6M") << QDateTime(QDate(2024, 8, 31), QTime(9, 0)) << "6m"
                            << "02/03/2024 00:00";
        // This key counts back seven days from the given moment and keeps 15:20, while the other
        // keys start at midnight.
        QTest::newRow("7D keeps the time of day") << QDateTime(QDate(2024, 3, 10), QTime(15, 20))
                                                  << "7d" << "03/03/2024 15:20";
        QTest::newRow("hoje") << QDateTime(QDate(2024, 3, 10), QTime(15, 20)) << "hoje"
                              << "10/03/2024 00:00";
    }
    void periodChipsOnTheClock() {
        QFETCH(QDateTime, agora);
        QFETCH(QString, key);
        QFETCH(QString, inicio);
        const std::optional<Periodo> p = periodo(key, agora);
        QVERIFY(p);
        QCOMPARE(fmtDt(p->inicio), inicio);
        // Whatever the key, the period ends at the last second of the current day, so movements
        // later today are still inside it.
        QCOMPARE(p->fim, QDateTime(agora.date(), QTime(23, 59, 59)));
    }

    void refundLabel_data() {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("label");
        // A title that already shows a number keeps it; otherwise the order id, 31 in this test,
        // is appended. A blank title leaves just the id, without stray spaces.
        QTest::newRow("title with #") << "Devolução de Venda PDV #812" << "sangria"
                                      << "Pedido Venda PDV #812";
        QTest::newRow("title without #") << "Devolução de Mesa 4" << "sangria"
                                         << "Pedido Mesa 4 #31";
        QTest::newRow("nothing after the prefix") << "Devolução de   " << "sangria" << "Pedido #31";
        QTest::newRow("not a withdrawal") << "Devolução de Mesa 4" << "suprimento" << "";
    }
    void refundLabel() {
        QFETCH(QString, descricao);
        QFETCH(QString, tipo);
        QFETCH(QString, label);
        const std::optional<QString> got = cancelledOrderRefLabel(descricao, 31, tipo);
        // A movement that isn't a withdrawal has no label, and value_or() turns that into the
        // empty text used in the table.
        QCOMPARE(got.value_or(QString()), label);
    }

    void shareText_data() {
        QTest::addColumn<bool>("venda");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fileName");
        // Without transaction ids the file name has no suffix; with several, the first one is
        // used, so 41 and 42 give "_41".
        QTest::newRow("top-up named as its label")
            << false << QList<qint64>{}
            << "Suprimento\nData: 31/03/2024 10:00\nPagamentos:\n  Dinheiro: 20.00\n"
               "Total: 20.00\n"
            << "comprovante_caixa.txt";
        QTest::newRow("sale with items")
            << true << QList<qint64>{41, 42}
            << "Venda PDV #812\nData: 31/03/2024 10:00\nItens:\n  2× Coxinha  9.00\n"
               "Pagamentos:\n  Dinheiro: 50.00\n  PIX: 4.00\nTotal: 45.00\n"
            << "comprovante_caixa_41.txt";
    }
    void shareText() {
        QFETCH(bool, venda);
        QFETCH(QList<qint64>, ids);
        QFETCH(QString, text);
        QFETCH(QString, fileName);
        CaixaMovimentoInfo info;
        info.transacaoIds = ids;
        info.dataHora = QStringLiteral("31/03/2024 10:00");
        if (venda) {
            CaixaItemModel item;
            item.quantidade = 2;
            item.nome = QStringLiteral("Coxinha");
            item.subtotal = 9;
            info.isVenda = true;
            info.titulo = info.descricao = QStringLiteral("Venda PDV #812");
            info.itensLinhas = caixaItensLinhas({item});
            info.pagamentos["dinheiro"] = 50;
            info.pagamentos["pix"] = 4;
            // Set apart from the payments on purpose: they add up to 54, yet the text must print
            // 45, which shows that the total comes from valor and not from a sum.
            info.valor = 45;
        } else {
            info.titulo = info.descricao = QStringLiteral("Suprimento");
            info.formaPagamento = QStringLiteral("dinheiro");
            info.pagamentos["dinheiro"] = 20;
            info.valor = 20;
        }
        QCOMPARE(info.buildShareText(), text);
        const ShareRequest request = info.shareRequest();
        QCOMPARE(request.text, text);
        QCOMPARE(request.subject, info.titulo);
        QCOMPARE(request.fileName, fileName);
    }

    void dateTexts() {
        // Both separators, "T" and a space, are read, and the seconds are dropped. Text that is no
        // date comes back as it is, and a missing value gives an empty text.
        QCOMPARE(formatarDataHora(QStringLiteral("2024-03-31T10:05:00")),
                 QStringLiteral("31/03/2024 10:05"));
        QCOMPARE(formatarDataHora(QStringLiteral("2024-03-31 10:05:00")),
                 QStringLiteral("31/03/2024 10:05"));
        QCOMPARE(formatarDataHora(QStringLiteral("ontem")), QStringLiteral("ontem"));
        QCOMPARE(formatarDataHora(std::nullopt), QString());
        // A UTC instant shows in local time.
        const QDateTime utc(QDate(2024, 3, 31), QTime(10, 5), Qt::UTC);
        QCOMPARE(formatarDataHora(QStringLiteral("2024-03-31T10:05:00Z")),
                 fmtDt(utc.toLocalTime()));
    }
};

}  // namespace CaixaMovimentosTest

// Supplies main() with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(CaixaMovimentosTest::TestCaixaMovimentos)
#include "tst_caixa_movimentos.moc"
