#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// One figure of the owner's profile: the value large in the accent colour over its label, on a
// card 100 high that shares its row with its sibling.
class ProfileCardWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProfileCardWidget)

public:
    ProfileCardWidget(const QString& label, const QString& value, QWidget* parent = nullptr);
    ~ProfileCardWidget() override;

    QString label() const;
    QString value() const;

private:
    QLabel* _label = nullptr;
    QLabel* _value = nullptr;
};
