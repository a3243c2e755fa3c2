#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QToolButton;

// The warning that automated payouts have no default payout method: a light red panel at the
// bottom of the window with "attention_please", the message and the link
// "set_default_withdraw_method". The link closes the dialog and, when the dashboard raised it,
// opens the saved-method list as from the dashboard; raised on that list, closing is all.
//
// Its parts are "attentionPanel", "attentionClose", "attentionMessage" and "setDefaultLink".
class WithdrawMethodAttentionDialogWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WithdrawMethodAttentionDialogWidget)

public:
    explicit WithdrawMethodAttentionDialogWidget(bool isFromDashboard, QWidget* parent = nullptr);
    ~WithdrawMethodAttentionDialogWidget() override;

    QLabel* link() const { return _link; }
    QToolButton* closeButton() const { return _close; }
    QFrame* panel() const { return _panel; }

    void pressLink();

    // As large as the window lets it be: the panel stands at its bottom, the rest lets the page
    // show through.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool _isFromDashboard;
    QFrame* _panel = nullptr;
    QLabel* _link = nullptr;
    QToolButton* _close = nullptr;
};
