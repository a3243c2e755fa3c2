#pragma once

#include <QString>
#include <QWidget>

// The blocking loading card: a 100 × 100 box in the card colour with corners of 5 and a turning
// indicator in its middle, centred in the space it is given. Shown as the whole content of a
// dialog while the data of the next page loads.
class CustomLoaderWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomLoaderWidget)

public:
    static constexpr int side = 100;
    static constexpr int radius = 5;

    explicit CustomLoaderWidget(QWidget* parent = nullptr);
    ~CustomLoaderWidget() override;

    QWidget* card() const { return _card; }
    // A line under the indicator saying what runs; the card widens to hold it.
    void setText(const QString& text);

private:
    QWidget* _card = nullptr;
};
