/*
 * Shows the profile hub: a picture, a name and the two entries that lead to the company data and
 * the settings. The constructor starts a load, and each change of the ProfileController then
 * replaces the whole body through rebuild(). Three bodies are possible: the employee's, drawn from
 * the AuthController; a progress indicator while no profile is loaded; and the owner's, drawn from
 * the profile model. Both finished bodies share hubEntries(), whose taps open pages with the same
 * owners this screen was given.
 */
#include "features/profile/screens/profile_screen.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/helpers/company_data_rows.h"
#include "features/profile/screens/configuracoes_screen.h"
#include "features/profile/screens/dados_empresa_screen.h"
#include "features/profile/widgets/profile_bg_widget.h"
#include "features/profile/widgets/profile_card_widget.h"
#include "features/profile/widgets/settings_shared_widgets.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_logger.h"
#include "util/app_version.h"
#include "util/messages.h"

namespace {

// A hub entry: the icon on a tinted square, the title over the subtitle, and a chevron; the whole
// row is tappable. The shadow's colour comes from the theme through the role.
class ProfileHubItem final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)

public:
    ProfileHubItem(const QString& objectName, const QString& glyph, const QString& title,
                   const QString& subtitle, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), _onTap(std::move(onTap)) {
        setObjectName(objectName);
        setProperty("themeRole", QStringLiteral("hubItem"));
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
        // setGraphicsEffect() hands the effect to the widget, which deletes it if another one is
        // installed. _shadow is therefore valid only as long as this effect stays in place.
        _shadow = new QGraphicsDropShadowEffect(this);
        _shadow->setBlurRadius(10);
        _shadow->setOffset(0, 2);
        setGraphicsEffect(_shadow);
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(14, 12, 14, 12);
        line->setSpacing(14);
        auto* icon = new QLabel(glyph, this);
        icon->setFont(AppFonts::iconFont(22));
        icon->setFixedSize(42, 42);
        icon->setAlignment(Qt::AlignCenter);
        icon->setProperty("themeRole", QStringLiteral("hubIconTile"));
        line->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        _title = new QLabel(title, this);
        _title->setObjectName(QStringLiteral("hubTitle"));
        _title->setFont(robotoMedium(15));
        _title->setProperty("themeRole", QStringLiteral("bodyText"));
        _subtitle = new QLabel(subtitle, this);
        _subtitle->setObjectName(QStringLiteral("hubSubtitle"));
        _subtitle->setFont(robotoRegular(12));
        _subtitle->setProperty("themeRole", QStringLiteral("disabledText"));
        texts->addWidget(_title);
        texts->addWidget(_subtitle);
        line->addLayout(texts, 1);
        auto* chevron = new QLabel(MaterialIcons::chevronRight, this);
        chevron->setFont(AppFonts::iconFont(22));
        chevron->setProperty("themeRole", QStringLiteral("disabledText"));
        line->addWidget(chevron);
        // The labels cover most of the row. Letting mouse events pass through them makes the row
        // itself receive the press and release, with positions in its own coordinates.
        for (QLabel* l : {icon, _title, _subtitle, chevron})
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Both accessors use _shadow unchecked, which holds because the constructor creates it before
    // the style can set the property.
    QColor shadowColor() const { return _shadow->color(); }
    void setShadowColor(const QColor& color) { _shadow->setColor(color); }

protected:
    // Acts on release, not on press. Qt sends the release to the pressed widget even when the
    // pointer has left it, so the position check lets the user cancel a tap by dragging off the
    // row. An empty callback is skipped, as calling it would throw.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
    QGraphicsDropShadowEffect* _shadow = nullptr;
    QLabel* _title = nullptr;
    QLabel* _subtitle = nullptr;
};

// Holds the factory by value, so it stays alive although the tap handler that started this task
// has already returned.
QCoro::Task<> openProfilePage(ViewFactory factory) {
    co_await Navigation::showView(ViewKind::page, std::move(factory));
}

// Stands in for the photo when an employee has none: an icon tile put through the same rounding as
// a real picture, so both fit the header alike.
QWidget* personPicture(QWidget* parent) {
    auto* tile = new QLabel(MaterialIcons::person, parent);
    tile->setObjectName(QStringLiteral("personIcon"));
    tile->setFont(AppFonts::iconFont(48));
    tile->setAlignment(Qt::AlignCenter);
    tile->setProperty("themeRole", QStringLiteral("personTile"));
    return roundProfilePicture(tile, parent);
}

QWidget* networkPicture(const QString& address, QWidget* parent) {
    return roundProfilePicture(profilePhoto(address), parent);
}

