#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/printer/domain/models/print_automation_settings.h"
#include "features/printer/domain/models/print_point_model.h"
#include "features/printer/domain/models/saved_printer.h"

class ApiClient;
class PreferencesStore;

// The printer, the print points and the automation switches, on this PC and at the back end. Every
// request goes out with the client's error handling off: a failed answer comes back to the
// controller and nothing is shown. Reads answer none for anything they cannot use (another status,
// no connection, a record that cannot be read), so the caller keeps what it had.
class PrinterRepository final {
public:
    PrinterRepository(ApiClient& apiClient, PreferencesStore& store);

    // The stored lists and switches; none when nothing is stored or the value cannot be read.
    std::optional<QList<SavedPrinter>> storedPrinters() const;
    std::optional<QList<PrintPointModel>> storedPrintPoints() const;
    std::optional<PrintAutomationSettings> storedAutomationSettings() const;
    void storePrinters(const QList<SavedPrinter>& printers);
    void storePrintPoints(const QList<PrintPointModel>& points);
    void removeStoredPrintPoints();
    void storeAutomationSettings(const PrintAutomationSettings& settings);

    // Whether this device's user silenced the availability warning ("printer_warn_dismissed_" +
    // deviceKey).
    bool isAvailabilityWarningDismissed(const QString& deviceKey) const;
    void dismissAvailabilityWarning(const QString& deviceKey);

    // GET user-printer: an empty list when a 200 answer carries no printer (no object, or no id),
    // the one printer otherwise; none for any other answer.
    QCoro::Task<std::optional<QList<SavedPrinter>>> fetchUserPrinter();
    // POST user-printer; true on 200 or 201.
    QCoro::Task<bool> saveUserPrinter(SavedPrinter printer);
    // DELETE user-printer; true on 200 or 201.
    QCoro::Task<bool> deleteUserPrinter();
    // GET print-points: a list or an object whose data is a list gives the points; any other 200
    // body no points; a null body, another status or an unreadable point none.
    QCoro::Task<std::optional<QList<PrintPointModel>>> fetchPrintPoints();
    // POST print-points {"points": [...]}; true on 200 or 201.
    QCoro::Task<bool> savePrintPoints(QList<PrintPointModel> points);
    // GET user-print-automation: the switches of a 200 answer with a non-empty object; else none.
    QCoro::Task<std::optional<PrintAutomationSettings>> fetchAutomationSettings();
    // POST user-print-automation; true on 200 or 201.
    QCoro::Task<bool> saveAutomationSettings(PrintAutomationSettings settings);

    static QString dismissKey(const QString& deviceKey);

private:
    ApiClient& _apiClient;
    PreferencesStore& _store;
};
