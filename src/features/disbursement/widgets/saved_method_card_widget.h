#pragma once

#include <QFrame>

#include <functional>

#include "features/disbursement/domain/models/disbursement_method_model.h"

class CircularProgressWidget;
class QPushButton;
class QToolButton;

// One saved payout method in the list: "payment_method" : its name, and at the right its default
// tag or "make_default" (a small spinner in its place while its request runs, still tappable);
// under a thin divider its values, one line each, and the red delete mark.
//
// Its parts are "methodName", "defaultTag", "makeDefaultButton", "makeDefaultSpinner",
// "methodValue_N" and "deleteMethodButton".
class SavedMethodCardWidget final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SavedMethodCardWidget)

public:
    SavedMethodCardWidget(const Methods& method, std::function<void()> onMakeDefault,
                          std::function<void()> onDelete, QWidget* parent = nullptr);
    ~SavedMethodCardWidget() override;

    QPushButton* makeDefaultButton() const { return _makeDefault; }
    QToolButton* deleteButton() const { return _delete; }
    void setDefaultInProgress(bool inProgress);
    bool showsSpinner() const;

private:
    QPushButton* _makeDefault = nullptr;
    CircularProgressWidget* _spinner = nullptr;
    QToolButton* _delete = nullptr;
};
