/*
 * Lets the user tap a shortcut in a preview of the bar and then pick the item it opens from a
 * grid. The constructor builds the frame of the screen once; the buttons in the preview and the
 * grid are made anew by rebuild(), which runs when the controller signals a change and when the
 * selection changes. The slot ids live in the controller, and the screen itself remembers just
 * which slot is selected. A tap on a slot goes to onSlotTapped, a tap on a card to chooseItem,
 * which writes through the controller.
 */
#include "features/dashboard/screens/customize_nav_screen.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/layout_clearing.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/dashboard/widgets/bottom_nav_item_widget.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int pictureSide = 24;
constexpr int gridColumns = 3;

// A bottom-bar item: its picture above its label, both in the text colour its role gives it. The
// picture is drawn again whenever that colour changes, so a theme or accent change that restyles
// the label recolours the picture too.
class PictureButton final : public QToolButton {
public:
    // Leaves the icon unset, because the colour to draw it in is read from the palette once the
    // widget is polished; event() draws the first picture then.
    PictureButton(const QString& objectName, const QString& role, const QString& label,
                  std::optional<QString> imageAsset, QString glyph, QWidget* parent)
        : QToolButton(parent), _imageAsset(std::move(imageAsset)), _glyph(std::move(glyph)) {
        setObjectName(objectName);
        setProperty("themeRole", role);
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setIconSize(QSize(pictureSide, pictureSide));
        setText(label);
        setAutoRaise(true);
        setFont(robotoRegular(10));
    }

protected:
    bool event(QEvent* event) override {
        // The base class goes first: it applies the style while handling Polish, and tint() must
        // read the palette after that.
        const bool handled = QToolButton::event(event);
        if (event->type() == QEvent::Polish || event->type() == QEvent::PaletteChange) tint();
        return handled;
    }

private:
    void tint() {
        const QColor color = palette().color(QPalette::ButtonText);
        // Skips the drawing when the text colour has not changed, for instance when a palette
        // change touches other roles. The null check still lets a button without a picture get
        // one.
        if (!icon().isNull() && color == _tint) return;
        _tint = color;
        setIcon(QIcon(BottomNavItemWidget::picture(_imageAsset, _glyph, color, pictureSide)));
    }

    std::optional<QString> _imageAsset;
    QString _glyph;
    QColor _tint;
};

QLabel* iconLabel(const QString& glyph, int pixelSize, QWidget* parent) {
    auto* label = new QLabel(glyph, parent);
    // The glyph is a character of the icon font, so in an ordinary text font it would not show as
    // the intended icon.
    label->setFont(AppFonts::iconFont(pixelSize));
    label->setProperty("themeRole", QStringLiteral("accentIcon"));
    return label;
}

}  // namespace

