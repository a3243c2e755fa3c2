/*
 * Builds one tappable menu row and paints its round picture. The constructor first settles a
 * colour role and a trailing mark from the entry, then lays out picture, texts and mark from left
 * to right, so both choices must be made before the widgets that read them. Child labels carry
 * their role in the "themeRole" property and set no colour themselves. The picture and the
 * trailing mark share one glyph table, which also stands in for an image that fails to load. A
 * left click released inside the row sends the stored entry out through a signal.
 */
#include "features/menu/widgets/menu_button_widget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"

namespace {

constexpr int menuIconCircleSide = 46;
constexpr int menuIconSide = 24;

// The round picture of an entry: a faint disc of the entry's colour and the picture in it. The
// colour is the text colour of the label's role, so a theme change recolours it.
class MenuIconCircle final : public QLabel {
public:
    // The fixed square size is what makes the disc round, since the ellipse painted later fills
    // the whole widget rectangle.
    MenuIconCircle(const QString& icon, bool keepsOwnColours, const QString& role, QWidget* parent)
        : QLabel(parent), _icon(icon), _keepsOwnColours(keepsOwnColours) {
        setObjectName(QStringLiteral("menuIcon"));
        setProperty("themeRole", role);
        setFixedSize(menuIconCircleSide, menuIconCircleSide);
    }

protected:
    // Replaces the label's own painting entirely, so no label text or pixmap is drawn. The colour
    // is read from the palette at each paint and nothing tinted is kept, which is how a new theme
    // colour shows at the next repaint.
    void paintEvent(QPaintEvent*) override {
        const QColor color = palette().color(QPalette::WindowText);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor disc = color;
        disc.setAlphaF(0.12f);
        p.setPen(Qt::NoPen);
        p.setBrush(disc);
        p.drawEllipse(rect());
        // Centres the picture in the disc: (46 - 24) / 2 leaves 11 pixels on each side.
        const QRect target((width() - menuIconSide) / 2, (height() - menuIconSide) / 2,
                           menuIconSide, menuIconSide);
        QPixmap image;
        // Keys that start with two underscores are never tried as files and go straight to the
        // glyph. Other keys are loaded as assets, and a failed load falls through to the same
        // glyph drawing below.
        const bool isAsset = !_icon.startsWith(QLatin1String("__"));
        if (isAsset && image.load(AppAssets::path(_icon))) {
            QPixmap scaled =
                image.scaled(target.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            if (!_keepsOwnColours) {
                // SourceIn keeps the picture's transparency and replaces its colours with the
                // role's colour, so only the shape survives. The inner painter ends with this
                // block, before the pixmap is drawn by the outer one.
                QPainter tint(&scaled);
                tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
                tint.fillRect(scaled.rect(), color);
            }
            p.drawPixmap(target.topLeft(), scaled);
            return;
        }
        // The disc was drawn with no pen, so a pen has to be set again or the glyph would not
        // show.
        p.setPen(color);
        p.setFont(AppFonts::iconFont(menuIconSide));
        p.drawText(target, Qt::AlignCenter, MenuButtonWidget::glyphFor(_icon));
    }

private:
    QString _icon;
    bool _keepsOwnColours;
};

QLabel* menuGlyphLabel(const QString& glyph, const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(glyph, parent);
    label->setObjectName(objectName);
    label->setFont(AppFonts::iconFont(20));
    label->setProperty("themeRole", QStringLiteral("hint"));
    return label;
}

}  // namespace

// The entry is moved into the member before the body runs, so everything below must read the
// member and not the parameter.
MenuButtonWidget::MenuButtonWidget(MenuModel menu, bool isLogout, bool isSignedIn, QWidget* parent)
    : QFrame(parent), _menu(std::move(menu)) {
    setObjectName(QStringLiteral("menuButton"));
    setCursor(Qt::PointingHandCursor);
    // The entry is recognised by its picture path. The match picks the brand colour ahead of every
    // other case, keeps the picture untinted and leaves out the "em breve" tag.
    const bool isIfood = _menu.icon == QLatin1String("assets/image/ifood.png");
    if (isIfood) {
        _colorRole = QStringLiteral("brandIfood");
    } else if (isLogout) {
        _colorRole = isSignedIn ? QStringLiteral("error") : QStringLiteral("successText");
    } else if (_menu.comingSoon) {
        _colorRole = QStringLiteral("disabledText");
    } else {
        _colorRole = QStringLiteral("accentIcon");
    }
    // An announced or log-out entry leaves the mark empty even when it is also blocked; the block
    // only chooses between lock and chevron for the rest.
    if (!_menu.comingSoon && !isLogout)
        _trailing = _menu.isBlocked ? QStringLiteral("lock") : QStringLiteral("chevron");

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    row->addWidget(new MenuIconCircle(_menu.icon, isIfood, _colorRole, this));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    auto* title = new QLabel(_menu.title, this);
    title->setObjectName(QStringLiteral("menuTitle"));
    title->setFont(robotoMedium(16));
    // The last matching assignment wins, so an announced entry has a disabled title whatever its
    // picture's colour. With the iFood picture and comingSoon set, for example, the disc uses
    // "brandIfood" while the title uses "disabledText".
    QString titleRole = QStringLiteral("bodyText");
    if (isLogout) titleRole = _colorRole;
    if (_menu.comingSoon) titleRole = QStringLiteral("disabledText");
    title->setProperty("themeRole", titleRole);
    titleRow->addWidget(title);
    if (_menu.comingSoon && !isIfood) {
        auto* soon = new QLabel(QStringLiteral("em breve"), this);
        soon->setObjectName(QStringLiteral("menuComingSoon"));
        soon->setFont(robotoRegular(10));
        soon->setProperty("themeRole", QStringLiteral("hint"));
        titleRow->addWidget(soon);
    }
    // The stretch takes the spare width, keeping the tag right beside the title.
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    if (_menu.subtitle) {
        auto* subtitle = new QLabel(*_menu.subtitle, this);
        subtitle->setObjectName(QStringLiteral("menuSubtitle"));
        subtitle->setFont(robotoRegular(10));
        subtitle->setProperty("themeRole", QStringLiteral("hint"));
        // With an ignored horizontal size hint, a long subtitle cannot widen the row; it is cut at
        // the width the layout gives it.
        subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(subtitle);
    }
    // The texts are the only stretching part of the row, which pushes the trailing mark to the
    // right edge.
    row->addLayout(texts, 1);

    // An empty mark matches neither branch, so no widget is added and the texts reach the right
    // margin.
    if (_trailing == QLatin1String("lock")) {
        row->addWidget(
            menuGlyphLabel(glyphFor(QStringLiteral("lock")), QStringLiteral("menuLock"), this));
    } else if (_trailing == QLatin1String("chevron")) {
        row->addWidget(menuGlyphLabel(glyphFor(QStringLiteral("chevron")),
                                      QStringLiteral("menuChevron"), this));
    }
}

MenuButtonWidget::~MenuButtonWidget() = default;

// Pressing inside and letting go outside cancels the tap, because the release position is tested
// against the row. The signal is the last step, so nothing here touches the row after the slots
// have run. It carries a reference to the row's own entry, which a directly connected slot may use
// only while the row exists.
void MenuButtonWidget::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped(_menu);
}

