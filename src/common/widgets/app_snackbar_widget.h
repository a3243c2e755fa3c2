#pragma once

#include <QColor>

#include "common/widgets/snackbar_widget.h"
#include "helper/snackbar.h"

// A titled message with optional action buttons and close button; the caller chooses its colours,
// icon and edge. With neither actions nor close button it is a plain title and message.
class AppSnackbarWidget final : public SnackbarWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppSnackbarWidget)

public:
    // The snackbar service's own background where the caller gives none.
    static inline const QColor defaultBackground = QColor(0x9E, 0x9E, 0x9E, 51);

    explicit AppSnackbarWidget(const AppSnackbarRequest& request, QWidget* parent = nullptr);
    ~AppSnackbarWidget() override;

    const QList<AppSnackAction>& actions() const { return _actions; }

Q_SIGNALS:
    // The action at that index was pressed.
    void actionTriggered(int index);

private:
    QList<AppSnackAction> _actions;
};
