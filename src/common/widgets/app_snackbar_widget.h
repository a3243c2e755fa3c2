#pragma once

#include "common/widgets/snackbar_widget.h"
#include "helper/alerts/snackbar.h"

// A titled message with optional action buttons and close button; the caller chooses its icon
// and edge, and may choose its colours. With neither actions nor close button it is a plain title
// and message. Colours the caller leaves out are the roles "appSnackbar", "appSnackbarText" and
// "appSnackbarExtendedText".
class AppSnackbarWidget final : public SnackbarWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppSnackbarWidget)

public:
    explicit AppSnackbarWidget(const AppSnackbarRequest& request, QWidget* parent = nullptr);
    ~AppSnackbarWidget() override;

    const QList<AppSnackAction>& actions() const { return _actions; }

Q_SIGNALS:
    // The action at that index was pressed.
    void actionTriggered(int index);

private:
    QList<AppSnackAction> _actions;
};
