#pragma once

#include <QWidget>

class AuthController;
class QLabel;

// The password rules under the password field, each green with a check once met and in the
// error colour with a cross while not.
class PassViewWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PassViewWidget)

public:
    explicit PassViewWidget(const AuthController& controller, QWidget* parent = nullptr);
    ~PassViewWidget() override;

    void refresh();
    // Per rule, in order, whether it shows as met.
    QList<bool> shownDone() const;

private:
    const AuthController& _controller;
    QList<QLabel*> _icons;
    QList<QLabel*> _texts;
};
