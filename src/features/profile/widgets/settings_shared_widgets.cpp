/*
 * Builds the shared pieces of the settings screens: an app bar, the accent-colour row and its
 * sheet, the board-layout sheet and the device-name dialog. Each show function hands
 * Navigation::showView a factory that holds the controllers in QPointers, then waits for that call
 * to complete. A sheet or dialog reads its controller while it is built, writes the user's choice
 * back to it, and then asks Navigation to close it. Widgets are tagged with a "themeRole"
 * property, apart from the swatches and the dot, which paint themselves.
 */
#include "features/profile/widgets/settings_shared_widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controllers/theme_controller.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/home/controllers/home_view_preference_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "interface/device_session_registry.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int swatchSide = 48;
constexpr int swatchesPerRow = 5;

// The icon is a character drawn in the icon font, so the label needs that font to show the right
// shape. It lets mouse events through, which leaves a tap on it to the row or tile beneath.
QLabel* settingsGlyph(const QString& glyph, int pixelSize, const QString& role, QWidget* parent) {
    auto* label = new QLabel(glyph, parent);
    label->setFont(AppFonts::iconFont(pixelSize));
    label->setProperty("themeRole", role);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// Installs the sheet's only layout, with the handle and the title in it. The sheets rely on this:
// they call layout()->addWidget() afterwards and their content lands below the title, so this must
// run before anything else uses layout().
QFrame* sheetFrame(QFrame* sheet, const char* objectName, const QString& title) {
    sheet->setObjectName(QLatin1String(objectName));
    sheet->setProperty("themeRole", QStringLiteral("bottomSheet"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, 8, 20, 24);
    column->setSpacing(12);
    auto* handle = new QFrame(sheet);
    handle->setProperty("themeRole", QStringLiteral("dragHandle"));
    handle->setFixedSize(40, 4);
    column->addWidget(handle, 0, Qt::AlignHCenter);
    auto* caption = new QLabel(title, sheet);
    caption->setObjectName(QStringLiteral("sheetTitle"));
    caption->setFont(robotoBold(16));
    caption->setProperty("themeRole", QStringLiteral("bodyText"));
    column->addWidget(caption);
    return sheet;
}

void closeTopView(const QWidget* view) {
    Navigation::closeView(view);
}

// One colour of the sheet; the current one carries a thick black ring and a white tick. The
// colours are the choices themselves, not the theme's, so the swatch paints them.
class AccentSwatch final : public QWidget {
public:
    // The selected mark is settled here and does not follow a later change of colour; a tap closes
    // the sheet anyway. As properties, both values can be read through the plain QWidget pointers
    // of AccentColorSheet::swatches().
    AccentSwatch(const QColor& color, bool selected, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), _color(color), _onTap(std::move(onTap)) {
        setFixedSize(swatchSide, swatchSide);
        setCursor(Qt::PointingHandCursor);
        setProperty("selected", selected);
        setProperty("argb", QVariant::fromValue(color.rgba()));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool selected = property("selected").toBool();
        p.setPen(selected ? QPen(Qt::black, 3) : Qt::NoPen);
        p.setBrush(_color);
        // The 3 pixel pen is centred on the outline and reaches 1.5 pixels beyond it. Pulling the
        // circle in by 2 on each side, from 48 to 44 across, keeps the ring, 47 across, from being
        // clipped by the widget's edge.
        p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        if (selected) {
            p.setPen(Qt::white);
            p.setFont(AppFonts::iconFont(24));
            p.drawText(rect(), Qt::AlignCenter, MaterialIcons::check);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A press that is dragged off the swatch still sends its release here, but with a position
        // outside rect(), so it picks nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            _onTap)
            _onTap();
    }

private:
    QColor _color;
    std::function<void()> _onTap;
};

// The small filled circle of the accent row.
class ColorDot final : public QWidget {
public:
    explicit ColorDot(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("accentColorDot"));
        setFixedSize(22, 22);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setColor(const QColor& color) {
        _color = color;
        update();
    }
    QColor color() const { return _color; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_color);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }

private:
    QColor _color;
};

// The button has no text of its own: icon, label and tick are children in a layout, so the
// accessible name has to be set by hand. The children ignore the mouse, so the button itself
// receives the click.
QPushButton* viewModeRow(QWidget* parent, const char* objectName, const QString& glyph,
                         const QString& text, bool current) {
    auto* row = new QPushButton(parent);
    row->setObjectName(QLatin1String(objectName));
    row->setProperty("themeRole", QStringLiteral("sheetEntry"));
    row->setProperty("current", current);
    row->setAccessibleName(text);
    row->setCursor(Qt::PointingHandCursor);
    row->setFixedHeight(56);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 0, 8, 0);
    line->setSpacing(16);
    line->addWidget(settingsGlyph(glyph, 24, QStringLiteral("accentIcon"), row));
    auto* label = new QLabel(text, row);
    label->setFont(robotoRegular(15));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(label, 1);
    if (current) {
        QLabel* tick = settingsGlyph(MaterialIcons::check, 22, QStringLiteral("accentIcon"), row);
        tick->setObjectName(QStringLiteral("currentMark"));
        line->addWidget(tick);
    }
    return row;
}

}  // namespace

