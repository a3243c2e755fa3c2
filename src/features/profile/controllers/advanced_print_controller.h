#pragma once

#include <qcoro/qcorotask.h>

#include "common/controller.h"

class PreferencesStore;

// Whether the main menu offers its advanced printing entries (printer sharing, print templates,
// web printing). A setting of this PC that survives restarts.
class AdvancedPrintController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AdvancedPrintController)

public:
    explicit AdvancedPrintController(PreferencesStore& store, QObject* parent = nullptr);
    ~AdvancedPrintController() override;

    bool isEnabled() const { return _enabled; }

    QCoro::Task<> toggle();
    // Keeps and stores the value, then notifies.
    QCoro::Task<> setEnabled(bool value);

private:
    PreferencesStore& _store;
    bool _enabled = false;
};
