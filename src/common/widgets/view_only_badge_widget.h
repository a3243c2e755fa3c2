#pragma once

#include <QWidget>

// The small mark an app bar carries while the account may only look at a screen: a lock and
// "Somente visualização".
class ViewOnlyBadgeWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ViewOnlyBadgeWidget)

public:
    static inline const QString text = QStringLiteral("Somente visualização");

    explicit ViewOnlyBadgeWidget(QWidget* parent = nullptr);
    ~ViewOnlyBadgeWidget() override;
};