CustomAppBarWidget* empresaAppBar(const QString& title, bool voltar, QWidget* parent) {
    auto* bar = new CustomAppBarWidget(title, voltar, {}, nullptr, parent);
    bar->setObjectName(QStringLiteral("empresaAppBar"));
    bar->setProperty("themeRole", QStringLiteral("empresaAppBar"));
    bar->titleLabel()->setProperty("themeRole", QStringLiteral("onPrimaryText"));
    if (bar->backButton())
        bar->backButton()->setProperty("themeRole", QStringLiteral("onPrimaryIcon"));
    return bar;
}

// ---- The accent colour ----

AccentColorSettingTile::AccentColorSettingTile(ThemeController& theme, ProfileController* profile,
                                               QWidget* parent)
    : QWidget(parent), _theme(theme), _profile(profile) {
    setObjectName(QStringLiteral("accentColorTile"));
    setProperty("themeRole", QStringLiteral("settingsTile"));
    // A QWidget subclass without its own paintEvent shows a style sheet background only with this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(56);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(16, 8, 16, 8);
    line->setSpacing(16);
    line->addWidget(settingsGlyph(MaterialIcons::palette, 24, QStringLiteral("accentIcon"), this));
    auto* text = new QLabel(QStringLiteral("Cor do tema"), this);
    text->setObjectName(QStringLiteral("accentColorText"));
    text->setFont(robotoRegular(15));
    text->setProperty("themeRole", QStringLiteral("bodyText"));
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(text, 1);
    auto* dot = new ColorDot(this);
    dot->setColor(_theme.accentColor());
    line->addWidget(dot);
    line->addWidget(
        settingsGlyph(MaterialIcons::chevronRight, 22, QStringLiteral("disabledText"), this));
    // The dot is the context object, so the connection ends with it and the lambda cannot reach a
    // destroyed dot.
    connect(&_theme, &Controller::changed, dot,
            [this, dot] { dot->setColor(_theme.accentColor()); });
}

AccentColorSettingTile::~AccentColorSettingTile() = default;

// Looks the dot up by object name. ColorDot has no Q_OBJECT, so findChild cannot tell it from
// another QWidget: the name must match the one set in ColorDot's constructor and stay unique
// inside the tile. If nothing is found, the result is an invalid QColor.
QColor AccentColorSettingTile::shownColor() const {
    const auto* dot = findChild<ColorDot*>(QStringLiteral("accentColorDot"));
    return dot ? dot->color() : QColor();
}

void AccentColorSettingTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    // An event handler cannot await a coroutine, so the picker runs detached and does not hold up
    // the handler.
    runDetached(showAccentColorPicker(&_theme, _profile), QStringLiteral("cor do tema"));
}

AccentColorSheet::AccentColorSheet(ThemeController& theme, ProfileController* profile,
                                   QWidget* parent)
    : QFrame(parent), _theme(theme), _profile(profile) {
    sheetFrame(this, "accentColorSheet", QStringLiteral("Cor do tema"));
    auto* grid = new QWidget(this);
    auto* rows = new QVBoxLayout(grid);
    rows->setContentsMargins(0, 8, 0, 0);
    rows->setSpacing(14);
    const QList<QColor>& colors = ThemeController::accentColors();
    // Compared as 8-bit RGBA, so two colours match even when their QColor specs differ, which
    // QColor's own == would not accept.
    const QRgb current = _theme.accentColor().rgba();
    QHBoxLayout* line = nullptr;
    for (int i = 0; i < colors.size(); ++i) {
        if (i % swatchesPerRow == 0) {
            line = new QHBoxLayout;
            line->setSpacing(14);
            line->addStretch(1);
            rows->addLayout(line);
        }
        const QColor color = colors.at(i);
        auto* swatch = new AccentSwatch(
            color, color.rgba() == current, [this, color] { choose(color); }, grid);
        swatch->setObjectName(QStringLiteral("accentSwatch%1").arg(i));
        line->addWidget(swatch);
        _swatches.append(swatch);
        // Each row is centred between two stretches, and this adds the closing one after the fifth
        // swatch or the last. Nine colours make rows of 0 to 4 and 5 to 8, closed at i = 4 and i =
        // 8; with ten, i = 9 meets both tests and still adds just one.
        if (i % swatchesPerRow == swatchesPerRow - 1 || i == colors.size() - 1) line->addStretch(1);
    }
    layout()->addWidget(grid);
}

