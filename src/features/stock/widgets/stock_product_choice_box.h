#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QProgressBar;
class StockProductChoices;

// A product choice list on a shared model, or a thin progress bar in its place while the products
// load. Long names are cut with an ellipsis; the list never grows with them.
class StockProductChoiceBox final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockProductChoiceBox)

public:
    StockProductChoiceBox(StockProductChoices& choices, const QString& objectName,
                          std::function<void(std::optional<qint64>)> onChoose,
                          QWidget* parent = nullptr);
    ~StockProductChoiceBox() override;

    QComboBox* box() const { return _box; }
    QProgressBar* progress() const { return _progress; }
    void setLoading(bool loading);
    // Shows the product as chosen without telling the caller; none or one not offered shows the
    // first entry.
    void showChoice(std::optional<qint64> productId);
    std::optional<qint64> chosen() const;

private:
    StockProductChoices& _choices;
    std::function<void(std::optional<qint64>)> _onChoose;
    QComboBox* _box = nullptr;
    QProgressBar* _progress = nullptr;
    bool _showing = false;
};
