/*
 * Shows a product choice through a light face, and swaps in the real list the first time it is
 * needed. The choice is held as a row of the shared model, which face and list both display. Moves
 * of the list made by the code are marked with _showing, so that only the user's reach the
 * callback. Loading hides whichever of the two is in use and shows the progress bar.
 */
#include "features/stock/widgets/stock_product_choice_box.h"

#include <QComboBox>
#include <QListView>
#include <QProgressBar>
#include <QVBoxLayout>

#include "features/stock/widgets/stock_choice_list.h"
#include "features/stock/widgets/stock_product_choices.h"
#include "theme/app_fonts.h"

namespace {

constexpr int choiceHeight = 40;

StockChoiceList* productList(const QString& name, QWidget* parent) {
    auto* list = new StockChoiceList(parent);
    list->setObjectName(name);
    list->setProperty("themeRole", QStringLiteral("fiscalField"));
    list->setFont(robotoRegular(14));
    list->setMinimumHeight(choiceHeight);
    // The width follows the minimum of eight characters, not the longest product name.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(8);
    return list;
}

}  // namespace

StockProductChoiceBox::StockProductChoiceBox(StockProductChoices& choices,
                                             const QString& objectName,
                                             std::function<void(std::optional<qint64>)> onChoose,
                                             QWidget* parent)
    : QWidget(parent), _choices(choices), _onChoose(std::move(onChoose)) {
    setObjectName(objectName);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _face = productList(objectName + QStringLiteral("Face"), this);
    connect(_face, &StockChoiceList::openRequested, this, &StockProductChoiceBox::open);
    column->addWidget(_face);
    followResets();
    showFace();
}

StockProductChoiceBox::~StockProductChoiceBox() = default;

QComboBox* StockProductChoiceBox::box() {
    if (_box) return _box;
    _box = productList(objectName() + QStringLiteral("Box"), this);
    _box->setMaxVisibleItems(12);
    // A list of the whole menu: rows of one height are laid out without measuring each.
    auto* view = new QListView(_box);
    view->setUniformItemSizes(true);
    view->setTextElideMode(Qt::ElideRight);
    _box->setView(view);
    _showing = true;
    _box->setModel(&_choices);
    // Giving the list a model selects its first entry, so the row held so far is set again.
    _box->setCurrentIndex(_row);
    _showing = false;
    // The list has just connected itself to the model; connecting again puts these handlers behind
    // its own.
    followResets();
    connect(_box, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (_showing || row < 0) return;
        _row = row;
        if (_onChoose) _onChoose(_choices.productAt(row));
    });
    // The list takes the face's place at the top, above a progress bar that may already be there.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, _box);
    _face->hide();
    showParts();
    return _box;
}

// A new product list moves the list to its first entry: that is no choice of the user's. The
// reset's end is followed after the list's own handling of it, so that its move is seen as the
// reset's.
void StockProductChoiceBox::followResets() {
    // This runs a second time once the list exists, and the old connections would otherwise fire
    // twice. Only those received by this widget are removed.
    disconnect(&_choices, &QAbstractItemModel::modelAboutToBeReset, this, nullptr);
    disconnect(&_choices, &QAbstractItemModel::modelReset, this, nullptr);
    connect(&_choices, &QAbstractItemModel::modelAboutToBeReset, this, [this] { _showing = true; });
    connect(&_choices, &QAbstractItemModel::modelReset, this, [this] {
        _showing = false;
        // Rows of the old list mean nothing in the new one, so the choice falls back to the first
        // entry without calling _onChoose. A caller that wants its product kept calls showChoice()
        // afterwards.
        _row = 0;
        showFace();
    });
}

void StockProductChoiceBox::open() {
    if (_loading) return;
    box()->showPopup();
}

void StockProductChoiceBox::setLoading(bool loading) {
    if (loading == _loading) return;
    _loading = loading;
    if (loading && !_progress) {
        _progress = new QProgressBar(this);
        _progress->setObjectName(objectName() + QStringLiteral("Loading"));
        // An equal minimum and maximum of 0 makes Qt show a busy bar without a percentage.
        _progress->setRange(0, 0);
        _progress->setTextVisible(false);
        _progress->setFixedHeight(4);
        layout()->addWidget(_progress);
    }
    showParts();
}

void StockProductChoiceBox::showParts() {
    if (_box)
        _box->setVisible(!_loading);
    else
        _face->setVisible(!_loading);
    if (_progress) _progress->setVisible(_loading);
}

void StockProductChoiceBox::showChoice(std::optional<qint64> productId) {
    _row = _choices.rowOf(productId);
    if (_box) {
        // The index signal is sent during the call, so the mark is needed only around it.
        _showing = true;
        _box->setCurrentIndex(_row);
        _showing = false;
    }
    showFace();
}

std::optional<qint64> StockProductChoiceBox::chosen() const {
    return _choices.productAt(_row);
}

QString StockProductChoiceBox::shownText() const {
    return _choices.data(_choices.index(_row), Qt::DisplayRole).toString();
}

void StockProductChoiceBox::showFace() {
    // Once the list exists the face stays hidden, so its text is no longer kept up.
    if (_box) return;
    _face->setStandIn(shownText());
}

QComboBox* StockProductChoiceBox::face() const {
    return _face;
}