AccentColorSheet::~AccentColorSheet() = default;

// The colour is not compared with the current one: picking the same one again sets it, sends it
// and closes the sheet too. Without a profile controller only the server update is left out.
void AccentColorSheet::choose(const QColor& color) {
    _theme.setAccentColor(color);
    // The server keeps the colour for the next sign-in; this PC has it already.
    if (_profile)
        runDetached(_profile->updateThemeColor(colorToHex(color)), QStringLiteral("cor do tema"));
    closeTopView(this);
}

// Needs a theme controller but accepts a null profile. The factory tests the QPointer again,
// because the controller may be gone by the time the view is built; it then returns no view.
QCoro::Task<> showAccentColorPicker(ThemeController* theme, ProfileController* profile) {
    if (!theme) co_return;
    const QPointer<ThemeController> held(theme);
    const QPointer<ProfileController> heldProfile(profile);
    const ViewFactory sheet = [held, heldProfile]() -> QWidget* {
        if (!held) return nullptr;
        return new AccentColorSheet(*held, heldProfile.data());
    };
    co_await Navigation::showView(ViewKind::bottomSheet, sheet);
}

// ---- The board layout ----

ViewModeSheet::ViewModeSheet(HomeViewPreferenceController& controller, QWidget* parent)
    : QFrame(parent), _controller(controller) {
    sheetFrame(this, "viewModeSheet", QStringLiteral("Visualização da Home"));
    // One reading of the mode feeds both rows, as !kanban and kanban, so exactly one is ticked.
    const bool kanban = _controller.isKanban();
    _standard = viewModeRow(this, "viewModeStandard", MaterialIcons::viewSidebar,
                            QStringLiteral("Padrão (lista + detalhe)"), !kanban);
    _kanban = viewModeRow(this, "viewModeKanban", MaterialIcons::viewKanban,
                          QStringLiteral("Kanban"), kanban);
    layout()->addWidget(_standard);
    layout()->addWidget(_kanban);
    // Tapping the row already in force takes the same path: the mode is set again and the sheet
    // closes.
    connect(_standard, &QPushButton::clicked, this, [this] {
        _controller.setViewMode(HomeViewMode::standard);
        closeTopView(this);
    });
    connect(_kanban, &QPushButton::clicked, this, [this] {
        _controller.setViewMode(HomeViewMode::kanban);
        closeTopView(this);
    });
}

ViewModeSheet::~ViewModeSheet() = default;

QCoro::Task<> showViewModeSheet(HomeViewPreferenceController* controller) {
    if (!controller) co_return;
    const QPointer<HomeViewPreferenceController> held(controller);
    const ViewFactory sheet = [held]() -> QWidget* {
        if (!held) return nullptr;
        return new ViewModeSheet(*held);
    };
    co_await Navigation::showView(ViewKind::bottomSheet, sheet);
}

// ---- The device name ----

