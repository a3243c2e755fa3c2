#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

#include <tsl/ordered_map.h>

#include "features/caixa/domain/models/caixa_item_model.h"
#include "features/caixa/domain/models/caixa_transacao_model.h"

// How the movements of the open session are filtered, grouped into sale blocks and summed for the
// movements screen. Kept apart from the screen so that a list of hundreds of movements is worked
// out, and tested, without a window.
namespace CaixaMovimentos {

using Pagamentos = tsl::ordered_map<QString, double>;

inline const QString tipoVenda = QStringLiteral("venda");
inline const QString tipoSuprimento = QStringLiteral("suprimento");
inline const QString tipoSangria = QStringLiteral("sangria");

// The payment-method label of a key; an unknown key shows as it is.
QString metodoLabel(const QString& key);
// "Pedido …" for a withdrawal that refunded a cancelled order; none for every other movement.
std::optional<QString> cancelledOrderRefLabel(const std::optional<QString>& descricao,
                                              std::optional<qint64> orderId,
                                              const std::optional<QString>& tipo);
// "Suprimento", "Troco" or "Sangria".
QString tipoLabel(const CaixaTransacaoModel& movimento);
// The change handed back for a counter sale is booked as a withdrawal with this description.
bool isTrocoDeVendaPdv(const std::optional<QString>& descricao);

// An ISO-8601 text (a space in place of "T" too) as local time; none when it does not read.
std::optional<QDateTime> parseTs(const std::optional<QString>& text);
// "dd/MM/yyyy HH:mm" in local time; empty for no text, the text itself when it does not read.
QString formatarDataHora(const std::optional<QString>& text);
QString fmtDt(const QDateTime& moment);
// The digits after the first "#" of a title.
std::optional<qint64> orderIdFromTitle(const QString& titulo);

struct Filtro final {
    std::optional<QString> periodo;
    std::optional<QDateTime> inicio;
    std::optional<QDateTime> fim;
    QSet<QString> tipos{tipoVenda, tipoSuprimento, tipoSangria};
    // The filter hides something: the screen marks its "Filtros" button.
    bool restringe() const { return inicio || fim || tipos.size() < 3; }
};

QList<CaixaTransacaoModel> filtrar(const QList<CaixaTransacaoModel>& transacoes,
                                   const Filtro& filtro);

struct Periodo final {
    QDateTime inicio;
    QDateTime fim;
};
// The keys of the period chips, in their order, and their labels.
const QList<std::pair<QString, QString>>& periodos();
// None for a key that is not a chip's.
std::optional<Periodo> periodo(const QString& key, const QDateTime& agora);

struct VendaBloco final {
    // The description its movements share, by which they were grouped.
    QString chave;
    QString titulo;
    QString dataHora;
    double total = 0;
    qint64 qtdItens = 0;
    QList<CaixaItemModel> itens;
    Pagamentos pagamentos;
    double troco = 0;
    QList<qint64> transacaoIds;
    std::optional<qint64> orderId;
    std::optional<QString> employeeName;
    // The session of its first movement.
    std::optional<qint64> caixaSessionId;
    bool cancelada = false;
};

// A sale tile or a single movement card, with the time it sorts by.
struct Bloco final {
    std::optional<QDateTime> timestamp;
    std::optional<VendaBloco> venda;
    std::optional<CaixaTransacaoModel> movimento;
};

// Counter sales first, then other sales, then single movements, and the whole sorted newest first
// with the undated blocks last; the change of a counter sale is folded into its tile.
QList<Bloco> montarBlocos(const QList<CaixaTransacaoModel>& filtradas);

struct Rodape final {
    double vendas = 0;
    double entradas = 0;
    // Withdrawals other than change: the change never left the sale's own money.
    double saidas = 0;
};
Rodape rodape(const QList<CaixaTransacaoModel>& filtradas);

}  // namespace CaixaMovimentos