// The role selects the colour in the style sheet, so callers give a font but no colour. objectName
// and role are read as Latin-1 and should stay plain ASCII.
QLabel* profileText(const QString& text, const char* objectName, const QFont& font,
                    const char* role, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    label->setFont(font);
    label->setProperty("themeRole", QLatin1String(role));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

// Joins the server's image folder and a file name. With base "B" and file "a.png" the result is
// "B/a.png". Each missing link (no config, no model, no base addresses, no vendor address) makes
// the base empty, and the result is then "/a.png". An empty file name with no base gives just "/",
// which buildEmployee() uses as its test.
QString vendorImageAddress(const ServerConfig* config, const QString& fileName) {
    // Points at the model the config already holds instead of copying it; the pointer is used only
    // inside this call.
    const ConfigModel* model = config && config->configModel() ? &*config->configModel() : nullptr;
    const QString base =
        model && model->baseUrls ? model->baseUrls->vendorImageUrl.value_or(QString()) : QString();
    return base + QStringLiteral("/") + fileName;
}

// deps.profile is dereferenced before the body runs, so it must not be null. The auth and config
// owners may be, and are checked where they are used.
ProfileScreen::ProfileScreen(ProfileScreenDeps deps, QWidget* parent)
    : QWidget(parent),
      _deps(deps),
      _profile(*deps.profile),
      _auth(deps.auth),
      _config(deps.config) {
    setObjectName(QStringLiteral("profileScreen"));
    setProperty("themeRole", QStringLiteral("card"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    _appBar = empresaAppBar(QStringLiteral("Minha Empresa"), true, this);
    page->addWidget(_appBar);
    _body = new QVBoxLayout;
    _body->setContentsMargins(0, 0, 0, 0);
    page->addLayout(_body, 1);

    AppLogger::instance().log(
        LogCategory::system, QStringLiteral("Tela de Perfil aberta"),
        QStringLiteral("versão: ") +
            (_config && !_config->appVersion().isEmpty() ? _config->appVersion()
                                                         : runningAppVersion()) +
            QStringLiteral(" | modo: release"),
        LogLevel::info);
    // An employee's view needs nothing from the profile model, so only the theme colour is loaded;
    // everyone else loads the profile itself.
    if (isEmployee())
        runDetached(_profile.loadMyThemeColor(), QStringLiteral("cor do funcionário"));
    else
        runDetached(_profile.getProfile(), QStringLiteral("perfil"));

    // The load is started before this connection exists. Nothing is lost if it changes something
    // straight away, because the rebuild() that follows reads the controller's current state.
    connect(&_profile, &Controller::changed, this, &ProfileScreen::rebuild);
    rebuild();
}

ProfileScreen::~ProfileScreen() = default;

// With no AuthController the user counts as the owner. A true result also proves _auth is not
// null, which buildEmployee() relies on.
bool ProfileScreen::isEmployee() const {
    return _auth && _auth->isEmployee();
}

// Recognises the waiting body by the object name that rebuild() gives it, so the two strings must
// stay equal.
bool ProfileScreen::showsProgress() const {
    return _shown && _shown->objectName() == QLatin1String("profileProgress");
}

// Swaps the body for the one that fits the current state. The old one is hidden at once, because
// deleteLater() leaves it a visible child until the event loop runs, and it would otherwise show
// beside the new body for a moment. Each branch below assigns _shown again, so the old pointer is
// not kept.
void ProfileScreen::rebuild() {
    if (_shown) {
        _body->removeWidget(_shown);
        _shown->hide();
        _shown->deleteLater();
    }
    // Only the builders that show a photo fill this in, so it stays empty for the progress view
    // and for an employee without a picture.
    _pictureAddress.clear();
    // The employee is tested first because that view reads the AuthController; tested second, it
    // would wait behind the progress indicator for a profile model it does not use.
    if (isEmployee()) {
        _shown = buildEmployee();
    } else if (!_profile.profileModel()) {
        auto* waiting = new QWidget(this);
        waiting->setObjectName(QStringLiteral("profileProgress"));
        auto* centre = new QVBoxLayout(waiting);
        centre->addWidget(new CircularProgressWidget(waiting), 0, Qt::AlignCenter);
        _shown = waiting;
    } else {
        _shown = buildOwner();
    }
    _body->addWidget(_shown, 1);
}

// Builds the full view from the loaded profile. It dereferences the model unchecked, so it may be
// called only from the branch of rebuild() where the model is known to exist.
QWidget* ProfileScreen::buildOwner() {
    const ProfileModel& model = *_profile.profileModel();
    _pictureAddress = vendorImageAddress(_config, model.image.value_or(QString()));

    // Made without a parent and handed to ProfileBgWidget at the end, together with the picture.
    auto* content = new QWidget;
    content->setProperty("themeRole", QStringLiteral("scaffold"));
    content->setAttribute(Qt::WA_StyledBackground);
    auto* centre = new QHBoxLayout(content);
    centre->setContentsMargins(16, 0, 16, 16);
    auto* column = new QWidget(content);
    column->setMaximumWidth(maxContentWidth);
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(14);
    rows->addWidget(profileText(
        model.fName.value_or(QString()) + QStringLiteral(" ") + model.lName.value_or(QString()),
        "profileName", robotoBold(18), "bodyText", column));
    auto* cards = new QHBoxLayout;
    cards->setSpacing(14);
    // Missing numbers are shown as 0. A value of 12 gives "12", a space and the translated word
    // for days.
    cards->addWidget(new ProfileCardWidget(Messages::text(QStringLiteral("since_joining")),
                                           QString::number(model.memberSinceDays.value_or(0)) +
                                               QStringLiteral(" ") +
                                               Messages::text(QStringLiteral("days")),
                                           column));
    cards->addWidget(new ProfileCardWidget(Messages::text(QStringLiteral("total_order")),
                                           QString::number(model.orderCount.value_or(0)), column));
    rows->addLayout(cards);
    rows->addWidget(hubEntries(column));
    rows->addStretch(1);
    centre->addWidget(column, 1);

    return new ProfileBgWidget(networkPicture(_pictureAddress, nullptr), content, false, this);
}

// Builds the view from the AuthController's employee data. Call it only when isEmployee() is true,
// as _auth is used without a check.
QWidget* ProfileScreen::buildEmployee() {
    const QString photo = _auth->getEmployeeImage();
    // An empty file name gives the base with its slash. If the server's image folder is unknown,
    // that is exactly "/", and a photo name alone would not make a usable address.
    const QString base = vendorImageAddress(_config, QString());
    const bool hasPicture = !photo.isEmpty() && base != QLatin1String("/");
    if (hasPicture) _pictureAddress = vendorImageAddress(_config, photo);

    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(16, 0, 16, 16);
    rows->setSpacing(10);
    // Trimming removes the space left over when one of the names is missing. With both missing the
    // text " " becomes empty, and the e-mail takes its place.
    QString name =
        (_auth->getEmployeeFirstName() + QStringLiteral(" ") + _auth->getEmployeeLastName())
            .trimmed();
    if (name.isEmpty()) name = _auth->getEmployeeEmail();
    rows->addWidget(profileText(name, "profileName", robotoBold(18), "bodyText", content));
    const QString role = _auth->getEmployeeRoleName();
    // An employee without a role name gets no role line at all, so no gap is left between the name
    // and the entries.
    if (!role.isEmpty())
        rows->addWidget(profileText(role, "profileRole", robotoRegular(12), "hint", content));
    rows->addWidget(hubEntries(content));
    rows->addStretch(1);

    // Exactly one of the two pictures is built. The address is taken from _pictureAddress, set
    // above under the same condition.
    QWidget* picture =
        hasPicture ? networkPicture(_pictureAddress, nullptr) : personPicture(nullptr);
    return new ProfileBgWidget(picture, content, false, this);
}

// Builds the two entries shared by both views. An employee sees another title and subtitle on the
// first one, while both entries open the same pages for everyone.
QWidget* ProfileScreen::hubEntries(QWidget* parent) {
    const bool employee = isEmployee();
    auto* box = new QWidget(parent);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 6, 0, 0);
    rows->setSpacing(12);
    rows->addWidget(new ProfileHubItem(
        QStringLiteral("hubCompanyData"), MaterialIcons::storefront,
        CompanyData::titleFor(employee),
        employee ? QStringLiteral("Este aparelho, senha e cadastro")
                 : QStringLiteral("Loja, formas de pagamento, aparelho e conta"),
        [deps = _deps] {
            // The lambdas copy the owners instead of capturing this, so a page can still be built
            // from them if the hub has been destroyed in the meantime.
            ViewFactory screen = [deps] { return new DadosEmpresaScreen(deps); };
            runDetached(openProfilePage(std::move(screen)), QStringLiteral("dados da empresa"));
        },
        box));
    rows->addWidget(new ProfileHubItem(
        QStringLiteral("hubSettings"), MaterialIcons::settings, QStringLiteral("Configuracoes"),
        QStringLiteral("Aparencia, avisos, navegacao, impressao e logs"),
        [deps = _deps] {
            // False asks for the page form with a back arrow, since the settings are opened on top
            // of the hub here.
            ViewFactory screen = [deps] { return new ConfiguracoesScreen(false, deps); };
            runDetached(openProfilePage(std::move(screen)), QStringLiteral("configurações"));
        },
        box));
    return box;
}

#include "profile_screen.moc"
