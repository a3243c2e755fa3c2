#pragma once

#include <QString>
#include <QWidget>

#include <optional>

// One of the owner's order counts in the order history's coloured band: the title, then the
// small order picture and the count. An unknown count shows "-".
class CountWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CountWidget)

public:
    CountWidget(QString title, std::optional<qint64> count, QWidget* parent = nullptr);
    ~CountWidget() override;

    const QString& title() const { return _title; }
    QString countText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _title;
    std::optional<qint64> _count;
};
