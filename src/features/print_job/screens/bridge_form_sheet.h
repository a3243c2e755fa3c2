#pragma once

#include <QFrame>
#include <QList>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/print_job/domain/models/bridge_config.h"
#include "features/print_job/helpers/bridge_printer_options.h"
#include "features/print_job/screens/printer_sharing_deps.h"

class QLineEdit;
class QVBoxLayout;

// The sheet in which a bridge is added or edited: its TCP port and the printers every job of
// that port goes to. The configuration is handed to the bridge service, which opens the port.
class BridgeFormSheet final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BridgeFormSheet)

public:
    BridgeFormSheet(PrinterSharingDeps deps, std::optional<BridgeConfig> config,
                    QWidget* parent = nullptr);
    ~BridgeFormSheet() override;

    bool isEditing() const { return _editing.has_value(); }
    bool hasUnsavedChanges() const { return _dirty; }
    bool isLoading() const { return _loading; }
    const QList<BridgePrinterOption>& options() const { return _options; }
    // The ticked targets, in the order they were ticked.
    const QStringList& chosen() const { return _chosen; }
    void toggleTarget(const QString& target);

    QSize sizeHint() const override;

public Q_SLOTS:
    // "Cancelar" and the back action: asks first while there are unsaved changes.
    void requestDismiss();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCoro::Task<> loadPrinters();
    void rebuildPrinters();
    QWidget* printerCard(const BridgePrinterOption& option);
    void markDirty() { _dirty = true; }
    void save();
    QCoro::Task<> closeIfAllowed();

    PrinterSharingDeps _deps;
    std::optional<BridgeConfig> _editing;
    bool _dirty = false;
    bool _loading = false;
    // A newer load replaces what an older one would bring.
    int _loadRun = 0;
    QList<BridgePrinterOption> _options;
    QStringList _chosen;
    QLineEdit* _port = nullptr;
    QVBoxLayout* _printers = nullptr;
};
