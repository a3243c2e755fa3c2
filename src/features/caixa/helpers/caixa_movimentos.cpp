/*
 * Turns the raw list of cash movements into what can be shown: filtrar keeps the chosen types and
 * period, montarBlocos joins the kept movements into blocks with the newest first, and rodape sums
 * them. periodo supplies bounds of the kind filtrar compares with. Descriptions act as keys
 * throughout: sale movements with the same description form one block, and change finds its
 * counter sale by the text after its prefix. Dates all go through parseTs, which places them in
 * the system's time zone.
 */
#include "features/caixa/helpers/caixa_movimentos.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>

#include "util/money_rounding.h"

namespace CaixaMovimentos {

namespace {

// These prefixes are matched against stored descriptions, capitals included. A change record reads
// as "Troco de " plus the whole description of its sale, so altering a prefix here would stop
// existing records from being matched.
const QString vendaPdvPrefix = QStringLiteral("Venda PDV");
const QString trocoPrefix = QStringLiteral("Troco de ");
const QString devolucaoPrefix = QStringLiteral("Devolução de ");

QString textOf(const std::optional<QString>& text) { return text.value_or(QString()); }

// The system's time zone, read once. Local times are built through it: the C library's own
// conversion reads the zone file again every time, which a list of thousands of movements feels.
const QTimeZone& localZone() {
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    return zone;
}

// Whether an ISO date and time ends in "Z" or an offset after its time.
bool namesZone(const QString& text) {
    // The search for a sign starts at the "T", because the date has hyphens of its own: in a text
    // ending in "T10:00:00-03:00" only the last hyphen counts.
    const qsizetype t = text.indexOf(QLatin1Char('T'));
    if (t < 0) return false;
    if (text.endsWith(QLatin1Char('Z'))) return true;
    return text.indexOf(QLatin1Char('+'), t) > t || text.indexOf(QLatin1Char('-'), t) > t;
}

// Where the system's zone is unknown, the C library's local time.
std::optional<QDateTime> parsedAsLocalTime(const QString& trimmed) {
    // Tried as it stands first, then with the first blank turned into "T". Qt takes a text without
    // a zone as local time, so toLocalTime shifts only a text that named one.
    QDateTime parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        QString withT = trimmed;
        const qsizetype space = withT.indexOf(QLatin1Char(' '));
        if (space >= 0) withT[space] = QLatin1Char('T');
        parsed = QDateTime::fromString(withT, Qt::ISODateWithMs);
    }
    if (!parsed.isValid()) return std::nullopt;
    return parsed.toLocalTime();
}

// A date built from a year, a month that may fall outside 1..12 and a day that may run past the
// month's end, carried over as a calendar would.
QDate normalizedDate(int year, int month, int day) {
    // Months are counted from 0 so that they divide by 12. Month 0 of 2024 gives m = -1: the year
    // drops by (11 + 1) / 12 = 1 and m becomes 11, which is December 2023.
    int m = month - 1;
    year += m >= 0 ? m / 12 : -((11 - m) / 12);
    m = ((m % 12) + 12) % 12;
    // Going from the first of the month by days carries the excess over: day 31 of a February with
    // 28 days becomes 3 March.
    return QDate(year, m + 1, 1).addDays(day - 1);
}

QDateTime startOfDay(const QDate& date) { return QDateTime(date, QTime(0, 0, 0)); }
QDateTime endOfDay(const QDate& date) { return QDateTime(date, QTime(23, 59, 59)); }

// Movements under one key, in list order. The pointers borrow from the list given to montarBlocos
// and must not outlive it.
struct Grupo final {
    QString key;
    QList<const CaixaTransacaoModel*> movimentos;
};

// The index maps a key to its place in grupos, which keeps the groups in the order their keys
// first appear; the hash alone would lose that order.
void addToGroup(QList<Grupo>& grupos, QHash<QString, qsizetype>& index, const QString& key,
                const CaixaTransacaoModel* movimento) {
    const auto it = index.constFind(key);
    if (it != index.constEnd()) {
        grupos[*it].movimentos.append(movimento);
        return;
    }
    // The size is read before the append, so it is the place the new group is about to take.
    index.insert(key, grupos.size());
    grupos.append(Grupo{key, {movimento}});
}

// Every movement's instant, read once for the whole grouping: reading a local time asks the
// system for its offset, which costs more than all the rest of a block.
class Instantes final {
public:
    explicit Instantes(const QList<CaixaTransacaoModel>& movimentos)
        : _base(movimentos.constData()) {
        _at.reserve(movimentos.size());
        const std::optional<QString>* previous = nullptr;
        for (const CaixaTransacaoModel& m : movimentos) {
            // A sale's movements and its change are booked at one time and listed together.
            if (previous && *previous == m.createdAt)
                _at.append(_at.constLast());
            else
                _at.append(parseTs(m.createdAt));
            previous = &m.createdAt;
        }
    }
    // The place is worked out from the pointer's distance to the first element, so m must point
    // into the very list the constructor read, never to a copy of a movement.
    const std::optional<QDateTime>& of(const CaixaTransacaoModel* m) const { return _at[m - _base]; }
    // What formatarDataHora writes of the movement's date.
    QString texto(const CaixaTransacaoModel* m) const {
        if (!m->createdAt) return QString();
        const std::optional<QDateTime>& at = of(m);
        return at ? fmtDt(*at) : *m->createdAt;
    }

private:
    // Borrowed from the caller's list, which must stay alive and unchanged while this object is
    // used: moved elements would make the distances meaningless.
    const CaixaTransacaoModel* _base;
    QList<std::optional<QDateTime>> _at;
};

std::optional<QDateTime> maisRecente(const QList<const CaixaTransacaoModel*>& movimentos,
                                     const Instantes& instantes) {
    // Movements without a readable date are passed over. If none has one, the answer is none and
    // montarBlocos sorts the block to the end.
    std::optional<QDateTime> latest;
    qint64 latestMs = 0;
    for (const CaixaTransacaoModel* m : movimentos) {
        const std::optional<QDateTime>& at = instantes.of(m);
        if (!at) continue;
        const qint64 ms = at->toMSecsSinceEpoch();
        if (!latest || ms > latestMs) {
            latest = at;
            latestMs = ms;
        }
    }
    return latest;
}

// The values that both kinds of sale block share.
VendaBloco vendaBlocoDe(const Grupo& grupo, const Instantes& instantes) {
    VendaBloco bloco;
    bloco.chave = grupo.key;
    // Always present, because addToGroup creates a group together with its first movement. Items,
    // date, employee and session come from this one alone; sums, ids and the cancelled mark come
    // from the whole group.
    const CaixaTransacaoModel& first = *grupo.movimentos.first();
    double soma = 0;
    for (const CaixaTransacaoModel* m : grupo.movimentos) {
        const double valor = m->valor.value_or(0);
        // A sale movement without a method is counted as cash.
        const QString metodo = m->metodoPagamento.value_or(QStringLiteral("dinheiro"));
        // Payments by the same method are added up: 10 and 5.50 in cash become one entry of 15.50.
        bloco.pagamentos[metodo] = roundToCents(bloco.pagamentos.contains(metodo)
                                                    ? bloco.pagamentos.at(metodo) + valor
                                                    : valor);
        soma += valor;
        // The first order id found stays; later ones do not replace it.
        if (!bloco.orderId && m->orderId) bloco.orderId = m->orderId;
        if (m->id) bloco.transacaoIds.append(*m->id);
        // One cancelled movement is enough to mark the whole block.
        if (m->orderStatus == QLatin1String("canceled")) bloco.cancelada = true;
    }
    bloco.total = roundToCents(soma);
    bloco.itens = first.itens.value_or(QList<CaixaItemModel>());
    for (const CaixaItemModel& item : bloco.itens) bloco.qtdItens += item.quantidade.value_or(0);
    bloco.dataHora = instantes.texto(&first);
    bloco.employeeName = first.employeeName;
    bloco.caixaSessionId = first.caixaSessionId;
    return bloco;
}

}  // namespace