// The table is built once, on the first call, and matched by the exact key text, so a picture path
// that differs in case or folder gets the fallback glyph.
QString MenuButtonWidget::glyphFor(const QString& icon) {
    static const QHash<QString, QString> glyphs{
        {MenuModel::homeIcon, MaterialIcons::home},
        {MenuModel::empresaIcon, MaterialIcons::storefront},
        {MenuModel::configuracoesIcon, MaterialIcons::settings},
        {MenuModel::produtosIcon, MaterialIcons::inventory2},
        {QStringLiteral("lock"), MaterialIcons::lock},
        {QStringLiteral("chevron"), MaterialIcons::chevronRight},
        {QStringLiteral("assets/image/order.png"), MaterialIcons::receiptLong},
        {QStringLiteral("assets/image/caixa.png"), MaterialIcons::pointOfSale},
        {QStringLiteral("assets/image/table.png"), MaterialIcons::tableRestaurant},
        {QStringLiteral("assets/image/add_food.png"), MaterialIcons::addBox},
        {QStringLiteral("assets/image/categories.png"), MaterialIcons::category},
        {QStringLiteral("assets/image/addon.png"), MaterialIcons::addCircleOutline},
        {QStringLiteral("assets/image/estoque.png"), MaterialIcons::inventory},
        {QStringLiteral("assets/image/restaurant.png"), MaterialIcons::store},
        {QStringLiteral("assets/image/ifood.png"), MaterialIcons::deliveryDining},
        {QStringLiteral("assets/image/printer.png"), MaterialIcons::print},
        {QStringLiteral("assets/image/print_point.png"), MaterialIcons::receipt},
        {QStringLiteral("assets/image/comprovante.png"), MaterialIcons::description},
        {QStringLiteral("assets/image/printer_shared.png"), MaterialIcons::share},
        {QStringLiteral("assets/image/printer_models.png"), MaterialIcons::brush},
        {QStringLiteral("assets/image/printer_web.png"), MaterialIcons::cloudCircle},
        {QStringLiteral("assets/image/fiscal.png"), MaterialIcons::accountBalance},
        {QStringLiteral("assets/image/fiscal_conf.png"), MaterialIcons::settings},
        {QStringLiteral("assets/image/fiscal_inutil.png"), MaterialIcons::block},
        {QStringLiteral("assets/image/fiscal_pend.png"), MaterialIcons::pending},
        {QStringLiteral("assets/image/fiscal_dados.png"), MaterialIcons::factCheck},
        {QStringLiteral("assets/image/wallet.png"), MaterialIcons::accountBalanceWallet},
        {QStringLiteral("assets/image/credit_card.png"), MaterialIcons::creditCard},
        {QStringLiteral("assets/image/disbursement.png"), MaterialIcons::payments},
        {QStringLiteral("assets/image/reports.png"), MaterialIcons::barChart},
        {QStringLiteral("assets/image/campaign.png"), MaterialIcons::campaign},
        {QStringLiteral("assets/image/coupon.png"), MaterialIcons::localOffer},
        {QStringLiteral("assets/image/review.png"), MaterialIcons::star},
        {QStringLiteral("assets/image/user.png"), MaterialIcons::people},
        {QStringLiteral("assets/image/cliente.png"), MaterialIcons::badge},
        {QStringLiteral("assets/image/delivery_man.png"), MaterialIcons::twoWheeler},
        {QStringLiteral("assets/image/chat.png"), MaterialIcons::chat},
        {QStringLiteral("assets/image/branch.png"), MaterialIcons::map},
        {QStringLiteral("assets/image/policy.png"), MaterialIcons::policy},
        {QStringLiteral("assets/image/terms.png"), MaterialIcons::article},
        {QStringLiteral("assets/image/log_out.png"), MaterialIcons::logout},
    };
    // A picture nobody named gets the grid of "apps".
    return glyphs.value(icon, MaterialIcons::apps);
}
