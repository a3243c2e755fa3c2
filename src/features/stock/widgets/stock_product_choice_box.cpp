#include "features/stock/widgets/stock_product_choice_box.h"

#include <QComboBox>
#include <QListView>
#include <QProgressBar>
#include <QVBoxLayout>

#include "features/stock/widgets/stock_product_choices.h"
#include "theme/app_fonts.h"

StockProductChoiceBox::StockProductChoiceBox(StockProductChoices& choices,
                                             const QString& objectName,
                                             std::function<void(std::optional<qint64>)> onChoose,
                                             QWidget* parent)
    : QWidget(parent), _choices(choices), _onChoose(std::move(onChoose)) {
    setObjectName(objectName);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _box = new QComboBox(this);
    _box->setObjectName(objectName + QStringLiteral("Box"));
    _box->setProperty("themeRole", QStringLiteral("fiscalField"));
    _box->setFont(robotoRegular(14));
    _box->setMinimumHeight(40);
    _box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    _box->setMinimumContentsLength(8);
    _box->setMaxVisibleItems(12);
    // A list of the whole menu: rows of one height are laid out without measuring each.
    auto* view = new QListView(_box);
    view->setUniformItemSizes(true);
    view->setTextElideMode(Qt::ElideRight);
    _box->setView(view);
    _box->setModel(&_choices);
    // A new product list moves the list to its first entry: that is no choice of the user's.
    connect(&_choices, &QAbstractItemModel::modelAboutToBeReset, this, [this] { _showing = true; });
    connect(&_choices, &QAbstractItemModel::modelReset, this, [this] { _showing = false; });
    connect(_box, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (_showing || row < 0) return;
        if (_onChoose) _onChoose(_choices.productAt(row));
    });
    column->addWidget(_box);
    _progress = new QProgressBar(this);
    _progress->setObjectName(objectName + QStringLiteral("Loading"));
    _progress->setRange(0, 0);
    _progress->setTextVisible(false);
    _progress->setFixedHeight(4);
    _progress->hide();
    column->addWidget(_progress);
}

StockProductChoiceBox::~StockProductChoiceBox() = default;

void StockProductChoiceBox::setLoading(bool loading) {
    _box->setVisible(!loading);
    _progress->setVisible(loading);
}

void StockProductChoiceBox::showChoice(std::optional<qint64> productId) {
    _showing = true;
    _box->setCurrentIndex(_choices.rowOf(productId));
    _showing = false;
}

std::optional<qint64> StockProductChoiceBox::chosen() const {
    return _choices.productAt(_box->currentIndex());
}
