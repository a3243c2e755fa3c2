#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QProgressBar;
class StockChoiceList;
class StockProductChoices;

// A product choice list on a shared model, or a thin progress bar in its place while the products
// load. Until it is first opened it is only a face showing the choice: an invoice of two hundred
// lines does not make two hundred lists of the whole menu. Long names are cut with an ellipsis;
// the list never grows with them.
class StockProductChoiceBox final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockProductChoiceBox)

public:
    StockProductChoiceBox(StockProductChoices& choices, const QString& objectName,
                          std::function<void(std::optional<qint64>)> onChoose,
                          QWidget* parent = nullptr);
    ~StockProductChoiceBox() override;

    // The list itself, made now when it was not yet.
    QComboBox* box();
    bool hasBox() const { return _box != nullptr; }
    QComboBox* face() const;
    // Null until the products are first loading.
    QProgressBar* progress() const { return _progress; }
    bool isLoading() const { return _loading; }
    void setLoading(bool loading);
    // Opens the list, as a tap on the face does.
    void open();
    // Shows the product as chosen without telling the caller; none or one not offered shows the
    // first entry.
    void showChoice(std::optional<qint64> productId);
    std::optional<qint64> chosen() const;
    // What the face or the list shows now.
    QString shownText() const;

private:
    void followResets();
    void showFace();
    void showParts();

    StockProductChoices& _choices;
    std::function<void(std::optional<qint64>)> _onChoose;
    int _row = 0;
    bool _loading = false;
    bool _showing = false;
    StockChoiceList* _face = nullptr;
    StockChoiceList* _box = nullptr;
    QProgressBar* _progress = nullptr;
};
