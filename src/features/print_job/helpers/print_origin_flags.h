#pragma once

#include <QString>

struct PrintAutomationSettings;
struct PrintPointModel;
struct SavedPrinter;

// Each origin of an order ("caixa", "mesa", "delivery", "retirada") picks its own flag in the
// printer's, the points' and the automation's families of switches.
namespace PrintOriginFlags {

bool printerReceivesCancellation(const SavedPrinter& printer, const QString& origin);
bool printerAutoPrintsReceipt(const SavedPrinter& printer, const QString& origin);
bool pointPrintsComanda(const PrintPointModel& point, const QString& origin);
bool pointReceivesCancellation(const PrintPointModel& point, const QString& origin);
bool automationPrintsReceipt(const PrintAutomationSettings& settings, const QString& origin);

inline const QString caixa = QStringLiteral("caixa");
inline const QString mesa = QStringLiteral("mesa");
inline const QString delivery = QStringLiteral("delivery");
inline const QString retirada = QStringLiteral("retirada");

}  // namespace PrintOriginFlags
