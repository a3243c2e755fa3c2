#pragma once

#include <QWidget>

class AuthController;
class QVBoxLayout;

// The platform's extra join-us fields at the end of the owner step, one entry per field in the
// configuration's order; it grows with its content and leaves scrolling to the page.
class AdditionalDataSectionWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AdditionalDataSectionWidget)

public:
    explicit AdditionalDataSectionWidget(AuthController& authController, QWidget* parent = nullptr);
    ~AdditionalDataSectionWidget() override;

    void refresh();

private:
    friend struct AdditionalDataFlow;
    QWidget* textField(int field);
    QWidget* dateField(int field);
    QWidget* checkBoxField(int field);
    QWidget* fileField(int field);

    AuthController& _auth;
    QVBoxLayout* _column = nullptr;
};
