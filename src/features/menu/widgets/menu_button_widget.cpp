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
#include "util/app_assets.h"

namespace {

constexpr int menuIconCircleSide = 46;
constexpr int menuIconSide = 24;

// The round picture of an entry: a faint disc of the entry's colour and the picture in it. The
// colour is the text colour of the label's role, so a theme change recolours it.
class MenuIconCircle final : public QLabel {
public:
    MenuIconCircle(const QString& icon, bool keepsOwnColours, const QString& role, QWidget* parent)
        : QLabel(parent), _icon(icon), _keepsOwnColours(keepsOwnColours) {
        setObjectName(QStringLiteral("menuIcon"));
        setProperty("themeRole", role);
        setFixedSize(menuIconCircleSide, menuIconCircleSide);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QColor color = palette().color(QPalette::WindowText);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor disc = color;
        disc.setAlphaF(0.12f);
        p.setPen(Qt::NoPen);
        p.setBrush(disc);
        p.drawEllipse(rect());
        const QRect target((width() - menuIconSide) / 2, (height() - menuIconSide) / 2,
                           menuIconSide, menuIconSide);
        QPixmap image;
        const bool isAsset = !_icon.startsWith(QLatin1String("__"));
        if (isAsset && image.load(AppAssets::path(_icon))) {
            QPixmap scaled =
                image.scaled(target.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            if (!_keepsOwnColours) {
                QPainter tint(&scaled);
                tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
                tint.fillRect(scaled.rect(), color);
            }
            p.drawPixmap(target.topLeft(), scaled);
            return;
        }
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

MenuButtonWidget::MenuButtonWidget(MenuModel menu, bool isLogout, bool isSignedIn, QWidget* parent)
    : QFrame(parent), _menu(std::move(menu)) {
    setObjectName(QStringLiteral("menuButton"));
    setCursor(Qt::PointingHandCursor);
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
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    if (_menu.subtitle) {
        auto* subtitle = new QLabel(*_menu.subtitle, this);
        subtitle->setObjectName(QStringLiteral("menuSubtitle"));
        subtitle->setFont(robotoRegular(10));
        subtitle->setProperty("themeRole", QStringLiteral("hint"));
        subtitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(subtitle);
    }
    row->addLayout(texts, 1);

    if (_trailing == QLatin1String("lock")) {
        row->addWidget(
            menuGlyphLabel(glyphFor(QStringLiteral("lock")), QStringLiteral("menuLock"), this));
    } else if (_trailing == QLatin1String("chevron")) {
        row->addWidget(menuGlyphLabel(glyphFor(QStringLiteral("chevron")),
                                      QStringLiteral("menuChevron"), this));
    }
}

MenuButtonWidget::~MenuButtonWidget() = default;

void MenuButtonWidget::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped(_menu);
}

QString MenuButtonWidget::glyphFor(const QString& icon) {
    static const QHash<QString, char16_t> glyphs{
        {MenuModel::homeIcon, 0xE88A},
        {MenuModel::empresaIcon, 0xEA12},
        {MenuModel::configuracoesIcon, 0xE8B8},
        {MenuModel::produtosIcon, 0xE1A1},
        {QStringLiteral("lock"), 0xE897},
        {QStringLiteral("chevron"), 0xE5CC},
        {QStringLiteral("assets/image/order.png"), 0xEF6E},
        {QStringLiteral("assets/image/caixa.png"), 0xF17E},
        {QStringLiteral("assets/image/table.png"), 0xEAC6},
        {QStringLiteral("assets/image/add_food.png"), 0xE146},
        {QStringLiteral("assets/image/categories.png"), 0xE574},
        {QStringLiteral("assets/image/addon.png"), 0xE148},
        {QStringLiteral("assets/image/estoque.png"), 0xE179},
        {QStringLiteral("assets/image/restaurant.png"), 0xE8D1},
        {QStringLiteral("assets/image/ifood.png"), 0xEA72},
        {QStringLiteral("assets/image/printer.png"), 0xE8AD},
        {QStringLiteral("assets/image/print_point.png"), 0xE8B0},
        {QStringLiteral("assets/image/comprovante.png"), 0xE873},
        {QStringLiteral("assets/image/printer_shared.png"), 0xE80D},
        {QStringLiteral("assets/image/printer_models.png"), 0xE3AE},
        {QStringLiteral("assets/image/printer_web.png"), 0xE2BE},
        {QStringLiteral("assets/image/fiscal.png"), 0xE84F},
        {QStringLiteral("assets/image/fiscal_conf.png"), 0xE8B8},
        {QStringLiteral("assets/image/fiscal_inutil.png"), 0xE14B},
        {QStringLiteral("assets/image/fiscal_pend.png"), 0xEF64},
        {QStringLiteral("assets/image/fiscal_dados.png"), 0xF0C5},
        {QStringLiteral("assets/image/wallet.png"), 0xE850},
        {QStringLiteral("assets/image/credit_card.png"), 0xE870},
        {QStringLiteral("assets/image/disbursement.png"), 0xEF63},
        {QStringLiteral("assets/image/reports.png"), 0xE26B},
        {QStringLiteral("assets/image/campaign.png"), 0xEF49},
        {QStringLiteral("assets/image/coupon.png"), 0xE54E},
        {QStringLiteral("assets/image/review.png"), 0xE838},
        {QStringLiteral("assets/image/user.png"), 0xE7FB},
        {QStringLiteral("assets/image/cliente.png"), 0xEA67},
        {QStringLiteral("assets/image/delivery_man.png"), 0xE9F9},
        {QStringLiteral("assets/image/chat.png"), 0xE0B7},
        {QStringLiteral("assets/image/branch.png"), 0xE55B},
        {QStringLiteral("assets/image/policy.png"), 0xEA17},
        {QStringLiteral("assets/image/terms.png"), 0xEF42},
        {QStringLiteral("assets/image/log_out.png"), 0xE9BA},
    };
    // A picture nobody named gets the grid of "apps".
    return QString(QChar(glyphs.value(icon, 0xE5C3)));
}
