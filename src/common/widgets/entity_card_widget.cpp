/*
 * Builds a record's card out of child widgets once, in the constructor, from the options moved
 * into it. Grid and list differ in layout, sizes and fonts but share the surface, the tap area and
 * the setup of the menu button, which exists when menuValues() has entries. String values tie the
 * menu together: menuValues() lists them, openEntityCardMenu() turns them into entries, and the
 * chosen one comes back through choose(), which runs the matching callback. The menu function
 * takes all it needs as arguments, so it works without a card widget.
 */
#include "common/widgets/entity_card_widget.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "common/widgets/custom_ink_well_widget.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/entity_grid.h"
#include "util/messages.h"

namespace {

// A box whose width is 1.4 times its height, holding one widget that fills it.
class PictureBox final : public QWidget {
public:
    // The size policy announces that the height follows the width, so the layout above asks
    // heightForWidth(). `content` may be null, as for a card without a picture maker; the box then
    // stays empty but keeps its place in the cell.
    PictureBox(QWidget* content, QWidget* parent) : QWidget(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        if (content) layout->addWidget(content);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    // The fraction is cut off: a width of 160 gives 114, from 114.28.
    int heightForWidth(int width) const override { return int(width / 1.4); }
    QSize sizeHint() const override { return {140, 100}; }
};

// One entry of the card's menu: the whole 48-high row chooses it.
class MenuEntryWidget final : public QWidget {
public:
    // `parent` has to be the menu itself, since mouseReleaseEvent() closes the menu it finds as
    // the parent.
    MenuEntryWidget(QWidget* parent, QWidgetAction* action) : QWidget(parent), _action(action) {
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A press that slides off the row before the release chooses nothing.
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
            return;
        // The entry widget receives the mouse events in the menu's place, so it triggers the
        // action and closes the menu by itself. Triggering comes first, because closing hands the
        // menu and its actions over for deletion.
        _action->trigger();
        if (auto* menu = qobject_cast<QMenu*>(parentWidget())) menu->close();
    }

private:
    QWidgetAction* _action;
};

}  // namespace

// Nests the surface in the widget, the tap area in the surface and the content in the tap area.
// The form is fixed here: nothing is rebuilt later, so switching between list and grid takes a new
// card.
EntityCardWidget::EntityCardWidget(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {
    setObjectName(QStringLiteral("entityCard"));
    setProperty("themeRole", QStringLiteral("entityCardShadow"));
    const bool grid = _options.isGrid;
    auto* outer = new QVBoxLayout(this);
    // In the list the widget's own height includes 10 px under the surface, which keeps stacked
    // cards apart; in the grid the gaps are left to whoever lays out the cells.
    outer->setContentsMargins(0, 0, 0, grid ? 0 : 10);
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("entityCardSurface"));
    card->setProperty("themeRole", QStringLiteral("entityCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(card);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);

    auto* content = new QWidget;
    auto* well = new CustomInkWellWidget(content, _options.onTap, 15, std::nullopt, card);
    well->setObjectName(QStringLiteral("entityCardTap"));
    cardLayout->addWidget(well);

    // Called once, with the form being built. Without a maker `picture` stays null, which both
    // branches accept: the grid shows an empty PictureBox, the list begins with its 10 px gap.
    QWidget* picture = _options.leading ? _options.leading(grid) : nullptr;
    if (grid) {
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(new PictureBox(picture, content));
        auto* row = new QHBoxLayout;
        row->setContentsMargins(10, 5, 5, 5);
        row->addWidget(buildTexts(true), 1, Qt::AlignTop);
        // Adding the widget to the layout gives it a parent inside the card, so it is deleted
        // along with the card.
        if (_options.trailing) row->addWidget(_options.trailing, 0, Qt::AlignTop);
        column->addLayout(row);
        if (!menuValues().isEmpty()) {
            _menuButton = new QToolButton(content);
            row->addWidget(_menuButton, 0, Qt::AlignTop);
        }
    } else {
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(10, 10, 10, 10);
        row->setSpacing(0);
        if (picture) row->addWidget(picture, 0, Qt::AlignVCenter);
        row->addSpacing(10);
        row->addWidget(buildTexts(false), 1, Qt::AlignVCenter);
        if (_options.trailing) row->addWidget(_options.trailing, 0, Qt::AlignVCenter);
        if (!menuValues().isEmpty()) {
            _menuButton = new QToolButton(content);
            row->addWidget(_menuButton, 0, Qt::AlignVCenter);
        }
    }
    // Without menu entries the pointer is still null here, and openMenu() checks for that too.
    if (_menuButton) {
        _menuButton->setObjectName(QStringLiteral("entityCardMenu"));
        _menuButton->setProperty("themeRole", QStringLiteral("menuDots"));
        _menuButton->setFont(AppFonts::iconFont(20));
        _menuButton->setText(MaterialIcons::moreVert);
        _menuButton->setFixedSize(30, 30);
        _menuButton->setCursor(Qt::PointingHandCursor);
        connect(_menuButton, &QToolButton::clicked, this, [this] { openMenu(); });
    }
    // The effect sits on the surface, which owns it once set, so the shadow follows the card's
    // edge and not the 10 px below it. It starts transparent: no shadow shows until
    // setShadowColor() is called, and shadowColor() returns an invalid colour up to then.
    _shadow = new QGraphicsDropShadowEffect(card);
    _shadow->setBlurRadius(10);
    _shadow->setOffset(0, 3);
    _shadow->setColor(Qt::transparent);
    card->setGraphicsEffect(_shadow);
}

EntityCardWidget::~EntityCardWidget() = default;

QWidget* EntityCardWidget::buildTexts(bool grid) {
    auto* texts = new QWidget;
    // Mouse events pass through the texts, so a tap on the title reaches the tap area underneath.
    texts->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto elidedLabel = [texts](const QString& text, const char* name, const QFont& font,
                                     const char* role) {
        auto* label = new QLabel(texts);
        label->setObjectName(QLatin1String(name));
        label->setProperty("themeRole", QLatin1String(role));
        label->setFont(font);
        // With Qt's automatic detection a title holding HTML tags would be rendered as rich text
        // instead of shown as typed.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        label->setMinimumWidth(10);
        // Leaves the text's own width out of the layout's reckoning, so a long title cannot widen
        // the card or push the menu button out.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setToolTip(text);
        return label;
    };
    column->addWidget(elidedLabel(_options.title, "entityTitle",
                                  grid ? robotoMedium(12) : robotoMedium(14), "bodyText"));
    // Only a missing subtitle drops the label and its gap; an empty string still gets both.
    if (_options.subtitle) {
        column->addSpacing(2);
        column->addWidget(elidedLabel(*_options.subtitle, "entitySubtitle",
                                      grid ? robotoRegular(10) : robotoRegular(12),
                                      "disabledText"));
    }
    return texts;
}

// The number in an extra value is its position in `extraActions`, which choose() and the menu use
// as an index again. Two extras with both callbacks set give extra_0, extra_1, edit, delete.
QStringList EntityCardWidget::menuValues() const {
    QStringList values;
    for (qsizetype i = 0; i < _options.extraActions.size(); ++i)
        values.append(QStringLiteral("extra_") + QString::number(i));
    if (_options.onEdit) values.append(QStringLiteral("edit"));
    if (_options.onDelete) values.append(QStringLiteral("delete"));
    return values;
}

// An extra that does not exist, such as extra_5 with two actions, does nothing. Whatever is
// neither an extra nor edit ends at onDelete, so a new kind of entry needs its own branch ahead of
// that last line.
void EntityCardWidget::choose(const QString& value) {
    if (value.startsWith(QLatin1String("extra_"))) {
        bool ok = false;
        // The prefix is six characters long, so extra_12 leaves 12.
        const int index = value.mid(6).toInt(&ok);
        if (ok && index >= 0 && index < _options.extraActions.size() &&
            _options.extraActions[index].onTap)
            _options.extraActions[index].onTap();
        return;
    }
    if (value == QLatin1String("edit")) {
        if (_options.onEdit) _options.onEdit();
        return;
    }
    if (_options.onDelete) _options.onDelete();
}

QMenu* EntityCardWidget::openMenu() {
    const QPoint at =
        _menuButton ? _menuButton->mapToGlobal(QPoint(-20, 20)) : mapToGlobal(QPoint());
    return openEntityCardMenu(
        this, _options.extraActions, menuValues(), [this](const QString& value) { choose(value); },
        at);
}

// The returned pointer lasts only until the menu closes, as closing deletes it. `parent` is also
// the context of the connection and of the queued call, so a choice still waiting is dropped when
// `parent` is destroyed.
QMenu* openEntityCardMenu(QWidget* parent, const QList<EntityCardAction>& extra,
                          const QStringList& values, std::function<void(const QString&)> choose,
                          QPoint at) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("entityCardMenuPopup"));
    menu->setProperty("themeRole", QStringLiteral("popupMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const QString& value : values) {
        QString text;
        QString glyph;
        QString role = QStringLiteral("bodyText");
        QString glyphRole = QStringLiteral("disabledText");
        if (value.startsWith(QLatin1String("extra_"))) {
            const qsizetype index = value.mid(6).toInt();
            // `values` and `extra` arrive separately, so an index beyond the actions is skipped
            // and never read out of range.
            if (index < 0 || index >= extra.size()) continue;
            text = extra[index].label;
            glyph = extra[index].icon;
            // A role of its own colours both glyph and label; otherwise the two keep their
            // different defaults.
            if (!extra[index].role.isEmpty()) role = glyphRole = extra[index].role;
        } else if (value == QLatin1String("edit")) {
            text = Messages::text(QStringLiteral("edit"));
        } else {
            text = Messages::text(QStringLiteral("delete"));
            role = QStringLiteral("destructiveText");
        }
        auto* action = new QWidgetAction(menu);
        action->setData(value);
        auto* entry = new MenuEntryWidget(menu, action);
        entry->setObjectName(QStringLiteral("entityMenuEntry"));
        entry->setProperty("menuValue", value);
        entry->setFixedHeight(48);
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(12, 0, 16, 0);
        row->setSpacing(0);
        // Edit and delete set no glyph, so their label starts right at the 12 px margin.
        if (!glyph.isEmpty()) {
            auto* icon = new QLabel(glyph, entry);
            icon->setProperty("themeRole", glyphRole);
            icon->setFont(AppFonts::iconFont(18));
            row->addWidget(icon);
            row->addSpacing(5);
        }
        auto* label = new QLabel(text, entry);
        label->setObjectName(QStringLiteral("entityMenuLabel"));
        label->setProperty("themeRole", role);
        label->setFont(robotoRegular(12));
        row->addWidget(label, 1);
        // The action takes over the entry and the menu owns the action, so one deletion clears
        // them all.
        action->setDefaultWidget(entry);
        menu->addAction(action);
    }
    QObject::connect(menu, &QMenu::triggered, parent,
                     [parent, choose = std::move(choose)](QAction* action) {
                         // After the menu has closed, as a choice is handled once the menu is gone.
                         const QString value = action->data().toString();
                         // The queued call carries copies of the value and of `choose`, so it
                         // needs nothing that is deleted with the menu.
                         QMetaObject::invokeMethod(
                             parent, [choose, value] { choose(value); }, Qt::QueuedConnection);
                     });
    menu->popup(at);
    return menu;
}

void EntityCardWidget::setShadowColor(const QColor& color) {
    _shadowColor = color;
    _shadow->setColor(color);
}

// The grid form gets no fixed size and stretches with the box it is put in; the list tile stays 40
// by 40.
QWidget* entityIconLeading(bool isGrid, const QString& icon, QWidget* parent) {
    auto* box = new QLabel(icon, parent);
    box->setObjectName(QStringLiteral("entityIconLeading"));
    box->setProperty("themeRole",
                     isGrid ? QStringLiteral("leadingTileLarge") : QStringLiteral("leadingTile"));
    box->setAlignment(Qt::AlignCenter);
    box->setFont(AppFonts::iconFont(isGrid ? 40 : 20));
    if (!isGrid) box->setFixedSize(40, 40);
    return box;
}

// Measures the top-level window, not the widget, so the widget's own width does not affect the
// count. A null widget counts as width 0. Passing a double selects the other overload, so this
// does not call itself.
int entityGridCrossAxisCount(const QWidget* widget) {
    const QWidget* window = widget ? widget->window() : nullptr;
    return entityGridCrossAxisCount(window ? double(window->width()) : 0.0);
}