QString metodoLabel(const QString& key) {
    if (key == QLatin1String("dinheiro")) return QStringLiteral("Dinheiro");
    if (key == QLatin1String("debito")) return QStringLiteral("Débito");
    if (key == QLatin1String("credito")) return QStringLiteral("Crédito");
    if (key == QLatin1String("pix")) return QStringLiteral("PIX");
    if (key == QLatin1String("crediario")) return QStringLiteral("Crediário");
    // A key without a label is shown as it is.
    return key;
}

std::optional<QString> cancelledOrderRefLabel(const std::optional<QString>& descricao,
                                              std::optional<qint64> orderId,
                                              const std::optional<QString>& tipo) {
    const QString text = textOf(descricao);
    // Answers only for a refund: a sangria that has an order id and a description with the refund
    // prefix.
    if (tipo != tipoSangria || !orderId || !text.startsWith(devolucaoPrefix)) return std::nullopt;
    // With order 42, an empty rest gives "Pedido #42", "Venda PDV #42" gives "Pedido Venda PDV
    // #42" with no second number, and "Balcão" gives "Pedido Balcão #42".
    const QString rest = text.mid(devolucaoPrefix.size()).trimmed();
    if (rest.isEmpty()) return QStringLiteral("Pedido #") + QString::number(*orderId);
    if (rest.contains(QLatin1Char('#'))) return QStringLiteral("Pedido ") + rest;
    return QStringLiteral("Pedido ") + rest + QStringLiteral(" #") + QString::number(*orderId);
}

