#pragma once

#include <QWidget>

class DisbursementController;
class QPushButton;
class QWidget;

// The question before a saved payout method is deleted: a red error icon,
// "are_you_sure_to_delete_this_method" and, while a deletion runs, a spinner in place of
// "cancel" and "ok". "ok" asks the controller to delete, which closes the dialog on success; a
// refusal brings the buttons back.
//
// Its parts are "confirmCancel", "confirmOk" and "confirmSpinner".
class ConfirmDialogWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConfirmDialogWidget)

public:
    ConfirmDialogWidget(DisbursementController* controller, qint64 id, QWidget* parent = nullptr);
    ~ConfirmDialogWidget() override;

    QPushButton* cancelButton() const { return _cancel; }
    QPushButton* okButton() const { return _ok; }
    bool showsSpinner() const;

    QSize sizeHint() const override;

private:
    void refresh();

    DisbursementController* _controller;
    qint64 _id;
    QWidget* _buttons = nullptr;
    QWidget* _spinner = nullptr;
    QPushButton* _cancel = nullptr;
    QPushButton* _ok = nullptr;
};
