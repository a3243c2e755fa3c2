#pragma once

#include <QWidget>

#include "features/printer/domain/models/print_automation_settings.h"
#include "features/printer/screens/printer_screen_deps.h"

class QPushButton;

// The seventeen automatic-print switches by origin of the sale. The values are read once, when
// the screen opens, and handed to the printer controller as a whole on "Salvar".
class ComprovantesSettingsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ComprovantesSettingsScreen)

public:
    explicit ComprovantesSettingsScreen(PrinterScreenDeps deps, QWidget* parent = nullptr);
    ~ComprovantesSettingsScreen() override;

    const PrintAutomationSettings& values() const { return _values; }
    bool hasChanges() const { return _changed; }

private:
    QWidget* buildList();
    void save();

    PrinterScreenDeps _deps;
    PrintAutomationSettings _values;
    bool _changed = false;
    QPushButton* _save = nullptr;
};
