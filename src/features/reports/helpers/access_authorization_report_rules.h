#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "features/access_control/domain/models/access_authorization_model.h"

// The authorisation log's rules: who sees which entry, the person and action filters worked out
// on this PC, and the texts of its cards and its PDF.
namespace AccessAuthorizationReportRules {

// The report's own colour: its screen, its period picker and its PDF.
inline constexpr QRgb accent = 0xFFE53935;

inline const QString title = QStringLiteral("Registro de Autorizações");

// Every entry for whoever may see all of them; a restricted viewer only those he authorised or
// asked for.
QList<AccessAuthorizationModel> visibleRows(const QList<AccessAuthorizationModel>& rows,
                                            bool restrictedViewer,
                                            const std::function<bool(const QString&)>& isOwnName);
// The names of the entries, authorisers and requesters alike, trimmed and each once, empty ones
// left out, in code-unit order (capitals before small letters).
QStringList userOptions(const QList<AccessAuthorizationModel>& visible);
// The action keys of the entries, each once, in the code-unit order of their labels.
QStringList actionOptions(const QList<AccessAuthorizationModel>& visible);
// Whether the entry passes the chosen action and the chosen person (authoriser or requester,
// trimmed); none chosen lets everything through.
bool passes(const AccessAuthorizationModel& row, const std::optional<QString>& action,
            const std::optional<QString>& person);
QList<AccessAuthorizationModel> filtered(const QList<AccessAuthorizationModel>& visible,
                                         const std::optional<QString>& action,
                                         const std::optional<QString>& person);

// What one card shows.
struct CardFace final {
    QString action;
    QString time;
    // "Autorizado por: …"
    QString authorizer;
    // "Solicitado por: …", only with a requester whose name is not empty.
    std::optional<QString> requester;
};
CardFace cardFace(const AccessAuthorizationModel& row);

// The entry's moment as "dd/MM/yyyy HH:mm" in local time; "-" without one.
QString timeText(const std::optional<QDateTime>& createdAt);
// "Todos — " + the list's caption: the entry that means no filter.
QString allEntry(const QString& caption);

// The PDF's table row: time, action, authoriser, requester.
QStringList pdfRow(const AccessAuthorizationModel& row);
QStringList pdfHeaders();
// The period, and under it the filters chosen: "Usuário: …  •  Ação: …".
QString pdfSubtitle(const QDateTime& from, const QDateTime& to,
                    const std::optional<QString>& person, const std::optional<QString>& action);
QString pdfFooter(qsizetype rows);

}  // namespace AccessAuthorizationReportRules