bool isTrocoDeVendaPdv(const std::optional<QString>& descricao) {
    // Compared in lower case, so the capitals of the stored text do not matter; an absent
    // description answers false.
    return textOf(descricao).toLower().startsWith(QLatin1String("troco de venda pdv"));
}

// Meant for movements other than sales: whatever is neither a suprimento nor change is labelled
// "Sangria".
QString tipoLabel(const CaixaTransacaoModel& movimento) {
    if (movimento.tipo == tipoSuprimento) return QStringLiteral("Suprimento");
    return isTrocoDeVendaPdv(movimento.descricao) ? QStringLiteral("Troco")
                                                  : QStringLiteral("Sangria");
}

std::optional<QDateTime> parseTs(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    QString trimmed = text->trimmed();
    // The back end writes "yyyy-MM-dd HH:mm:ss": read as ISO at once instead of failing first.
    if (trimmed.size() > 10 && trimmed.at(10) == QLatin1Char(' ')) trimmed[10] = QLatin1Char('T');
    const QTimeZone& zone = localZone();
    if (!zone.isValid()) return parsedAsLocalTime(trimmed);
    // A text of no zone is a local time: read as UTC, which needs no zone, then placed in the
    // system's zone.
    const bool zoned = namesZone(trimmed);
    const bool dateOnly = !trimmed.contains(QLatin1Char('T')) && !trimmed.contains(QLatin1Char(' '));
    // A date alone becomes midnight in the system's zone; it is settled here because the parsing
    // below expects a time.
    if (dateOnly) {
        const QDate date = QDate::fromString(trimmed, Qt::ISODate);
        if (!date.isValid()) return std::nullopt;
        return QDateTime(date, QTime(0, 0), zone);
    }
    QString withT = trimmed;
    const qsizetype space = withT.indexOf(QLatin1Char(' '));
    if (space >= 0) withT[space] = QLatin1Char('T');
    const QDateTime parsed =
        QDateTime::fromString(zoned ? withT : withT + QLatin1Char('Z'), Qt::ISODateWithMs);
    if (!parsed.isValid()) return std::nullopt;
    // A named zone is converted, while a text without one keeps its clock time. With the system at
    // -03:00, "10:00:00Z" becomes 07:00 and a plain "10:00:00" stays 10:00.
    if (zoned) return parsed.toTimeZone(zone);
    return QDateTime(parsed.date(), parsed.time(), zone);
}

QString fmtDt(const QDateTime& moment) {
    // Written by hand: a pattern read again for every one of thousands of movements costs more
    // than the grouping around it.
    const QDate date = moment.date();
    const QTime time = moment.time();
    const auto two = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    // The third of May 2024 at seven past nine gives "03/05/2024 09:07".
    return two(date.day()) + QLatin1Char('/') + two(date.month()) + QLatin1Char('/') +
           QString::number(date.year()) + QLatin1Char(' ') + two(time.hour()) + QLatin1Char(':') +
           two(time.minute());
}

QString formatarDataHora(const std::optional<QString>& text) {
    if (!text) return QString();
    const std::optional<QDateTime> at = parseTs(text);
    // A text that cannot be read as a date is shown as stored instead of being left blank.
    return at ? fmtDt(*at) : *text;
}

