#pragma once

#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/print_job/domain/models/bridge_config.h"
#include "features/print_job/screens/printer_sharing_deps.h"

class QPushButton;
class QVBoxLayout;

// The sharing of this PC's printers with the local network: one card per bridge configuration
// with its live state and counters, this PC's addresses to copy, and the form that adds and edits
// them. The configurations, ports and counters are the bridge service's; the screen follows it.
class PrinterSharingScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrinterSharingScreen)

public:
    explicit PrinterSharingScreen(PrinterSharingDeps deps, QWidget* parent = nullptr);
    ~PrinterSharingScreen() override;

    // The form as a sheet over the screen; none for a new configuration.
    static QCoro::Task<> openForm(PrinterSharingDeps deps, std::optional<BridgeConfig> config);
    static QCoro::Task<> confirmDelete(BridgeConfig config, PrintBridgeService* bridge);
    // The counters' time: hours, minutes and seconds, two digits each.
    static QString formatTime(const QDateTime& time);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* emptyState();
    QWidget* addressRow();
    QWidget* localOnlyNote();
    QWidget* card(const BridgeConfig& config);
    QWidget* cardCounters(const BridgeConfig& config, QWidget* card);

    PrinterSharingDeps _deps;
    QVBoxLayout* _column = nullptr;
    QPushButton* _add = nullptr;
};
