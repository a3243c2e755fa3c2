#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QProcess>

#include "common/widgets/application_theme.h"
#include "common/widgets/code_picker_widget.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/custom_loader_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/custom_time_picker_widget.h"
#include "common/widgets/discount_tag_widget.h"
#include "common/widgets/entity_card_widget.h"
#include "common/widgets/form_section_widget.h"
#include "common/widgets/input_dialog_widget.h"
#include "common/widgets/list_grid_toggle.h"
#include "common/widgets/not_available_widget.h"
#include "common/widgets/option_picker_field.h"
#include "common/widgets/order_shimmer_widget.h"
#include "common/widgets/product_shimmer_widget.h"
#include "common/widgets/rating_bar_widget.h"
#include "common/widgets/selector_field.h"
#include "common/widgets/switch_button_widget.h"
#include "support/xvfb_display.h"
#include "theme/app_fonts.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/messages.h"

namespace {

QString screenshotDir() {
    const QString bin = qEnvironmentVariable("QUELLIX_TEST_BIN_DIR");
    const QString base = bin.isEmpty() ? QDir::currentPath() : QFileInfo(bin).absolutePath();
    return base + QStringLiteral("/screenshots");
}

// Every shared control on one page, as a person would look them over.
std::unique_ptr<QWidget> gallery() {
    auto page = std::make_unique<QWidget>();
    page->setObjectName(QStringLiteral("Galeria"));
    page->setWindowTitle(QStringLiteral("Galeria"));
    page->setProperty("themeRole", QStringLiteral("scaffold"));
    page->setAttribute(Qt::WA_StyledBackground);
    auto* grid = new QGridLayout(page.get());
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(14);

    CustomButtonWidget::Options narrow;
    narrow.width = 0;
    narrow.icon = MaterialIcons::add;
    grid->addWidget(new CustomButtonWidget(
                        QStringLiteral("Adicionar produto"), [] {}, narrow),
                    0, 0);
    grid->addWidget(new CustomButtonWidget(QStringLiteral("Indisponível"), {}), 1, 0);
    CustomTextFormFieldWidget::Options name;
    name.hintText = QStringLiteral("Nome do produto");
    name.isRequired = true;
    grid->addWidget(new CustomTextFormFieldWidget(name), 2, 0);
    CustomTextFormFieldWidget::Options locked;
    locked.hintText = QStringLiteral("Código");
    locked.isEnabled = false;
    grid->addWidget(new CustomTextFormFieldWidget(locked), 3, 0);
    CustomTextFieldWidget::Options phone;
    phone.hintText = QStringLiteral("Telefone");
    phone.inputType = TextInputType::phone;
    phone.showCodePicker = true;
    phone.dialCode = QStringLiteral("+55");
    grid->addWidget(new CustomTextFieldWidget(phone), 4, 0);
    CustomTextFieldWidget::Options password;
    password.hintText = QStringLiteral("Senha");
    password.isPassword = true;
    password.prefixIcon = MaterialIcons::visibility;
    grid->addWidget(new CustomTextFieldWidget(password), 5, 0);
    QList<DropdownItem> items{DropdownItem::text(1, QStringLiteral("Estoque diário")),
                              DropdownItem::text(2, QStringLiteral("Estoque fixo"))};
    grid->addWidget(new CustomDropdownWidget(items, new QLabel(QStringLiteral("Tipo de estoque")),
                                             {}, DropdownStyle{10, 10, 5}),
                    6, 0);
    static const QStringList labels{"Pão de Queijo", "Coxinha", "Café", "Suco", "Água"};
    OptionPickerField::Options picker;
    picker.title = QStringLiteral("Produtos");
    picker.hint = QStringLiteral("Escolher produtos...");
    picker.itemCount = int(labels.size());
    picker.labelOf = [](int i) { return labels[i]; };
    picker.isSelected = [](int) { return true; };
    picker.multiple = true;
    picker.icon = MaterialIcons::list;
    grid->addWidget(new OptionPickerField(picker), 7, 0);
    grid->addWidget(
        new SelectorField(QStringLiteral("Categoria"), std::nullopt, MaterialIcons::listAlt, [] {}),
        8, 0);
    grid->addWidget(
        new CustomTimePickerWidget(QStringLiteral("Abre às"), QStringLiteral("07:30"), {}), 9, 0);

    grid->addWidget(new SwitchButtonWidget(
                        MaterialIcons::star, QStringLiteral("Notificações"), [] {}, true),
                    0, 1);
    grid->addWidget(new SwitchButtonWidget(MaterialIcons::list, QStringLiteral("Idioma"), [] {}), 1,
                    1);
    auto* body = new QLabel(QStringLiteral("Campos da seção"));
    grid->addWidget(new FormSectionWidget(MaterialIcons::listAlt, QStringLiteral("Dados fiscais"),
                                          body, QStringLiteral("NCM e CFOP")),
                    2, 1, 2, 1);
    CodePickerWidget::Options codes;
    codes.initialSelection = QStringLiteral("+55");
    grid->addWidget(new CodePickerWidget(codes), 4, 1);
    auto* picture = new QWidget;
    picture->setFixedSize(120, 90);
    auto* image =
        new CustomImageWidget(QStringLiteral("http://127.0.0.1:9/none.png"), 120, 90, BoxFit::cover,
                              CustomImageWidget::defaultPlaceholder, picture);
    image->move(0, 0);
    new DiscountTagWidget(10, QStringLiteral("percent"), picture);
    new NotAvailableWidget(picture);
    grid->addWidget(picture, 5, 1, 2, 1);
    auto* stars = new QWidget;
    auto* starRow = new QHBoxLayout(stars);
    starRow->addWidget(new RatingBarWidget(4.25, 18, 12));
    starRow->addWidget(new ListGridToggle(true, {}));
    starRow->addWidget(new CustomLoaderWidget);
    grid->addWidget(stars, 7, 1, 2, 1);

    EntityCardWidget::Options card;
    card.title = QStringLiteral("Bebidas");
    card.subtitle = QStringLiteral("12 produtos");
    card.leading = [](bool isGrid) { return entityIconLeading(isGrid, MaterialIcons::listAlt); };
    card.onEdit = [] {};
    card.onDelete = [] {};
    grid->addWidget(new EntityCardWidget(card), 0, 2);
    card.isGrid = true;
    auto* gridCard = new EntityCardWidget(card);
    gridCard->setFixedWidth(180);
    grid->addWidget(gridCard, 1, 2, 3, 1);
    grid->addWidget(new OrderShimmerWidget, 4, 2);
    grid->addWidget(new ProductShimmerWidget, 5, 2, 2, 1);
    ConfirmationDialogWidget::Options confirm;
    confirm.icon = QStringLiteral("assets/image/warning.png");
    confirm.description =
        Messages::text(QStringLiteral("are_you_sure_want_to_delete_this_product"));
    grid->addWidget(new ConfirmationDialogWidget(confirm, nullptr), 0, 3, 5, 1);
    InputDialogWidget::Options input;
    input.icon = QStringLiteral("assets/image/warning.png");
    input.title = Messages::text(QStringLiteral("are_you_sure_to_confirm"));
    input.description = Messages::text(QStringLiteral("enter_processing_time_in_minutes"));
    grid->addWidget(new InputDialogWidget(input, nullptr), 5, 3, 5, 1);
    grid->setRowStretch(10, 1);
    return page;
}

void applyMode(bool dark) {
    const QColor accent(0x3A, 0xA8, 0x43);
    applyApplicationTheme(dark ? buildDarkTheme(accent) : buildLightTheme(accent));
}

}  // namespace

