/*
 * Reads the back end's answers about catalogue jobs and words them for the user. A start's answer
 * gives the job number, a poll's answer gives a state, and a finished state's summary supplies the
 * counts in the closing message. Fields that are absent or of another type lead to fallbacks
 * instead of exceptions.
 */
#include "features/ifood/domain/models/ifood_catalog_job.h"

#include "util/json_reader.h"

namespace {

// Zero stands for a missing summary, a missing key and a value that is no number, so a message can
// still be built. A fraction is cut: 3.7 counts as 3, while the text "12" counts as 0.
qint64 countIn(const std::optional<Json>& object, const char* key) {
    if (!object || !object->is_object()) return 0;
    const auto it = object->find(key);
    if (it == object->end() || !it->is_number()) return 0;
    return it->is_number_integer() ? it->get<qint64>() : qint64(it->get<double>());
}

QString number(qint64 value) {
    return QString::number(value);
}

}  // namespace

IfoodJobState IfoodJobState::fromAnswer(int statusCode, const Json& body) {
    IfoodJobState state;
    // Any other status code leaves the state as constructed, so a single failed poll is not read
    // as a failed job.
    if (statusCode != 200 || !body.is_object()) return state;
    const auto status = body.find("status");
    const QString text =
        status != body.end() && status->is_string() ? json::toQString(*status) : QString();
    if (text == QLatin1String("concluido")) {
        state.kind = Kind::finished;
        const auto resumo = body.find("resumo");
        if (resumo != body.end() && resumo->is_object()) state.resumo = *resumo;
    } else if (text == QLatin1String("erro")) {
        state.kind = Kind::failed;
        const auto erro = body.find("erro");
        // A text is shown as it is, a missing or null detail gets a fixed sentence, and any other
        // value is shown as its JSON text.
        if (erro == body.end() || erro->is_null())
            state.erro = QStringLiteral("Falhou sem detalhe.");
        else
            state.erro =
                erro->is_string() ? json::toQString(*erro) : QString::fromStdString(erro->dump());
    }
    return state;
}

namespace IfoodCatalog {

std::optional<qint64> jobIdOf(int statusCode, const Json& body) {
    // Only 202 with a whole number counts as a start; a job_id sent as the text "17" is refused.
    if (statusCode != 202 || !body.is_object()) return std::nullopt;
    const auto id = body.find("job_id");
    if (id == body.end() || !id->is_number_integer()) return std::nullopt;
    return id->get<qint64>();
}

QString progressText(IfoodCatalogAction action) {
    switch (action) {
        case IfoodCatalogAction::publish:
            return QStringLiteral("Publicando cardápio no iFood...");
        case IfoodCatalogAction::takeOffSale:
            return QStringLiteral("Deixando cardápio indisponível...");
        case IfoodCatalogAction::resync:
            return QStringLiteral("Sincronizando cardápio com o iFood...");
        case IfoodCatalogAction::rebuild:
            return QStringLiteral("Apagando catálogo e ressincronizando...");
    }
    return {};
}

// Counts the summary lacks appear as 0: a resync with 12 "atualizados" and no "criados" reads
// "Cardápio sincronizado: 12 atualizados, 0 criados."
QString finishedMessage(IfoodCatalogAction action, const std::optional<Json>& resumo) {
    switch (action) {
        case IfoodCatalogAction::publish:
            return QStringLiteral("Cardápio ativo no iFood (") +
                   number(countIn(resumo, "atualizados")) +
                   QStringLiteral(" produtos atualizados).");
        case IfoodCatalogAction::takeOffSale:
            return QStringLiteral("Cardápio indisponível no iFood (") +
                   number(countIn(resumo, "itens_desativados")) + QStringLiteral(" produtos).");
        case IfoodCatalogAction::resync:
            return QStringLiteral("Cardápio sincronizado: ") +
                   number(countIn(resumo, "atualizados")) + QStringLiteral(" atualizados, ") +
                   number(countIn(resumo, "criados")) + QStringLiteral(" criados.");
        case IfoodCatalogAction::rebuild: {
            // A rebuild reports its count one level deeper, inside "sincronizacao". Without that
            // object sync stays empty and the count is 0.
            std::optional<Json> sync;
            if (resumo && resumo->is_object()) {
                const auto it = resumo->find("sincronizacao");
                if (it != resumo->end() && it->is_object()) sync = *it;
            }
            return QStringLiteral("Catálogo apagado e ressincronizado (") +
                   number(countIn(sync, "atualizados")) + QStringLiteral(" produtos).");
        }
    }
    return {};
}

}  // namespace IfoodCatalog
