/*
 * Lets the user search by typing, pick from a list of offers and see what was chosen as removable
 * chips. The widget holds no selection of its own: offers, choices, removals and chip texts go
 * through the callbacks in _options. Typing refills the offers, and a click or Return passes an
 * offer's key to onChoose. Chips are read again only through refresh(), so a changed selection
 * shows once that has run.
 */
#include "common/widgets/search_chip_picker.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/layout_clearing.h"
#include "theme/app_theme.h"

SearchChipPicker::SearchChipPicker(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {
    // Refers to the member, because the parameter of the same content has been moved from by now.
    const QString& prefix = _options.namePrefix;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(10);
    _field = new QLineEdit(this);
    _field->setObjectName(prefix + QStringLiteral("Search"));
    _field->setProperty("themeRole", QStringLiteral("searchField"));
    _field->setPlaceholderText(_options.hintText);
    _field->setMinimumHeight(45);
    _field->setTextMargins(10, 0, 10, 0);
    _field->setFont(robotoRegular(16));
    fieldRow->addWidget(_field, 1);
    // Without a button text no button is made and the field fills the row.
    if (!_options.buttonText.isEmpty()) {
        _button = new QPushButton(_options.buttonText, this);
        _button->setObjectName(prefix + QStringLiteral("Button"));
        _button->setProperty("themeRole", QStringLiteral("primaryButton"));
        _button->setMinimumHeight(45);
        _button->setCursor(Qt::PointingHandCursor);
        fieldRow->addWidget(_button);
        connect(_button, &QPushButton::clicked, this, [this] {
            // Passes on the text as typed; it neither picks an offer nor clears the field.
            if (_options.onButton) _options.onButton(_field->text());
        });
    }
    column->addLayout(fieldRow);

    _offers = new QListWidget(this);
    _offers->setObjectName(prefix + QStringLiteral("Offers"));
    _offers->setMaximumHeight(offerListHeight);
    _offers->setUniformItemSizes(true);
    // Hidden until typed text brings at least one offer.
    _offers->setVisible(false);
    column->addWidget(_offers);

    _chipScroll = new QScrollArea(this);
    _chipScroll->setFixedHeight(chipRowHeight);
    _chipScroll->setFrameShape(QFrame::NoFrame);
    _chipScroll->setWidgetResizable(true);
    _chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _chips = new QWidget(_chipScroll);
    _chips->setObjectName(prefix + QStringLiteral("Chips"));
    auto* chipLayout = new QHBoxLayout(_chips);
    chipLayout->setContentsMargins(0, 0, 0, 0);
    chipLayout->addStretch(1);
    _chipScroll->setWidget(_chips);
    // The row shows the card it stands on, not a box of its own.
    _chipScroll->viewport()->setAutoFillBackground(false);
    _chips->setAutoFillBackground(false);
    _chipScroll->setVisible(false);
    column->addWidget(_chipScroll);

    // Clearing a field that holds text emits textChanged too, so the offers disappear whenever a
    // choice empties it.
    connect(_field, &QLineEdit::textChanged, this, [this] { refreshOffers(); });
    connect(_field, &QLineEdit::returnPressed, this, &SearchChipPicker::takeFirstOffer);
    // The key is read out of the item before take() runs, since refilling the list there destroys
    // the item.
    connect(_offers, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { take(item->data(Qt::UserRole).toInt()); });
}

SearchChipPicker::~SearchChipPicker() = default;

QList<SearchChipPicker::Offer> SearchChipPicker::currentOffers() const {
    const QString typed = _field->text();
    // An empty field means no offers, and the callback is not asked at all.
    if (typed.isEmpty() || !_options.offers) return {};
    return _options.offers(typed);
}

void SearchChipPicker::refresh() {
    refreshOffers();
    refreshChips();
}

void SearchChipPicker::takeFirstOffer() {
    const QList<Offer> offered = currentOffers();
    // Asks for the offers afresh and takes the first. The answer of onChoose is not looked at:
    // Return empties the field even when nothing was offered.
    if (!offered.isEmpty() && _options.onChoose) _options.onChoose(offered.first().key);
    _field->clear();
}

void SearchChipPicker::take(int key) {
    // A refused choice leaves the typed text in place. The offers are refreshed in either case,
    // since an unchanged text sends no signal to do it.
    if (_options.onChoose && _options.onChoose(key)) _field->clear();
    refreshOffers();
}

void SearchChipPicker::refreshOffers() {
    const QList<Offer> offered = currentOffers();
    // Painting is held back while the list is emptied and refilled, so the steps between do not
    // show.
    _offers->setUpdatesEnabled(false);
    _offers->clear();
    for (const Offer& offer : offered) {
        auto* item = new QListWidgetItem(offer.text, _offers);
        item->setData(Qt::UserRole, offer.key);
    }
    _offers->setUpdatesEnabled(true);
    _offers->setVisible(!offered.isEmpty());
}

void SearchChipPicker::refreshChips() {
    const QStringList texts = _options.chips ? _options.chips() : QStringList();
    // Set before the early return below, so the row's visibility follows the texts even when the
    // buttons are kept.
    _chipScroll->setVisible(!texts.isEmpty());
    // The same chips again keep their buttons: a rebuild of the whole form asks often.
    if (texts == _shownChips) return;
    _shownChips = texts;
    // The cast relies on the constructor having given _chips a QHBoxLayout.
    auto* row = static_cast<QHBoxLayout*>(_chips->layout());
    // The chip removed may be the one clicked.
    clearLayout(row, ClearedWidgets::takenOutAtOnce);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto* chip = new QPushButton(texts.at(i) + QStringLiteral("  ✕"), _chips);
        chip->setObjectName(_options.namePrefix + QStringLiteral("Chip"));
        chip->setProperty("themeRole", QStringLiteral("filterChip"));
        chip->setCursor(Qt::PointingHandCursor);
        // The position identifies the chip, so two chips with the same text stay distinct. It
        // remains right because any change of the texts rebuilds the buttons.
        const int index = static_cast<int>(i);
        connect(chip, &QPushButton::clicked, this, [this, index] {
            if (_options.onRemoveChip) _options.onRemoveChip(index);
        });
        row->addWidget(chip);
    }
    // Added after the chips, so that spare width falls to their right.
    row->addStretch(1);
}
