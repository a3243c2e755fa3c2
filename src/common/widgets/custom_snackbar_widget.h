#pragma once

#include <QString>

#include "common/widgets/snackbar_widget.h"

// The everyday result message: one message on red with an outlined error sign, or on green with
// an outlined check mark for a success; bottom right, 16 from the right and 24 from the bottom.
// Its colours are the roles "errorSnackbar" or "successSnackbar" and "statusSnackbarText".
class CustomSnackbarWidget final : public SnackbarWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomSnackbarWidget)

public:
    static constexpr int iconSize = 20;
    static constexpr int iconLeadingSpace = 12;
    static constexpr int innerMargin = 16;

    CustomSnackbarWidget(const QString& message, bool isError, QWidget* parent = nullptr);
    ~CustomSnackbarWidget() override;

    bool isError() const { return _isError; }

private:
    bool _isError;
};
