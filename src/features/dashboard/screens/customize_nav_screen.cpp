#include "features/dashboard/screens/customize_nav_screen.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controllers/theme_controller.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "helper/detached_task.h"
#include "helper/get_di.h"
#include "helper/navigation.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "util/app_assets.h"

namespace {

constexpr int iconSize = 24;
constexpr int gridColumns = 3;
const QColor unselectedGrey(0x9E, 0x9E, 0x9E);

namespace Glyph {
const QString arrowBack = QString(QChar(0xE5C4));
const QString info = QString(QChar(0xE88E));
const QString store = QString(QChar(0xE8D1));
const QString menu = QString(QChar(0xE5D2));
const QString edit = QString(QChar(0xE3C9));
}  // namespace Glyph

// An item's picture in one colour: its image tinted, or its icon glyph.
QPixmap tintedPicture(const std::optional<QString>& imageAsset, const QString& glyph,
                      const QColor& color) {
    QPixmap out(iconSize, iconSize);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    QPixmap image;
    if (imageAsset && image.load(AppAssets::path(*imageAsset))) {
        painter.drawPixmap(out.rect(),
                           image.scaled(out.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(out.rect(), color);
    } else {
        painter.setPen(color);
        painter.setFont(AppFonts::iconFont(iconSize));
        painter.drawText(out.rect(), Qt::AlignCenter, glyph);
    }
    return out;
}

QLabel* iconLabel(const QString& glyph, int pixelSize, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(glyph, parent);
    label->setFont(AppFonts::iconFont(pixelSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QToolButton* pictureButton(const QString& objectName, const QString& label, const QPixmap& picture,
                           const QColor& textColor, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(QIcon(picture));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setText(label);
    button->setAutoRaise(true);
    button->setFont(robotoRegular(10));
    button->setStyleSheet(QStringLiteral("QToolButton { color: %1; }").arg(textColor.name()));
    return button;
}

void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // The tapped control may be among them, so it goes after its click has been handled;
            // out of the tree at once, so nothing finds it meanwhile.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        if (QLayout* inner = item->layout()) clearLayout(inner);
        delete item;
    }
}

}  // namespace

CustomizeNavScreen::CustomizeNavScreen(NavCustomizationController& controller, NavAccess access,
                                       QWidget* parent)
    : QWidget(parent), _controller(controller), _access(std::move(access)) {
    setObjectName(QStringLiteral("customizeNavScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* appBar = new QFrame(this);
    appBar->setObjectName(QStringLiteral("customizeNavAppBar"));
    appBar->setAutoFillBackground(true);
    QPalette barPalette = appBar->palette();
    barPalette.setColor(QPalette::Window, primaryColor());
    appBar->setPalette(barPalette);
    auto* barLayout = new QHBoxLayout(appBar);
    auto* back = new QToolButton(appBar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setAutoRaise(true);
    back->setFont(AppFonts::iconFont(iconSize));
    back->setText(Glyph::arrowBack);
    back->setStyleSheet(QStringLiteral("QToolButton { color: white; }"));
    connect(back, &QToolButton::clicked, this, [] { Navigation::back(); });
    auto* title = new QLabel(QStringLiteral("Personalizar Navegação"), appBar);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setFont(robotoMedium(18));
    title->setStyleSheet(QStringLiteral("color: white;"));
    barLayout->addWidget(back);
    barLayout->addWidget(title, 1);
    root->addWidget(appBar);

    auto* scroll = new QScrollArea(this);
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
    infoLayout->addWidget(iconLabel(Glyph::info, 20, primaryColor(), info));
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
    content->addStretch(1);

    scroll->setWidget(body);
    root->addWidget(scroll, 1);

    connect(&_controller, &NavCustomizationController::changed, this, &CustomizeNavScreen::rebuild);
    rebuild();
}

CustomizeNavScreen::~CustomizeNavScreen() = default;

QColor CustomizeNavScreen::primaryColor() const {
    if (const ThemeController* theme = Get::tryFind<ThemeController>()) {
        return theme->accentColor();
    }
    return ThemeController::defaultAccentColor;
}

void CustomizeNavScreen::rebuild() {
    rebuildPreview();
    rebuildGrid();
}

void CustomizeNavScreen::rebuildPreview() {
    QLayout* layout = _preview->layout();
    clearLayout(layout);
    const QColor primary = primaryColor();

    const auto slotItem = [&](int index) {
        const NavItemConfig config = _controller.slotConfig(index);
        const bool selected = _selectedSlot == index;
        const QColor color = selected ? primary : unselectedGrey;
        QToolButton* button =
            pictureButton(QStringLiteral("previewSlot%1").arg(index), config.label,
                          tintedPicture(config.imageAsset, config.icon, color), color, _preview);
        button->setProperty("selected", selected);
        if (selected) {
            button->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: 2px solid %1; "
                                                 "border-radius: 8px; }")
                                      .arg(primary.name()));
        }
        QLabel* badge = iconLabel(Glyph::edit, 12, primary, button);
        badge->setObjectName(QStringLiteral("editBadge"));
        badge->move(0, 0);
        connect(button, &QToolButton::clicked, this, [this, index] { onSlotTapped(index); });
        layout->addWidget(button);
    };
    const auto fixedItem = [&](const QString& objectName, const QString& label,
                               const QString& glyph) {
        layout->addWidget(pictureButton(objectName, label,
                                        tintedPicture(std::nullopt, glyph, unselectedGrey),
                                        unselectedGrey, _preview));
    };
    slotItem(0);
    slotItem(1);
    fixedItem(QStringLiteral("previewStore"), QStringLiteral("Loja"), Glyph::store);
    slotItem(2);
    fixedItem(QStringLiteral("previewMenu"), QStringLiteral("Menu"), Glyph::menu);
}

void CustomizeNavScreen::rebuildGrid() {
    clearLayout(_gridLayout);
    _hint->setVisible(!_selectedSlot);
    _gridHeading->setVisible(_selectedSlot.has_value());
    _grid->setVisible(_selectedSlot.has_value());
    if (!_selectedSlot) return;
    const int selected = *_selectedSlot;
    _gridHeading->setText(QStringLiteral("Selecione para o atalho %1:").arg(selected));
    const QColor primary = primaryColor();

    const QList<NavItemConfig> items = NavItemConfig::availableFor(_access);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const NavItemConfig& item = items[i];
        std::optional<int> holder;
        for (int s = 0; s < NavCustomizationController::slotCount; ++s) {
            if (_controller.slotId(s) == item.id) {
                holder = s;
                break;
            }
        }
        const bool inSelected = holder == selected;
        const QColor color = inSelected ? primary : unselectedGrey;
        QToolButton* card =
            pictureButton(QStringLiteral("navItemCard_%1").arg(item.id), item.label,
                          tintedPicture(item.imageAsset, item.icon, color), color, _grid);
        card->setAutoRaise(false);
        card->setMinimumSize(96, 72);
        card->setProperty("selected", inSelected);
        card->setProperty("heldByOtherSlot", holder.has_value() && !inSelected);
        QString border = QStringLiteral("1px solid #DDDDDD");
        if (inSelected) {
            border = QStringLiteral("2px solid %1").arg(primary.name());
            card->setFont(robotoBold(11));
        } else if (holder) {
            QColor faint = primary;
            faint.setAlphaF(0.4F);
            border = QStringLiteral("1px solid %1").arg(faint.name(QColor::HexArgb));
            card->setFont(robotoRegular(11));
        } else {
            card->setFont(robotoRegular(11));
        }
        card->setStyleSheet(
            QStringLiteral("QToolButton { color: %1; border: %2; border-radius: 8px; }")
                .arg(color.name(), border));
        if (holder) {
            auto* badge = new QLabel(QString::number(*holder), card);
            badge->setObjectName(QStringLiteral("slotBadge"));
            badge->setAlignment(Qt::AlignCenter);
            badge->setFixedSize(16, 16);
            badge->setFont(robotoBold(10));
            badge->setStyleSheet(
                QStringLiteral("QLabel { color: white; background: %1; border-radius: 8px; }")
                    .arg(primary.name()));
            badge->move(4, 4);
        }
        connect(card, &QToolButton::clicked, this, [this, id = item.id] {
            runDetached(chooseItem(id), QStringLiteral("atalho da barra de navegação"));
        });
        _gridLayout->addWidget(card, static_cast<int>(i / gridColumns),
                               static_cast<int>(i % gridColumns));
    }
}

void CustomizeNavScreen::onSlotTapped(int index) {
    if (_selectedSlot == index) {
        _selectedSlot.reset();
    } else {
        _selectedSlot = index;
    }
    rebuild();
}

QCoro::Task<> CustomizeNavScreen::chooseItem(QString id) {
    if (!_selectedSlot) co_return;
    QPointer<CustomizeNavScreen> self(this);
    co_await _controller.setSlot(*_selectedSlot, id);
    if (!self) co_return;
    _selectedSlot.reset();
    rebuild();
}