class TestGallery final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        AppFonts::load();
        Messages::install(Messages::loadTable());
        Messages::setLocale({QStringLiteral("pt-BR"), QStringLiteral("BR")});
    }

    void screenshots_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots() {
        QFETCH(bool, dark);
        applyMode(dark);
        auto page = gallery();
        page->resize(1700, 980);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        QTest::qWait(200);
        QVERIFY(QDir().mkpath(screenshotDir()));
        const QString path = screenshotDir() + (dark ? "/gallery_dark.png" : "/gallery_light.png");
        QVERIFY(page->grab().save(path));
        QVERIFY(QImage(path).width() >= 1700);
    }

    // The same page on a real X display, as the window system shows it.
    void onAnXDisplay() {
        if (qEnvironmentVariableIsSet("QUELLIX_GALLERY_CHILD")) QSKIP("the shown gallery itself");
        XvfbDisplay x;
        if (!x.start(1700, 980)) QSKIP("Xvfb is not available");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), x.display());
        env.insert(QStringLiteral("QUELLIX_GALLERY_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("showOnDisplay")});
        QVERIFY(child.waitForStarted());
        QVERIFY(x.waitForWindow(QStringLiteral("Galeria"), 20000));
        QTest::qWait(800);
        const QString path = screenshotDir() + "/gallery_xvfb.png";
        const bool shot = x.screenshot(path);
        child.kill();
        child.waitForFinished();
        if (!shot) QSKIP("no screenshot tool on this display");
        QVERIFY(!QImage(path).isNull());
    }

    // Run by onAnXDisplay in a program of its own: shows the gallery until it is ended.
    void showOnDisplay() {
        if (!qEnvironmentVariableIsSet("QUELLIX_GALLERY_CHILD")) QSKIP("run on an X display only");
        applyMode(false);
        auto page = gallery();
        page->resize(1700, 980);
        page->show();
        QTest::qWait(60000);
    }
};

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