DeviceNameDialog::DeviceNameDialog(NavCustomizationController& nav, AuthController* auth,
                                   DeviceSessionRegistry* sessions, QWidget* parent)
    : QWidget(parent), _nav(nav), _auth(auth), _sessions(sessions) {
    setObjectName(QStringLiteral("deviceNameDialog"));
    setProperty("themeRole", QStringLiteral("sharedDialog"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(420);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(12);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(
        settingsGlyph(MaterialIcons::devices, 24, QStringLiteral("accentIcon"), this));
    auto* title = new QLabel(QStringLiteral("Nome do dispositivo"), this);
    title->setObjectName(QStringLiteral("deviceNameTitle"));
    title->setFont(robotoBold(17));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    heading->addWidget(title, 1);
    column->addLayout(heading);

    _field = new QLineEdit(_nav.deviceName(), this);
    _field->setObjectName(QStringLiteral("deviceNameField"));
    _field->setPlaceholderText(QStringLiteral("Ex: Caixa 1, Tablet Salão..."));
    // setMaxLength() also cuts text already in the field, so a longer stored name appears here as
    // its first 30 characters.
    _field->setMaxLength(maxNameLength);
    _field->setProperty("themeRole", QStringLiteral("searchField"));
    _field->setFont(robotoRegular(15));
    _field->setMinimumHeight(44);
    _field->setTextMargins(8, 0, 8, 0);
    column->addWidget(_field);

    _counter = new QLabel(this);
    _counter->setObjectName(QStringLiteral("deviceNameCounter"));
    _counter->setFont(robotoRegular(12));
    _counter->setProperty("themeRole", QStringLiteral("hint"));
    _counter->setAlignment(Qt::AlignRight);
    column->addWidget(_counter);
    // Counts UTF-16 units: "Caixa 1" gives "7/30", while a character stored as a surrogate pair,
    // such as most emoji, adds 2.
    const auto count = [this] {
        _counter->setText(QStringLiteral("%1/%2").arg(_field->text().size()).arg(maxNameLength));
    };
    // The starting text was set before textChanged is connected, so without this call the counter
    // would stay blank until the first edit.
    count();
    connect(_field, &QLineEdit::textChanged, this, count);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    _cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    _cancel->setObjectName(QStringLiteral("deviceNameCancel"));
    _cancel->setProperty("themeRole", QStringLiteral("textButton"));
    _cancel->setFont(robotoMedium(14));
    _save = new QPushButton(QStringLiteral("Salvar"), this);
    _save->setObjectName(QStringLiteral("deviceNameSave"));
    _save->setProperty("themeRole", QStringLiteral("primaryButton"));
    _save->setFont(robotoMedium(14));
    _save->setMinimumHeight(36);
    buttons->addWidget(_cancel);
    buttons->addWidget(_save);
    column->addLayout(buttons);

    connect(_cancel, &QPushButton::clicked, this, [this] { close(false); });
    const auto startSave = [this] { runDetached(save(), QStringLiteral("nome do dispositivo")); };
    connect(_save, &QPushButton::clicked, this, startSave);
    connect(_field, &QLineEdit::returnPressed, this, startSave);
}

DeviceNameDialog::~DeviceNameDialog() = default;

// Focus is given at each show, so typing can start without a click on the field.
void DeviceNameDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _field->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<> DeviceNameDialog::save() {
    // Enter and the button together must not save twice.
    if (_saving) co_return;
    _saving = true;
    // The dialog may be destroyed during the wait below, so no member is touched afterwards until
    // `self` has been tested. The text is copied beforehand: typing during the wait does not
    // change the name being stored.
    const QPointer<DeviceNameDialog> self(this);
    NavCustomizationController& nav = _nav;
    const QString typed = _field->text();
    co_await nav.setDeviceName(typed);
    if (!self) co_return;
    // The name is kept whatever the heartbeat meets; it only tells the server sooner.
    try {
        // Guards the start of the heartbeat: an exception thrown right here must not keep the
        // dialog open. Without a registry nothing is sent, and without an auth controller the user
        // is reported as not an employee.
        if (_sessions) {
            const bool employee = _auth && _auth->isEmployee();
            runDetached(_sessions->onDeviceNameChanged(employee),
                        QStringLiteral("nome do dispositivo"));
        }
    } catch (...) {
    }
    close(true);
}

// Hands `saved` to Navigation as the result: true after a save, false for Cancel. Inside the class
// this name hides QWidget::close(), so a call without an argument does not compile.
void DeviceNameDialog::close(bool saved) {
    Navigation::closeView(this, saved);
}

// `sessions` is a plain pointer, unlike the two QPointers, and the dialog uses it while saving, so
// it must outlive the dialog. An auth controller that is gone when the factory runs is passed as
// null, which the dialog accepts.
QCoro::Task<> showDeviceNameDialog(QPointer<NavCustomizationController> nav,
                                   QPointer<AuthController> auth, DeviceSessionRegistry* sessions) {
    if (!nav) co_return;
    const QPointer<NavCustomizationController> held(nav);
    const ViewFactory dialog = [held, auth, sessions]() -> QWidget* {
        if (!held) return nullptr;
        return new DeviceNameDialog(*held, auth.data(), sessions);
    };
    co_await Navigation::showView(ViewKind::dialog, dialog);
}
