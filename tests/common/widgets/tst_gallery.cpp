/*
 * Puts the shared controls on two pages and saves pictures of them in the light and the dark
 * theme. The first page holds the controls at rest. The second holds the dialogs they open, laid
 * inline by PlacingNavigator in place of a real navigator, with a dropdown unfolded and an ink
 * well hovered. Each picture test sets the theme first, then builds, shows and grabs its page. A
 * further test starts this same program again on an X display, with an environment variable that
 * carries the picture's path and marks the child.
 */
#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>

#include "common/widgets/application_theme.h"
#include "common/widgets/code_picker_widget.h"
#include "common/widgets/confirm_discard_changes.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_image_widget.h"
#include "common/widgets/custom_ink_well_widget.h"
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
#include "common/widgets/paginated_list_view_widget.h"
#include "common/widgets/product_shimmer_widget.h"
#include "common/widgets/rating_bar_widget.h"
#include "common/widgets/selector_field.h"
#include "common/widgets/switch_button_widget.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "platform/widgets/dialog_time_picker.h"
#include "support/child_process.h"
#include "support/event_loop.h"
#include "support/held_port.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/xvfb_display.h"
#include "theme/app_fonts.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace GalleryTest {

namespace {

// Every shared control on one page, as a person would look them over.
std::unique_ptr<QWidget> gallery() {
    auto page = std::make_unique<QWidget>();
    page->setObjectName(QStringLiteral("Galeria"));
    page->setWindowTitle(QStringLiteral("Galeria"));
    page->setProperty("themeRole", QStringLiteral("scaffold"));
    page->setAttribute(Qt::WA_StyledBackground);
    // Controls are placed by row, column, row span and column span, in columns 0 to 3. A control
    // that spans rows pushes the next one of its column down: the form section at row 2 takes two
    // rows, so the code picker under it starts at row 4.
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
    // No action is given here, while the button above has one that does nothing, so the page holds
    // both cases.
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
    // Static because labelOf captures nothing and may be called after this function has returned,
    // for as long as the field lives.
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
        new CustomTimePickerWidget(QStringLiteral("Abre às"), QStringLiteral("07:30"), {}, nullptr),
        9, 0);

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
    // A holder of fixed size without a layout: the image, the discount tag and the last widget are
    // its children and share its area. Qt stacks later children above earlier ones, so the order
    // in which they are made matters.
    auto* picture = new QWidget;
    picture->setFixedSize(120, 90);
    // A picture that cannot be had: its address refuses, for as long as the program runs.
    static const HeldPort refused;
    auto* image = new CustomImageWidget(
        QStringLiteral("http://127.0.0.1:%1/none.png").arg(refused.port()), 120, 90, BoxFit::cover,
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
    // The same options are used a second time, so the two cards differ only in isGrid and in the
    // fixed width set below.
    card.isGrid = true;
    auto* gridCard = new EntityCardWidget(card);
    gridCard->setFixedWidth(180);
    grid->addWidget(gridCard, 1, 2, 3, 1);
    grid->addWidget(new OrderShimmerWidget, 4, 2);
    grid->addWidget(new ProductShimmerWidget, 5, 2, 2, 1);
    ConfirmationDialogWidget::Options confirm;
    confirm.icon = QStringLiteral("assets/image/warning.png");
    // This text and those of the input dialog come from the table that initTestCase installs, so
    // that has to happen before the page is built.
    confirm.description =
        Messages::text(QStringLiteral("are_you_sure_want_to_delete_this_product"));
    grid->addWidget(new ConfirmationDialogWidget(confirm, nullptr), 0, 3, 5, 1);
    InputDialogWidget::Options input;
    input.icon = QStringLiteral("assets/image/warning.png");
    input.title = Messages::text(QStringLiteral("are_you_sure_to_confirm"));
    input.description = Messages::text(QStringLiteral("enter_processing_time_in_minutes"));
    grid->addWidget(new InputDialogWidget(input, nullptr), 5, 3, 5, 1);
    // The controls end in row 9, where the input dialog's span of five rows from row 5 stops. The
    // empty row 10 takes the spare height, so the rows above are not pulled apart.
    grid->setRowStretch(10, 1);
    // What was added to the grid is now a child of the page, so the caller frees it all with the
    // one pointer.
    return page;
}

// Lays every dialog a control opens on the gallery page, sized as the window would show it, and
// answers at once as a dialog closed without a choice, so nothing stays awaited.
class PlacingNavigator final : public NavigatorInterface {
public:
    // Lends itself as the NavigatorInterface for as long as it lives, since the lease is a member
    // and ends with it. The lease is tied to this very object, which is why copying is ruled out.
    PlacingNavigator() : _lease(Get::lend<NavigatorInterface>(*this)) {}
    PlacingNavigator(const PlacingNavigator&) = delete;
    PlacingNavigator& operator=(const PlacingNavigator&) = delete;

