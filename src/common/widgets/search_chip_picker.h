#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

// A text field that offers choices for what is typed in a list under it, and the choices held as
// a row of chips with a close mark under that. Enter takes the first offer and clears the field
// whatever it holds; a click takes the offer clicked. The owner keeps what is chosen: it says what
// a text offers, what taking an offer or closing a chip does, and calls refresh() when its state
// changed. The chip row takes no room while there are no chips.
class SearchChipPicker final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchChipPicker)

public:
    struct Offer {
        int key = 0;
        QString text;
    };
    struct Options {
        QString hintText;
        // Names the parts "<prefix>Search", "<prefix>Offers", "<prefix>Chips", "<prefix>Chip"
        // and "<prefix>Button".
        QString namePrefix;
        // What a text offers, in the order shown; never asked for an empty text.
        std::function<QList<Offer>(const QString& typed)> offers;
        // An offer taken by a click or by Enter; answers whether the field is to be cleared.
        std::function<bool(int key)> onChoose;
        // The chips' texts, in their order.
        std::function<QStringList()> chips;
        std::function<void(int index)> onRemoveChip;
        // A button beside the field, handed the typed text; none without a caption.
        QString buttonText;
        std::function<void(const QString& typed)> onButton;
    };

    static constexpr int offerListHeight = 160;
    static constexpr int chipRowHeight = 40;

    explicit SearchChipPicker(Options options, QWidget* parent = nullptr);
    ~SearchChipPicker() override;

    QLineEdit* field() const { return _field; }
    QListWidget* offerList() const { return _offers; }
    QWidget* chipRow() const { return _chips; }
    QPushButton* button() const { return _button; }
    // What the text typed now offers.
    QList<Offer> currentOffers() const;

    // Shows the offers of the text typed and the chips again.
    void refresh();
    // What Enter does.
    void takeFirstOffer();

private:
    void refreshOffers();
    void refreshChips();
    void take(int key);

    Options _options;
    QLineEdit* _field = nullptr;
    QPushButton* _button = nullptr;
    QListWidget* _offers = nullptr;
    QScrollArea* _chipScroll = nullptr;
    QWidget* _chips = nullptr;
    QStringList _shownChips;
};