// The controller is held by reference and must outlive the screen. The access rules are kept and
// asked again at each filling of the grid, so a changed permission shows up at the next rebuild,
// not by itself.
CustomizeNavScreen::CustomizeNavScreen(NavCustomizationController& controller, NavAccess access,
                                       QWidget* parent)
    : QWidget(parent), _controller(controller), _access(std::move(access)) {
    setObjectName(QStringLiteral("customizeNavScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* appBar =
        new CustomAppBarWidget(QStringLiteral("Personalizar Navegação"), true, {}, nullptr, this);
    appBar->setObjectName(QStringLiteral("customizeNavAppBar"));
    appBar->titleLabel()->setObjectName(QStringLiteral("titleLabel"));
    root->addWidget(appBar);

    auto* scroll = new QScrollArea(this);
    // Makes the body follow the width of the viewport, which the word-wrapped info text needs in
    // order to break its lines.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* content = new QVBoxLayout(body);
    content->setContentsMargins(16, 16, 16, 16);
    content->setSpacing(12);

    auto* info = new QFrame(body);
    info->setObjectName(QStringLiteral("infoBox"));
    info->setFrameShape(QFrame::StyledPanel);
    auto* infoLayout = new QHBoxLayout(info);
    infoLayout->addWidget(iconLabel(MaterialIcons::info, 20, info));
    auto* infoText =
        new QLabel(QStringLiteral("Toque em um atalho para escolher o que ele abre. Os itens não "
                                  "selecionados continuam disponíveis no menu."),
                   info);
    infoText->setObjectName(QStringLiteral("infoText"));
    infoText->setWordWrap(true);
    infoText->setFont(robotoRegular(13));
    infoLayout->addWidget(infoText, 1);
    content->addWidget(info);

    auto* previewHeading = new QLabel(QStringLiteral("Barra de navegação"), body);
    previewHeading->setObjectName(QStringLiteral("previewHeading"));
    previewHeading->setFont(robotoBold(15));
    content->addWidget(previewHeading);

    _preview = new QFrame(body);
    _preview->setObjectName(QStringLiteral("navPreview"));
    // Constructing the layout with the frame installs it there; rebuildPreview gets it back
    // through layout(), so no member keeps it.
    new QHBoxLayout(_preview);
    content->addWidget(_preview);

    _hint = new QLabel(QStringLiteral("Toque em um dos atalhos acima para alterá-lo"), body);
    _hint->setObjectName(QStringLiteral("selectionHint"));
    _hint->setFont(robotoRegular(13));
    _hint->setAlignment(Qt::AlignCenter);
    content->addWidget(_hint);

    _gridHeading = new QLabel(body);
    _gridHeading->setObjectName(QStringLiteral("gridHeading"));
    _gridHeading->setFont(robotoBold(15));
    content->addWidget(_gridHeading);

    _grid = new QWidget(body);
    _grid->setObjectName(QStringLiteral("itemGrid"));
    _gridLayout = new QGridLayout(_grid);
    content->addWidget(_grid);
    // Takes up the spare height, so the content stays at the top while the grid is hidden.
    content->addStretch(1);

    scroll->setWidget(body);
    root->addWidget(scroll, 1);

    connect(&_controller, &NavCustomizationController::changed, this, &CustomizeNavScreen::rebuild);
    // The signal reports later changes only, so the first filling is done by hand.
    rebuild();
}

CustomizeNavScreen::~CustomizeNavScreen() = default;

void CustomizeNavScreen::rebuild() {
    rebuildPreview();
    rebuildGrid();
}

void CustomizeNavScreen::rebuildPreview() {
    QLayout* layout = _preview->layout();
    // This can run inside the clicked signal of a button that is being cleared, since onSlotTapped
    // calls rebuild(). Such a button must stay alive until its signal has returned, so do not
    // replace this with a plain delete.
    clearLayout(layout, ClearedWidgets::takenOutAtOnce);

    const auto slotItem = [&](int index) {
        const NavItemConfig config = _controller.slotConfig(index);
        auto* button =
            new PictureButton(QStringLiteral("previewSlot%1").arg(index), QStringLiteral("navSlot"),
                              config.label, config.imageAsset, config.icon, _preview);
        // An empty selection compares unequal to any index, so no slot is marked then.
        button->setProperty("selected", _selectedSlot == index);
        QLabel* badge = iconLabel(MaterialIcons::edit, 12, button);
        badge->setObjectName(QStringLiteral("editBadge"));
        badge->move(0, 0);
        // The index is captured by value because the click comes long after this function has
        // returned.
        connect(button, &QToolButton::clicked, this, [this, index] { onSlotTapped(index); });
        layout->addWidget(button);
    };
    // The store and menu entries complete the picture of the bar; they have no click handler, as
    // they cannot be reassigned.
    const auto fixedItem = [&](const QString& objectName, const QString& label,
                               const QString& glyph) {
        layout->addWidget(new PictureButton(objectName, QStringLiteral("navSlot"), label,
                                            std::nullopt, glyph, _preview));
    };
    // The order matches the dashboard's pages 0 to 4: slot 0, slot 1, the restaurant panel, slot
    // 2, the menu.
    slotItem(0);
    slotItem(1);
    fixedItem(QStringLiteral("previewStore"), QStringLiteral("Loja"), MaterialIcons::store);
    slotItem(2);
    fixedItem(QStringLiteral("previewMenu"), QStringLiteral("Menu"), MaterialIcons::menu);
}

void CustomizeNavScreen::rebuildGrid() {
    clearLayout(_gridLayout, ClearedWidgets::takenOutAtOnce);
    // The hint and the grid with its heading take turns: without a selected slot the hint shows,
    // and the function returns below with the grid emptied and hidden.
    _hint->setVisible(!_selectedSlot);
    _gridHeading->setVisible(_selectedSlot.has_value());
    _grid->setVisible(_selectedSlot.has_value());
    if (!_selectedSlot) return;
    const int selected = *_selectedSlot;
    _gridHeading->setText(QStringLiteral("Selecione para o atalho %1:").arg(selected));

    const QList<NavItemConfig> items = NavItemConfig::availableFor(_access);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const NavItemConfig& item = items[i];
        // The first slot that holds this item, or none. With home, tables, caixa stored and slot 0
        // selected, the "home" card is marked selected, "tables" and "caixa" are marked as held by
        // another slot with badges 1 and 2, and "orders" gets no mark.
        std::optional<int> holder;
        for (int s = 0; s < NavCustomizationController::slotCount; ++s) {
            if (_controller.slotId(s) == item.id) {
                holder = s;
                break;
            }
        }
        // False for an item no slot holds, since an empty holder never equals a slot number.
        const bool inSelected = holder == selected;
        auto* card = new PictureButton(QStringLiteral("navItemCard_%1").arg(item.id),
                                       QStringLiteral("navItemCard"), item.label, item.imageAsset,
                                       item.icon, _grid);
        card->setAutoRaise(false);
        card->setMinimumSize(96, 72);
        card->setProperty("selected", inSelected);
        card->setProperty("heldByOtherSlot", holder.has_value() && !inSelected);
        card->setFont(inSelected ? robotoBold(11) : robotoRegular(11));
        if (holder) {
            auto* badge = new QLabel(QString::number(*holder), card);
            badge->setObjectName(QStringLiteral("slotBadge"));
            badge->setProperty("themeRole", QStringLiteral("accentBadge"));
            badge->setAlignment(Qt::AlignCenter);
            badge->setFixedSize(16, 16);
            badge->setFont(robotoBold(10));
            badge->move(4, 4);
        }
        // The id is copied into the handler, because the list of items is local to this rebuild
        // and gone by the time of the click. The handler cannot await the coroutine, so it is
        // passed to runDetached.
        connect(card, &QToolButton::clicked, this, [this, id = item.id] {
            runDetached(chooseItem(id), QStringLiteral("atalho da barra de navegação"));
        });
        // Fills the grid row by row: with three columns, item 4 lands in row 1, column 1.
        _gridLayout->addWidget(card, static_cast<int>(i / gridColumns),
                               static_cast<int>(i % gridColumns));
    }
}

void CustomizeNavScreen::onSlotTapped(int index) {
    // Tapping the selected slot again closes the grid; tapping another one moves the selection
    // straight to it.
    if (_selectedSlot == index) {
        _selectedSlot.reset();
    } else {
        _selectedSlot = index;
    }
    rebuild();
}

// Takes the id by value so the coroutine owns its copy: setting the slot can trigger a rebuild
// that removes the tapped card together with the id stored in its handler.
QCoro::Task<> CustomizeNavScreen::chooseItem(QString id) {
    if (!_selectedSlot) co_return;
    // Watches for the screen being destroyed while setSlot is awaited; after that, touching a
    // member would be invalid.
    QPointer<CustomizeNavScreen> self(this);
    co_await _controller.setSlot(*_selectedSlot, id);
    if (!self) co_return;
    // Cleared only after the slot is set, because the call above reads the selection. A rebuild
    // triggered by the controller's signal meanwhile still shows the grid open, so a further one
    // is needed here to close it.
    _selectedSlot.reset();
    rebuild();
}
