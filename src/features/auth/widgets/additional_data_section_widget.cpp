/*
 * Builds the extra registration inputs from the controller's field descriptions and sends what the
 * user enters back to it. joinUsFields() says what to draw and joinUsValues() holds the answers;
 * both are read by the same index, which the builders capture in their callbacks. refresh()
 * empties the column and builds it again, picking a builder by the kind of the stored value. The
 * section makes no connection to the controller's signals, so a stored change shows at the next
 * refresh(). Picking a day or a file is asynchronous and runs as a detached task.
 */
#include "features/auth/widgets/additional_data_section_widget.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDate>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/custom_text_field_widget.h"
#include "common/widgets/layout_clearing.h"
#include "features/auth/controllers/auth_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

QString sectionText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// A field without inputData gets an empty title rather than none, so the layout keeps its title
// row.
QLabel* titleOf(const JoinUsField& field, QWidget* parent) {
    auto* title = new QLabel(camelCaseToSentence(field.inputData.value_or(QString())), parent);
    title->setFont(robotoMedium(14));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    return title;
}

// The font size and role set here are defaults: the remove button later replaces the role, the add
// button the size.
QPushButton* iconButton(const QString& glyph, QWidget* parent) {
    auto* button = new QPushButton(glyph, parent);
    button->setFont(AppFonts::iconFont(22));
    button->setProperty("themeRole", QStringLiteral("iconButton"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Today to 1 January 2100, as the registration allows; nothing when the dialog is left.
QCoro::Task<std::optional<QDate>> pickDay() {
    // The coroutine waits here until the dialog is closed; what closeView() is given for the
    // dialog comes back as the answer.
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, [] {
        auto* dialog = new QWidget;
        dialog->setObjectName(QStringLiteral("joinUsDateDialog"));
        dialog->setProperty("themeRole", QStringLiteral("dialog"));
        dialog->setAttribute(Qt::WA_StyledBackground);
        auto* column = new QVBoxLayout(dialog);
        auto* calendar = new QCalendarWidget(dialog);
        calendar->setMinimumDate(QDate::currentDate());
        calendar->setMaximumDate(QDate(2100, 1, 1));
        calendar->setSelectedDate(QDate::currentDate());
        column->addWidget(calendar);
        // QCalendarWidget emits activated on a double click or Enter, so a single click merely
        // moves the selection and leaves the dialog open.
        QObject::connect(calendar, &QCalendarWidget::activated, dialog,
                         [dialog](QDate day) { Navigation::closeView(dialog, day); });
        return dialog;
    });
    // An invalid QVariant means that no day was handed over. It becomes nullopt, so the caller can
    // tell it from a chosen date.
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.toDate();
}

}  // namespace

// Friend of the section, so that a static coroutine can reach _auth. Being static it has no hidden
// this pointer; the section comes in as a QPointer held for as long as the coroutine lives.
struct AdditionalDataFlow final {
    static QCoro::Task<> date(QPointer<AdditionalDataSectionWidget> section, int field) {
        const std::optional<QDate> day = co_await pickDay();
        // The section may have been destroyed while the dialog was open, in which case the
        // QPointer is null by now. This test has to stay after the co_await and before _auth is
        // touched.
        if (!section || !day) co_return;
        // The date is stored as text with padded parts: 5 March 2030 becomes "2030-03-05".
        // dateField() shows that text as it stands.
        section->_auth.setAdditionalDate(field, day->toString(QStringLiteral("yyyy-MM-dd")));
    }
};

// The controller is kept by reference and used by the callbacks, so it must outlive the section.
AdditionalDataSectionWidget::AdditionalDataSectionWidget(AuthController& authController,
                                                         QWidget* parent)
    : QWidget(parent), _auth(authController) {
    setObjectName(QStringLiteral("additionalDataSection"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(15);
    // Needs _column, so it comes after the layout is made.
    refresh();
}

AdditionalDataSectionWidget::~AdditionalDataSectionWidget() = default;

// Rebuilds the whole section instead of updating single entries. The indexes captured by the
// callbacks are positions at the time of the build, so a change in the order or number of fields
// or files calls for another run.
void AdditionalDataSectionWidget::refresh() {
    // Typed texts live in their fields and the holders alike, so a rebuild keeps them.
    clearLayout(_column);
    // Without a configuration the section stays empty. Once there are fields, joinUsValues() must
    // be set too and have a value for each of them, since it is read below without a check.
    if (!_auth.joinUsFields()) return;
    for (int i = 0; i < _auth.joinUsFields()->size(); ++i) {
        QWidget* entry = nullptr;
        // The kind of the stored value decides, not the field's own type text, so the builder
        // finds the member it reads filled in for that kind.
        switch (_auth.joinUsValues()->at(i).kind) {
            case JoinUsValue::Kind::text:
                entry = textField(i);
                break;
            case JoinUsValue::Kind::date:
                entry = dateField(i);
                break;
            case JoinUsValue::Kind::checkBox:
                entry = checkBoxField(i);
                break;
            case JoinUsValue::Kind::file:
                entry = fileField(i);
                break;
            // Leaves entry null, and the field is passed over below.
            case JoinUsValue::Kind::none:
                break;
        }
        if (!entry) continue;
        // The number is the field's index, not its place on screen: if field 1 has kind none, the
        // entries are "joinUsField0" and "joinUsField2".
        entry->setObjectName(QStringLiteral("joinUsField%1").arg(i));
        _column->addWidget(entry);
        // Made after the section was shown, so not shown with it.
        entry->show();
    }
}

// Builds the input from the field's description, then fills it with the text the controller holds.
QWidget* AdditionalDataSectionWidget::textField(int field) {
    const JoinUsField& data = _auth.joinUsFields()->at(field);
    const QString type = data.fieldType.value_or(QString());
    CustomTextFieldWidget::Options options;
    options.hintText = data.placeholderData.value_or(QString());
    options.capitalization = TextCapitalization::words;
    options.inputAction = TextInputAction::next;
    // The comparison is exact, capitals included. A missing or other type matches no branch and
    // keeps the default input type of the options.
    if (type == u"number") {
        options.inputType = TextInputType::number;
        options.isNumber = true;
    } else if (type == u"phone") {
        options.inputType = TextInputType::phone;
    } else if (type == u"email") {
        options.inputType = TextInputType::emailAddress;
    }
    // Captures the index, not the field's data, so the callback holds no reference into the
    // controller's lists.
    options.onChanged = [this, field](const QString& text) {
        _auth.setAdditionalText(field, text);
    };
    auto* input = new CustomTextFieldWidget(std::move(options), this);
    input->setText(_auth.joinUsValues()->at(field).text);
    return input;
}

// Shows the stored date beside a calendar button. The label itself cannot be edited; a new day
// comes through the dialog.
QWidget* AdditionalDataSectionWidget::dateField(int field) {
    auto* box = new QFrame(this);
    box->setFixedHeight(50);
    box->setObjectName(QStringLiteral("joinUsDateBox"));
    box->setStyleSheet(QStringLiteral(
        "#joinUsDateBox { border: 1px solid palette(highlight); border-radius: 5px; }"));
    auto* row = new QHBoxLayout(box);
    const std::optional<QString>& date = _auth.joinUsValues()->at(field).date;
    // An unset date shows the "not set yet" message, which is display text and is not written back
    // to the controller.
    auto* shown = new QLabel(date.value_or(sectionText("not_set_yet")), box);
    shown->setProperty("themeRole", QStringLiteral("bodyText"));
    row->addWidget(shown, 1);
    QPushButton* calendar = iconButton(MaterialIcons::calendarToday, box);
    calendar->setObjectName(QStringLiteral("joinUsDateButton"));
    connect(calendar, &QPushButton::clicked, this, [this, field] {
        // The raw this turns into a QPointer on the call, which lets the task notice a section
        // deleted in the meantime.
        runDetached(AdditionalDataFlow::date(this, field), QStringLiteral("join-us date"));
    });
    row->addWidget(calendar);
    return box;
}

// Draws one check box per option under the field's title. A field without checkData gives the
// title alone.
QWidget* AdditionalDataSectionWidget::checkBoxField(int field) {
    const JoinUsField& data = _auth.joinUsFields()->at(field);
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(titleOf(data, box));
    const QStringList options = data.checkData.value_or(QStringList());
    const JoinUsValue& value = _auth.joinUsValues()->at(field);
    for (int o = 0; o < options.size(); ++o) {
        auto* check = new QCheckBox(options[o], box);
        // The stored list runs parallel to the options, and a ticked option has its own text at
        // its own position. With options A, B, C and a stored list of just A, the first box is
        // ticked, and the size test leaves B and C unticked without reading past the end.
        check->setChecked(o < value.checks.size() && value.checks[o] == options[o]);
        // clicked reports the user's action and not setChecked(), so restoring a tick stores
        // nothing. The option's text is copied because the local list is gone when the click
        // comes.
        connect(check, &QCheckBox::clicked, this, [this, field, o, text = options[o]] {
            _auth.setAdditionalCheckData(field, o, text);
        });
        column->addWidget(check);
    }
    return box;
}

// Draws a tile for each chosen file and, while there is room, one more for adding.
QWidget* AdditionalDataSectionWidget::fileField(int field) {
    const JoinUsField& data = _auth.joinUsFields()->at(field);
    const QStringList& files = _auth.joinUsValues()->at(field).files;
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(titleOf(data, box));
    const auto tile = [box] {
        auto* frame = new QFrame(box);
        frame->setFixedSize(500, 100);
        frame->setProperty("themeRole", QStringLiteral("card"));
        frame->setStyleSheet(QStringLiteral("QFrame { border-radius: 10px; }"));
        return frame;
    };
    for (int f = 0; f < files.size(); ++f) {
        QFrame* frame = tile();
        auto* row = new QHBoxLayout(frame);
        const QString path = files[f];
        // Takes the part after the last slash: "/home/docs/licence.pdf" gives "licence.pdf". A
        // path without a slash is already the name.
        const QString name =
            path.contains(QLatin1Char('/')) ? path.section(QLatin1Char('/'), -1) : path;
        if (path.contains(QStringLiteral("jpg")) || path.contains(QStringLiteral("jpeg")) ||
            path.contains(QStringLiteral("png"))) {
            auto* picture = new QLabel(frame);
            // Scaled to cover 480 by 90 with its proportions kept, so one side may come out
            // larger: 960 by 360 becomes 480 by 180.
            picture->setPixmap(QPixmap(path).scaled(480, 90, Qt::KeepAspectRatioByExpanding,
                                                    Qt::SmoothTransformation));
            row->addWidget(picture, 1);
        } else {
            auto* icon =
                new QLabel(name.contains(QStringLiteral("doc")) ? MaterialIcons::description
                                                                : MaterialIcons::pictureAsPdf,
                           frame);
            icon->setFont(AppFonts::iconFont(20));
            icon->setProperty("themeRole", QStringLiteral("accentIcon"));
            row->addWidget(icon);
            auto* label = new QLabel(name, frame);
            label->setProperty("themeRole", QStringLiteral("bodyText"));
            row->addWidget(label, 1);
        }
        QPushButton* remove = iconButton(MaterialIcons::bin, frame);
        remove->setObjectName(QStringLiteral("joinUsRemoveFile"));
        remove->setProperty("themeRole", QStringLiteral("error"));
        // f is the file's position when the tile was built. Removing an earlier file shifts the
        // later ones, so the tiles must be rebuilt before the next removal.
        connect(remove, &QPushButton::clicked, this,
                [this, field, f] { _auth.removeAdditionalFile(field, f); });
        row->addWidget(remove, 0, Qt::AlignTop);
        column->addWidget(frame);
    }
    // With a limit of 3, two files leave the add tile in place and the third makes it go.
    if (files.size() < maxFilesOf(data.mediaData)) {
        QFrame* frame = tile();
        auto* row = new QHBoxLayout(frame);
        QPushButton* add = iconButton(MaterialIcons::add, frame);
        add->setObjectName(QStringLiteral("joinUsAddFile"));
        add->setFont(AppFonts::iconFont(40));
        // The media description is copied into the callback, as the reference to the field need
        // not outlive this build.
        connect(add, &QPushButton::clicked, this, [this, field, media = data.mediaData] {
            runDetached(_auth.pickFile(field, media), QStringLiteral("join-us file"));
        });
        row->addWidget(add);
        column->addWidget(frame);
    }
    return box;
}