    QString currentRoute() const override { return {}; }
    void toNamed(const QString&, const QVariant&) override {}
    QCoro::Task<QVariant> toNamedForResult(QString, QVariant) override { co_return QVariant(); }
    void offNamed(const QString&, const QVariant&) override {}
    void offAllNamed(const QString&, const QVariant&) override {}
    void back(const QVariant&) override {}
    // QCoro tasks start at once and this one awaits nothing, so the view is placed and the task is
    // done when the call returns. The checks in dialogGallery rely on that.
    QCoro::Task<QVariant> showView(ViewKind, ViewFactory factory) override {
        // Without a column to take the view the factory is not called, so no dialog is built that
        // would have no parent.
        if (!into) co_return QVariant();
        QWidget* view = factory();
        // Takes the larger of the two hints in each direction: a size hint of 300 by 100 and a
        // minimum hint of 200 by 150 give 300 by 150.
        view->setFixedSize(view->sizeHint().expandedTo(view->minimumSizeHint()));
        into->addWidget(view, 0, Qt::AlignLeft | Qt::AlignTop);
        co_return QVariant();
    }
    // Closes nothing and says so, which leaves a placed dialog on the page whatever asks for its
    // closing.
    bool closeView(const QWidget*, const QVariant&) override { return false; }
    // A page under the gallery's, so that the app bar offers its back arrow.
    int depth() const override { return 2; }

    // The column that takes the next view, not owned here. It is set before a dialog is opened,
    // and while it is null showView places nothing.
    QBoxLayout* into = nullptr;

private:
    Get::Lease _lease;
};

// The window dims the page under a dialog; on the bare page a dark dialog would not stand out.
class DialogShade final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Alpha 138 of 255 covers a little more than half: a white page under it comes out at 255
        // - 138 = 117 in each channel.
        p.fillRect(rect(), QColor(0, 0, 0, 138));
    }
};

// The new column belongs to the row it is added to, so callers use the pointer but must not delete
// it.
QVBoxLayout* column(QBoxLayout* row) {
    auto* layout = new QVBoxLayout;
    layout->setSpacing(24);
    row->addLayout(layout);
    return layout;
}

