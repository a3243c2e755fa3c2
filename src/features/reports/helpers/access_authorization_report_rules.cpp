/*
 * Works out what the authorisation log shows and prints. The rows are first cut down to those the
 * viewer may see; the filter choices are drawn from that result and the filters are applied to it,
 * so a restricted viewer is not offered names or actions from hidden entries. Cards and PDF rows
 * then take their labels and times from the same helpers. No state is kept between calls.
 */
#include "features/reports/helpers/access_authorization_report_rules.h"

#include <algorithm>
#include <set>

#include "features/reports/helpers/print_job_report_rules.h"
#include "features/reports/helpers/report_period_texts.h"

namespace AccessAuthorizationReportRules {

namespace {

// Only the entry's name is trimmed; the person is compared as given. The choices from userOptions
// are already trimmed, so "Ana" finds an entry stored as " Ana ". A missing name matches nobody.
bool sameTrimmed(const std::optional<QString>& name, const QString& person) {
    return name && name->trimmed() == person;
}

}  // namespace

QList<AccessAuthorizationModel> visibleRows(const QList<AccessAuthorizationModel>& rows,
                                            bool restrictedViewer,
                                            const std::function<bool(const QString&)>& isOwnName) {
    if (!restrictedViewer) return rows;
    QList<AccessAuthorizationModel> own;
    // Without a way to tell his own name, a restricted viewer gets no rows at all. Calling an
    // empty std::function would throw.
    if (!isOwnName) return own;
    for (const AccessAuthorizationModel& row : rows)
        if (isOwnName(row.authorizerName) || (row.requesterName && isOwnName(*row.requesterName)))
            own.append(row);
    return own;
}

QStringList userOptions(const QList<AccessAuthorizationModel>& visible) {
    // QString's order is that of its code units.
    std::set<QString> names;
    const auto add = [&names](const QString& name) {
        // Trimming before the insert makes "Ana" and "Ana " one choice, and a name of blanks alone
        // none.
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty()) names.insert(trimmed);
    };
    for (const AccessAuthorizationModel& row : visible) {
        add(row.authorizerName);
        if (row.requesterName) add(*row.requesterName);
    }
    return QStringList(names.begin(), names.end());
}

QStringList actionOptions(const QList<AccessAuthorizationModel>& visible) {
    std::set<QString> keys;
    for (const AccessAuthorizationModel& row : visible) keys.insert(row.actionKey);
    QList<QPair<QString, QString>> labelled;
    for (const QString& key : keys)
        labelled.append({AccessAuthorizationModel::labelFor(key), key});
    // The set delivers the keys in order, and the stable sort keeps that order among keys with
    // equal labels. Such keys remain separate choices.
    std::stable_sort(labelled.begin(), labelled.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& entry : std::as_const(labelled)) out.append(entry.second);
    return out;
}

bool passes(const AccessAuthorizationModel& row, const std::optional<QString>& action,
            const std::optional<QString>& person) {
    // Both filters have to hold, but for the person either role is enough. The action is compared
    // exactly, by key and not by label.
    if (action && row.actionKey != *action) return false;
    if (person && !sameTrimmed(row.authorizerName, *person) &&
        !sameTrimmed(row.requesterName, *person))
        return false;
    return true;
}

QList<AccessAuthorizationModel> filtered(const QList<AccessAuthorizationModel>& visible,
                                         const std::optional<QString>& action,
                                         const std::optional<QString>& person) {
    QList<AccessAuthorizationModel> out;
    for (const AccessAuthorizationModel& row : visible)
        if (passes(row, action, person)) out.append(row);
    return out;
}

CardFace cardFace(const AccessAuthorizationModel& row) {
    CardFace face;
    face.action = AccessAuthorizationModel::labelFor(row.actionKey);
    face.time = timeText(row.createdAt);
    face.authorizer = QStringLiteral("Autorizado por: ") + row.authorizerName;
    // A missing requester and an empty one both leave the line unset, so the card can omit it.
    if (row.requesterName && !row.requesterName->isEmpty())
        face.requester = QStringLiteral("Solicitado por: ") + *row.requesterName;
    return face;
}

QString timeText(const std::optional<QDateTime>& createdAt) {
    // An unset moment and an invalid one both become "-", so the formatter only gets a valid one.
    if (!createdAt || !createdAt->isValid()) return QStringLiteral("-");
    return PrintJobReportRules::dateTimeText(*createdAt);
}

QString allEntry(const QString& caption) {
    return QStringLiteral("Todos — ") + caption;
}

// The cells follow the order of pdfHeaders; change both together. A missing requester becomes an
// empty text, which keeps the row at four cells.
QStringList pdfRow(const AccessAuthorizationModel& row) {
    return {timeText(row.createdAt), AccessAuthorizationModel::labelFor(row.actionKey),
            row.authorizerName, row.requesterName.value_or(QString())};
}

QStringList pdfHeaders() {
    return {QStringLiteral("Data/Hora"), QStringLiteral("Ação"), QStringLiteral("Autorizado por"),
            QStringLiteral("Solicitado por")};
}

QString pdfSubtitle(const QDateTime& from, const QDateTime& to,
                    const std::optional<QString>& person, const std::optional<QString>& action) {
    QString subtitle = ReportPeriodTexts::exportSubtitle(from, to);
    QStringList chosen;
    if (person) chosen << QStringLiteral("Usuário: ") + *person;
    if (action) chosen << QStringLiteral("Ação: ") + AccessAuthorizationModel::labelFor(*action);
    // The second line is added only when a filter was chosen, so the subtitle never ends in a bare
    // line break.
    if (!chosen.isEmpty())
        subtitle += QLatin1Char('\n') + chosen.join(QStringLiteral("  •  "));
    return subtitle;
}

QString pdfFooter(qsizetype rows) {
    return QStringLiteral("Total de autorizações: ") + QString::number(rows);
}

}  // namespace AccessAuthorizationReportRules
