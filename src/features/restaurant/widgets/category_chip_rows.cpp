/*
 * Draws the category chips and, below them, the sub-category chips, from two sources: the category
 * directory and the choice held in _choice. A tap changes _choice first, then the rows are
 * rebuilt, and only then is chosen emitted. Tapping a category may also start a detached load of
 * its children; when the directory reports a change, the follower rebuilds the rows and the second
 * one can appear. The chips keep no state of their own, so rebuild can throw them all away each
 * time.
 */
#include "features/restaurant/widgets/category_chip_rows.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/layout_clearing.h"
#include "helper/runtime/detached_task.h"
#include "interface/category_directory.h"
#include "theme/app_theme.h"

namespace {

QPushButton* categoryChip(QWidget* parent, const QString& text, bool selected, bool small,
                          const char* name) {
    auto* chip = new QPushButton(text, parent);
    chip->setObjectName(QLatin1String(name));
    chip->setProperty("themeRole", QStringLiteral("productChip"));
    // Set once when the chip is made. A new choice does not update it but replaces the chip in the
    // next rebuild.
    chip->setProperty("selected", selected);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFont(small ? robotoMedium(11) : robotoMedium(13));
    chip->setFlat(true);
    return chip;
}

// Gives back two things: the scroll area as the result and the inner layout through row. Chips
// must be made as children of the strip, which callers reach with row->parentWidget().
QScrollArea* categoryChipStrip(QWidget* parent, const char* name, QHBoxLayout*& row) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QLatin1String(name));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* strip = new QWidget(scroll);
    strip->setProperty("themeRole", QStringLiteral("scaffold"));
    strip->setAttribute(Qt::WA_StyledBackground);
    row = new QHBoxLayout(strip);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(8);
    scroll->setWidget(strip);
    return scroll;
}

// As high as its chips and the bar that scrolls them when they overflow: a scroll area's own
// minimum would stand a tall empty band between the rows.
void fitChipStrip(QScrollArea* scroll) {
    // Call this only after the chips are in, as the height comes from their size hints. With chips
    // 30 high, the margins of 4 above and below and a bar of 12, the strip is fixed at 50.
    scroll->setFixedHeight(scroll->widget()->sizeHint().height() +
                           scroll->horizontalScrollBar()->sizeHint().height());
}

}  // namespace

CategoryChipRows::CategoryChipRows(CategoryDirectory& categories, QString allLabel, QWidget* parent)
    : QWidget(parent), _categories(categories), _allLabel(std::move(allLabel)) {
    // Maximum makes the size hint the upper limit of the height, so spare room goes to the other
    // widgets of the page and not to the chip rows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    new ControllerFollower(this, {&_categories.notifier()}, [this] { rebuild(); });
    // Draws what the directory holds already, without waiting for its next change.
    rebuild();
}

CategoryChipRows::~CategoryChipRows() = default;

// The rows are rebuilt before the signal goes out, so a listener finds chips that agree with
// choice().
void CategoryChipRows::afterTap() {
    rebuild();
    Q_EMIT chosen();
}

void CategoryChipRows::tapCategory(std::optional<qint64> id) {
    // A true result leads straight to *id, so tapCategory of the choice may return true only for
    // an id that is set. The load runs on its own and the rows are redrawn without waiting for it.
    if (_choice.tapCategory(id))
        runDetached(_categories.loadSubCategories(*id), QStringLiteral("subcategorias"));
    afterTap();
}

void CategoryChipRows::tapAllCategories() {
    _choice.tapAllCategories();
    afterTap();
}

void CategoryChipRows::tapSubCategory(std::optional<qint64> id) {
    _choice.tapSubCategory(id);
    afterTap();
}

void CategoryChipRows::tapAllSubCategories() {
    _choice.tapAllSubCategories();
    afterTap();
}

void CategoryChipRows::rebuild() {
    QLayout* rows = layout();
    // Out of the tree at once, as the tap that rebuilt it may still be running in it.
    clearLayout(rows, ClearedWidgets::takenOutAtOnce);
    const std::optional<QList<CategoryDirectoryEntry>> list = _categories.categories();
    if (!list || list->isEmpty()) {
        // With no categories a bare gap of 6 takes the place of the rows, and the choice is left
        // as it was.
        auto* gap = new QWidget(this);
        gap->setFixedHeight(6);
        rows->addWidget(gap);
        return;
    }
    const std::optional<qint64> category = _choice.category();
    QHBoxLayout* row = nullptr;
    QScrollArea* categoryStrip = categoryChipStrip(this, "produtosCategoryRow", row);
    rows->addWidget(categoryStrip);
    QWidget* strip = row->parentWidget();
    auto* all = categoryChip(strip, _allLabel, !category, false, "categoryChipAll");
    connect(all, &QPushButton::clicked, this, &CategoryChipRows::tapAllCategories);
    row->addWidget(all);
    for (const CategoryDirectoryEntry& c : *list) {
        // The has_value test matters when nothing is chosen: two empty optionals compare equal, so
        // an entry without an id would otherwise be filled next to the "all" chip.
        auto* chip = categoryChip(strip, c.name.value_or(QString()),
                                  c.id.has_value() && c.id == category, false, "categoryChip");
        // The id is copied for the handler, since the entry belongs to a local list that is gone
        // when the chip is clicked.
        const std::optional<qint64> id = c.id;
        connect(chip, &QPushButton::clicked, this, [this, id] { tapCategory(id); });
        row->addWidget(chip);
    }
    row->addStretch(1);
    fitChipStrip(categoryStrip);

    const std::optional<QList<CategoryDirectoryEntry>> subs = _categories.subCategories();
    // The second row needs both a chosen category and a list of children that is not empty. While
    // the children are absent only the first row stands.
    if (!category || !subs || subs->isEmpty()) return;
    const std::optional<qint64> sub = _choice.subCategory();
    QHBoxLayout* subRow = nullptr;
    QScrollArea* subCategoryStrip = categoryChipStrip(this, "produtosSubCategoryRow", subRow);
    rows->addWidget(subCategoryStrip);
    QWidget* subStrip = subRow->parentWidget();
    auto* subAll = categoryChip(subStrip, _allLabel, !sub, true, "subCategoryChipAll");
    connect(subAll, &QPushButton::clicked, this, &CategoryChipRows::tapAllSubCategories);
    subRow->addWidget(subAll);
    for (const CategoryDirectoryEntry& c : *subs) {
        auto* chip = categoryChip(subStrip, c.name.value_or(QString()),
                                  c.id.has_value() && c.id == sub, true, "subCategoryChip");
        const std::optional<qint64> id = c.id;
        connect(chip, &QPushButton::clicked, this, [this, id] { tapSubCategory(id); });
        subRow->addWidget(chip);
    }
    // Takes up the spare width, so a few chips stay together at the left.
    subRow->addStretch(1);
    fitChipStrip(subCategoryStrip);
}