// The app bar over the dialogs the controls open, the open dropdown list, an ink well under the
// pointer and a list with more pages to ask for: what the first page cannot show at rest.
std::unique_ptr<QWidget> dialogGallery(PlacingNavigator& navigator) {
    // The navigator has to be lent before this call, because the controls below are not handed it
    // and reach it through Get.
    auto page = std::make_unique<QWidget>();
    page->setObjectName(QStringLiteral("GaleriaDialogos"));
    page->setWindowTitle(QStringLiteral("Galeria de diálogos"));
    page->setProperty("themeRole", QStringLiteral("scaffold"));
    page->setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(page.get());
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* action = new QToolButton;
    action->setProperty("themeRole", QStringLiteral("iconButton"));
    // The sign is a character of the icon font, set as the button's text, so the font and the text
    // belong together.
    action->setFont(AppFonts::iconFont(CustomAppBarWidget::iconPixelSize));
    action->setText(MaterialIcons::add);
    outer->addWidget(new CustomAppBarWidget(QStringLiteral("Produtos"), true, {}, action));
    auto* grid = new QGridLayout;
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setHorizontalSpacing(24);
    outer->addLayout(grid, 1);

    auto* shade = new DialogShade;
    auto* dialogs = new QHBoxLayout(shade);
    dialogs->setContentsMargins(16, 16, 16, 16);
    dialogs->setSpacing(24);
    grid->addWidget(shade, 0, 0, Qt::AlignTop);
    // Has to be set before a dialog is opened, as showView uses the column current at that moment.
    // The discard dialog and the time picker share this first column; the option dialog and the
    // country dialog get one each.
    navigator.into = column(dialogs);
    StartedTask<bool> discard(confirmDiscardChanges());
    DialogTimePicker times;
    StartedTask<std::optional<QTime>> timeDialog(times.pickTime(QTime(7, 30), true));

    // Static so that the labelOf below, which captures nothing, can still read it after this
    // function has returned.
    static const QStringList labels{"Pão de Queijo", "Coxinha", "Café", "Suco", "Água"};
    OptionPickerField::Options options;
    options.title = QStringLiteral("Produtos");
    options.itemCount = int(labels.size());
    options.labelOf = [](int i) { return labels[i]; };
    // Even indexes count as selected, so the dialog shows both states: 0, 2 and 4 are chosen, 1
    // and 3 are not.
    options.isSelected = [](int i) { return i % 2 == 0; };
    options.multiple = true;
    navigator.into = column(dialogs);
    OptionPickerField optionField(options);
    StartedTask<void> optionDialog(optionField.abrir());

    navigator.into = column(dialogs);
    CodePickerWidget::Options codes;
    codes.initialSelection = QStringLiteral("+55");
    codes.favorite = {QStringLiteral("BR"), QStringLiteral("PT")};
    CodePickerWidget codePicker(codes);
    codePicker.showCountryCodePickerDialog();
    // The navigator outlives the page in the test that calls this, so the pointer is cleared
    // rather than left on a column that goes with the page.
    navigator.into = nullptr;
    // Each of these calls should have been answered while it ran. A task that is not done still
    // waits for an answer that nobody will give, and the null page makes the test fail at its
    // first check.
    if (!discard.done() || !timeDialog.done() || !optionDialog.done()) return nullptr;

    // The spacer takes the spare height at the foot of each column, so a short column keeps its
    // dialogs at the top. It has to come after the dialogs, which is why this waits until all are
    // placed.
    for (int i = 0; i < dialogs->count(); ++i)
        if (auto* dialogColumn = dialogs->itemAt(i)->layout())
            dialogColumn->addItem(
                new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* controls = new QVBoxLayout;
    controls->setSpacing(24);
    grid->addLayout(controls, 0, 1, Qt::AlignTop);
    QList<DropdownItem> items{DropdownItem::text(1, QStringLiteral("Estoque diário")),
                              DropdownItem::text(2, QStringLiteral("Estoque fixo"))};
    auto* dropdown = new CustomDropdownWidget(items, new QLabel(QStringLiteral("Tipo de estoque")),
                                              {}, DropdownStyle{10, 10, 5});
    dropdown->setFixedWidth(300);
    controls->addWidget(dropdown);
    // Room for the list, which unfolds over whatever is under the button.
    controls->addSpacing(110);

    auto* tapArea = new QLabel(QStringLiteral("Toque para ver o pedido"));
    tapArea->setProperty("themeRole", QStringLiteral("bodyText"));
    tapArea->setContentsMargins(16, 14, 16, 14);
    auto* inkWell = new CustomInkWellWidget(
        tapArea, [] {}, 8);
    inkWell->setObjectName(QStringLiteral("galleryInkWell"));
    inkWell->setFixedWidth(300);
    controls->addWidget(inkWell);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFixedSize(300, 360);
    auto* cards = new QWidget;
    auto* cardColumn = new QVBoxLayout(cards);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    for (const QString& title :
         {QStringLiteral("Bebidas"), QStringLiteral("Lanches"), QStringLiteral("Sobremesas")}) {
        EntityCardWidget::Options card;
        card.title = title;
        card.subtitle = QStringLiteral("10 produtos");
        card.leading = [](bool isGrid) {
            return entityIconLeading(isGrid, MaterialIcons::listAlt);
        };
        cardColumn->addWidget(new EntityCardWidget(card));
    }
    // The loader ends at once and adds nothing, so asking for another page leaves the three cards
    // as they are. The list needs the scroll area's bar when it is built and only then becomes
    // that area's content.
    auto* list = new PaginatedListViewWidget(
        scroll->verticalScrollBar(), [](int) -> QCoro::Task<> { co_return; }, 35, 1, cards);
    scroll->setWidget(list);
    controls->addWidget(scroll);
    controls->addStretch(1);
    // Column 2 holds nothing and takes the spare width, so the dialogs and the controls stay
    // together on the left.
    grid->setColumnStretch(2, 1);
    return page;
}

// The theme holds for the whole application until the next call, so each test that draws sets its
// own first. Both modes get the same accent, which leaves the theme as the only difference between
// the two pictures.
void applyMode(bool dark) {
    const QColor accent(0x3A, 0xA8, 0x43);
    applyApplicationTheme(dark ? buildDarkTheme(accent) : buildLightTheme(accent));
}

}  // namespace