std::optional<qint64> orderIdFromTitle(const QString& titulo) {
    // Takes the first "#" that is directly followed by digits; the static pattern is built only
    // once.
    static const QRegularExpression pattern(QStringLiteral("#(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(titulo);
    if (!match.hasMatch()) return std::nullopt;
    bool ok = false;
    // Digits too many for a qint64 leave ok false, and the answer is then none.
    const qint64 id = match.captured(1).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

QList<CaixaTransacaoModel> filtrar(const QList<CaixaTransacaoModel>& transacoes,
                                   const Filtro& filtro) {
    QList<CaixaTransacaoModel> out;
    for (const CaixaTransacaoModel& t : transacoes) {
        if (!filtro.tipos.contains(textOf(t.tipo))) continue;
        // A movement whose date is absent or unreadable skips both bounds and is kept. The bounds
        // themselves are inclusive.
        if (const std::optional<QDateTime> at = parseTs(t.createdAt)) {
            if (filtro.inicio && *at < *filtro.inicio) continue;
            if (filtro.fim && *at > *filtro.fim) continue;
        }
        out.append(t);
    }
    return out;
}

const QList<std::pair<QString, QString>>& periodos() {
    // Each key has a branch of its own in periodo; a key added only here would get none from it.
    static const QList<std::pair<QString, QString>> list{
        {QStringLiteral("hoje"), QStringLiteral("Hoje")}, {QStringLiteral("7d"), QStringLiteral("7D")},
        {QStringLiteral("1m"), QStringLiteral("1M")},     {QStringLiteral("3m"), QStringLiteral("3M")},
        {QStringLiteral("6m"), QStringLiteral("6M")},     {QStringLiteral("1a"), QStringLiteral("1A")}};
    return list;
}

std::optional<Periodo> periodo(const QString& key, const QDateTime& agora) {
    const QDate hoje = agora.date();
    // Every period runs to the end of today, not just to agora.
    const QDateTime fim = endOfDay(hoje);
    const int y = hoje.year(), m = hoje.month(), d = hoje.day();
    if (key == QLatin1String("hoje")) return Periodo{startOfDay(hoje), fim};
    // Exactly 168 hours back from agora, time of day included, whereas the other periods start at
    // midnight.
    if (key == QLatin1String("7d")) return Periodo{agora.addSecs(-7 * 24 * 3600), fim};
    // m - 1 is 0 in January, and the day may not exist in the earlier month; normalizedDate
    // settles both, so 31 March goes back to 3 March, or to 2 March in a leap year.
    if (key == QLatin1String("1m")) return Periodo{startOfDay(normalizedDate(y, m - 1, d)), fim};
    if (key == QLatin1String("3m")) return Periodo{startOfDay(normalizedDate(y, m - 3, d)), fim};
    if (key == QLatin1String("6m")) return Periodo{startOfDay(normalizedDate(y, m - 6, d)), fim};
    if (key == QLatin1String("1a")) return Periodo{startOfDay(normalizedDate(y - 1, m, d)), fim};
    return std::nullopt;
}

QList<Bloco> montarBlocos(const QList<CaixaTransacaoModel>& filtradas) {
    // This and the pointers gathered below refer into filtradas, which stays unchanged until the
    // blocks are built.
    const Instantes instantes(filtradas);
    QList<Grupo> pdv, outras;
    QHash<QString, qsizetype> pdvIndex, outrasIndex;
    QList<const CaixaTransacaoModel*> singles;
    for (const CaixaTransacaoModel& t : filtradas) {
        const QString descricao = textOf(t.descricao);
        // The prefix test has to come first, since the next branch takes any sale. Three payments
        // described "Venda PDV #42" end up in one group.
        if (t.tipo == tipoVenda && descricao.startsWith(vendaPdvPrefix)) {
            addToGroup(pdv, pdvIndex, descricao, &t);
        } else if (t.tipo == tipoVenda) {
            // Sales without a description all share the one group "Venda".
            addToGroup(outras, outrasIndex, descricao.isEmpty() ? QStringLiteral("Venda") : descricao,
                       &t);
        } else {
            singles.append(&t);
        }
    }
    // The change of each counter sale, found by its description in one pass.
    QHash<QString, QList<const CaixaTransacaoModel*>> trocos;
    for (const CaixaTransacaoModel* s : singles) {
        const QString descricao = textOf(s->descricao);
        // "Troco de Venda PDV #42" less its prefix is "Venda PDV #42", the key of its sale. Change
        // whose sale is not in the list is not collected and stays a block of its own.
        if (s->tipo == tipoSangria && descricao.startsWith(trocoPrefix) &&
            pdvIndex.contains(descricao.mid(trocoPrefix.size())))
            trocos[descricao.mid(trocoPrefix.size())].append(s);
    }
    QList<Bloco> blocos;
    blocos.reserve(pdv.size() + outras.size() + singles.size());
    for (const Grupo& g : pdv) {
        VendaBloco venda = vendaBlocoDe(g, instantes);
        // When no movement carries an order id, it is read from the description.
        if (!venda.orderId) venda.orderId = orderIdFromTitle(g.key);
        venda.titulo = venda.orderId ? QStringLiteral("Venda PDV #") + QString::number(*venda.orderId)
                                     : QStringLiteral("Venda PDV avulso");
        double troco = 0;
        for (const CaixaTransacaoModel* c : trocos.value(g.key)) {
            troco += c->valor.value_or(0);
            if (c->id) venda.transacaoIds.append(*c->id);
        }
        venda.troco = roundToCents(troco);
        // Change is taken off what was paid: 50 received with 8 of change gives a total of 42,
        // while pagamentos still holds the 50.
        venda.total = roundToCents(venda.total - venda.troco);
        blocos.append(Bloco{maisRecente(g.movimentos, instantes), std::move(venda), std::nullopt});
    }
    for (const Grupo& g : outras) {
        VendaBloco venda = vendaBlocoDe(g, instantes);
        venda.titulo = g.key;
        blocos.append(Bloco{maisRecente(g.movimentos, instantes), std::move(venda), std::nullopt});
    }
    for (const CaixaTransacaoModel* s : singles) {
        const QString descricao = textOf(s->descricao);
        // Change already taken off its sale is skipped, as a block of its own would show the same
        // money twice.
        if (s->tipo == tipoSangria && descricao.startsWith(trocoPrefix) &&
            trocos.contains(descricao.mid(trocoPrefix.size())))
            continue;
        blocos.append(Bloco{instantes.of(s), std::nullopt, *s});
    }
    // Newest first, undated last, ties in the order built. Each block's instant is read once:
    // comparing local times works their offsets out at every comparison.
    struct Chave final {
        std::optional<qint64> ms;
        qsizetype index;
    };
    QList<Chave> chaves;
    chaves.reserve(blocos.size());
    for (qsizetype i = 0; i < blocos.size(); ++i)
        chaves.append({blocos[i].timestamp ? std::optional<qint64>(blocos[i].timestamp->toMSecsSinceEpoch())
                                           : std::nullopt,
                       i});
    // Dated blocks go before undated ones, and two undated ones compare as equal. Being stable,
    // the sort then keeps the order built: counter sales, other sales, single movements.
    std::stable_sort(chaves.begin(), chaves.end(), [](const Chave& a, const Chave& b) {
        if (a.ms && b.ms) return *a.ms > *b.ms;
        return a.ms.has_value() && !b.ms.has_value();
    });
    QList<Bloco> ordenados;
    ordenados.reserve(blocos.size());
    // Each index occurs once in chaves, so no block is moved from twice; blocos must not be read
    // after this.
    for (const Chave& c : chaves) ordenados.append(std::move(blocos[c.index]));
    return ordenados;
}

Rodape rodape(const QList<CaixaTransacaoModel>& filtradas) {
    // Change from counter sales and movements of other types enter none of the three sums.
    Rodape r;
    for (const CaixaTransacaoModel& t : filtradas) {
        const double valor = t.valor.value_or(0);
        if (t.tipo == tipoVenda) r.vendas += valor;
        else if (t.tipo == tipoSuprimento) r.entradas += valor;
        else if (t.tipo == tipoSangria && !isTrocoDeVendaPdv(t.descricao)) r.saidas += valor;
    }
    // Rounded once after adding up, so the small errors of binary fractions do not reach the
    // result.
    r.vendas = roundToCents(r.vendas);
    r.entradas = roundToCents(r.entradas);
    r.saidas = roundToCents(r.saidas);
    return r;
}

}  // namespace CaixaMovimentos