class TestGallery final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Runs in the child program too, as Qt Test calls initTestCase even when a single test
        // function is asked for. The fonts and texts are therefore there for showOnDisplay as
        // well.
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
        // Lets work that was queued while the page came up run before the picture is taken.
        EventLoop::runQueued();
        QVERIFY(QDir().mkpath(Screenshot::dir()));
        const QString path =
            Screenshot::dir() + (dark ? "/gallery_dark.png" : "/gallery_light.png");
        QVERIFY(page->grab().save(path));
        // Reads the file back, since a picture that cannot be decoded gives a null image of width
        // 0. A display scaled above 1 gives more pixels than the page's 1700, so the check is a
        // lower limit.
        QVERIFY(QImage(path).width() >= 1700);
    }

    void dialogScreenshots_data() { screenshots_data(); }
    void dialogScreenshots() {
        QFETCH(bool, dark);
        applyMode(dark);
        // Declared before the page and so destroyed after it: the navigator stays lent for as long
        // as the page's controls exist.
        PlacingNavigator navigator;
        auto page = dialogGallery(navigator);
        QVERIFY(page);
        page->resize(1800, 980);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        auto* dropdown = page->findChild<CustomDropdownWidget*>();
        QVERIFY(dropdown);
        dropdown->toggleDropdown();
        // Waits for the arrow to finish its half turn, so that the picture does not catch it
        // midway.
        QTRY_VERIFY(qFuzzyCompare(dropdown->iconTurn(), 0.5));
        auto* inkWell = page->findChild<CustomInkWellWidget*>(QStringLiteral("galleryInkWell"));
        QVERIFY(inkWell);
        const QPointF middle(inkWell->rect().center());
        // The event is sent straight to the ink well, so the hover does not depend on where the
        // real pointer stands.
        QEnterEvent enter(middle, middle, inkWell->mapToGlobal(middle));
        QCoreApplication::sendEvent(inkWell, &enter);
        QVERIFY(inkWell->isHovered());
        EventLoop::runQueued();

        // The country dialog is opened by a call that leaves no task to check in dialogGallery, so
        // this search by name is what shows that it was placed. For the others it also proves that
        // they are visible.
        for (const char* dialog : {"discardChangesDialog", "timePickerDialog", "optionPickerDialog",
                                   "countryCodeDialog"}) {
            auto* shown = page->findChild<QWidget*>(QLatin1String(dialog));
            QVERIFY2(shown && shown->isVisible(), dialog);
        }
        auto* bar = page->findChild<CustomAppBarWidget*>();
        QVERIFY(bar && bar->backButton()->isVisible());
        QCOMPARE(bar->titleLabel()->text(), QStringLiteral("Produtos"));
        QVERIFY(dropdown->listSurface() && dropdown->listSurface()->height() > 0);
        auto* viewMore = page->findChild<QWidget*>(QStringLiteral("viewMoreButton"));
        QVERIFY(viewMore && viewMore->isVisible());

        // The lists of the option and country dialogs stand on the dialog's surface, not on the
        // page's colour: the far end of each list's first row shows it.
        const QImage shot = page->grab().toImage();
        const QColor surface = dark ? QColor(0x12, 0x12, 0x12) : QColor(Qt::white);
        for (const char* list : {"optionList", "countryList"}) {
            auto* scroll = page->findChild<QScrollArea*>(QLatin1String(list));
            QVERIFY2(scroll && scroll->isVisible(), list);
            // Six pixels in from the viewport's right edge and six down from its top: for a
            // viewport 300 wide that is the point (294, 6), then mapped to the page. The first row
            // must leave this spot free of text and marks for the check to hold.
            const QPoint blank =
                scroll->viewport()->mapTo(page.get(), QPoint(scroll->viewport()->width() - 6, 6));
            QCOMPARE(shot.pixelColor(blank), surface);
        }

        QVERIFY(QDir().mkpath(Screenshot::dir()));
        const QString path =
            Screenshot::dir() + (dark ? "/gallery_dialogs_dark.png" : "/gallery_dialogs_light.png");
        QVERIFY(page->grab().save(path));
        QVERIFY(QImage(path).width() >= 1700);
    }

    // The same page on a real X display, as the window system shows it.
    void onAnXDisplay() {
        // A program that carries this variable is the child, and skipping here keeps it from
        // starting another one.
        if (qEnvironmentVariableIsSet("QUELLIX_GALLERY_CHILD")) QSKIP("the shown gallery itself");
        XvfbDisplay x;
        // The install script puts Xvfb on the machine: without it this test has tested nothing.
        QVERIFY2(x.start(1700, 980), "Xvfb could not be started");
        const QString path = Screenshot::dir() + "/gallery_xvfb.png";
        // A picture left by an earlier run would pass the checks below even if the child saved
        // none.
        QFile::remove(path);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Makes the child draw through X whatever platform this run uses, on the server just
        // started. The rest of the environment is passed on as it is.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), x.display());
        env.insert(QStringLiteral("QUELLIX_GALLERY_CHILD"), path);
        child.setProcessEnvironment(env);
        ChildProcess::endsWithTest(child);
        // Naming the function as an argument makes Qt Test run that one test instead of the whole
        // class.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("showOnDisplay")});
        QVERIFY(child.waitForStarted(TestWaits::limitMs));
        // A child that does not end in time is killed and counts as failed. Whether it ended is
        // tested first, because the exit code means something only for a program that has
        // finished; what it wrote to standard error becomes the failure message.
        const bool ended = child.waitForFinished(TestWaits::limitMs);
        if (!ended) child.kill();
        QVERIFY2(ended && child.exitCode() == 0, child.readAllStandardError().constData());
        const QImage shot(path);
        QVERIFY(!shot.isNull());
        // The child saves the whole screen, so the picture has at least the size the server was
        // started with.
        QVERIFY(shot.width() >= 1700 && shot.height() >= 980);
    }

    // Run by onAnXDisplay in a program of its own: shows the gallery on the X display and saves
    // what that display shows, read back from the X server itself.
    void showOnDisplay() {
        // The path doubles as the switch: in an ordinary run the variable is not set, and the test
        // is skipped.
        const QString path = qEnvironmentVariable("QUELLIX_GALLERY_CHILD");
        if (path.isEmpty()) QSKIP("run on an X display only");
        applyMode(false);
        auto page = gallery();
        page->resize(1700, 980);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // The server has the page once what it shows is no longer its empty screen of one colour.
        const auto drawn = [&page] {
            // Window 0 stands for the whole screen, so this reads what the server holds and not
            // the widget's own drawing. Points 20 pixels apart are compared with the top left one,
            // at 1700 by 980 no more than 85 * 49 = 4165 of them. If the grab gives a null image,
            // the loops do not run and the answer is false, so it is asked again.
            const QImage shot = page->screen()->grabWindow(0).toImage();
            for (int y = 0; y < shot.height(); y += 20)
                for (int x = 0; x < shot.width(); x += 20)
                    if (shot.pixel(x, y) != shot.pixel(0, 0)) return true;
            return false;
        };
        QTRY_VERIFY(drawn());
        QVERIFY(page->screen()->grabWindow(0).save(path));
    }
};

}  // namespace GalleryTest

// The child enters through this same main, so it gets its QApplication in the same way and only
// the environment and the argument set it apart.
QTEST_MAIN(GalleryTest::TestGallery)
#include "tst_gallery.moc"
