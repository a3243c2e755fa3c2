/*
 * Builds the form that adds or edits a coupon, checks what was entered and hands it to the
 * controller. The constructor sets the type choices, builds the fields, fills them from a given
 * coupon and then calls refresh(); each step relies on the ones before it. The texts live in the
 * fields, but the two type choices live in the controller, so a dropdown pick goes to the
 * controller and returns to the form through refresh(). input() joins both sources into the one
 * record that save() checks and sends.
 */
#include "features/coupon/screens/add_coupon_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/text_input_editor.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/date_converter_helper.h"
#include "platform/date_picker.h"
#include "util/clock.h"
#include "util/messages.h"

namespace {

QString couponFormText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// A missing number gives an empty field, not "0", so that an absent value and a stored zero look
// different in the form.
QString couponFigure(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QString();
}

}  // namespace

AddCouponScreen::AddCouponScreen(AddCouponScreenDeps deps, std::optional<CouponBodyModel> coupon,
                                 QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _coupon(std::move(coupon)) {
    setObjectName(QStringLiteral("addCouponScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    // This must come before buildForm(), which reads both indexes from the controller to set the
    // first pick of each dropdown. A percentage coupon gives discount index 0, an amount coupon
    // gives 1.
    if (_coupon) {
        // The form opens on the coupon's own choices; the screens are told when it is built.
        _deps.controller->setCouponTypeIndex(_coupon->isFreeDelivery() ? 1 : 0, false);
        _deps.controller->setDiscountTypeIndex(_coupon->isPercent() ? 0 : 1, false);
    }
    // Only a restaurant with its own couriers makes free-delivery coupons.
    if (!_deps.selfDelivery) _deps.controller->setCouponTypeIndex(0, false);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new CustomAppBarWidget(
        couponFormText(isEdit() ? "update_coupon" : "add_coupon"), true, {}, nullptr, this));
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    content->setProperty("themeRole", QStringLiteral("scaffold"));
    content->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    buildForm(column);
    column->addStretch(1);
    scroll->setWidget(content);
    page->addWidget(scroll, 1);
    // Filling writes through the field pointers, which are null until buildForm() has run. The
    // same holds for refresh(), so the follower is attached only after the form exists.
    fillFromCoupon();
    new ControllerFollower(this, {_deps.controller}, [this] { refresh(); });
    // Sets the first visibility without waiting for the controller to report a change.
    refresh();
}

AddCouponScreen::~AddCouponScreen() = default;

CustomTextFormFieldWidget* AddCouponScreen::field(const QString& key, const QString& name,
                                                  bool amount) {
    CustomTextFormFieldWidget::Options options;
    options.hintText = Messages::text(key);
    options.isAmount = amount;
    auto* widget = new CustomTextFormFieldWidget(std::move(options), this);
    widget->setObjectName(name);
    return widget;
}

// Read-only: a tap opens the calendar, whose day is written in.
CustomTextFormFieldWidget* AddCouponScreen::dateField(const QString& key, const QString& name,
                                                      CustomTextFormFieldWidget** slot) {
    CustomTextFormFieldWidget::Options options;
    options.hintText = Messages::text(key);
    options.readOnly = true;
    // The field does not exist yet while its options are put together, so the callback keeps the
    // address of the member that will point to it and reads that member at the tap. The slot must
    // therefore live as long as the field, as _start and _expire do.
    options.onTap = [this, slot] {
        if (*slot) runDetached(pickDate(*slot), QStringLiteral("data do cupom"));
    };
    auto* widget = new CustomTextFormFieldWidget(std::move(options), this);
    widget->setObjectName(name);
    return widget;
}

QWidget* AddCouponScreen::pair(CustomTextFormFieldWidget* left, QWidget* right,
                               const QString& name) {
    auto* row = new QWidget(this);
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(left, 1);
    if (right) layout->addWidget(right, 1);
    return row;
}

// An item's value is its position in keys, so the order of the keys must match the indexes the
// controller uses: with "percent" and "amount", picking the second calls choose(1).
CustomDropdownWidget* AddCouponScreen::typeDropdown(const QStringList& keys, int picked,
                                                    std::function<void(int)> choose,
                                                    const QString& name) {
    QList<DropdownItem> items;
    for (int i = 0; i < keys.size(); ++i)
        items.append(DropdownItem::text(i, Messages::text(keys[i])));
    // value() yields an empty string for an index outside the list, where operator[] would be an
    // invalid access.
    auto* placeholder = new QLabel(Messages::text(keys.value(picked)));
    auto* dropdown = new CustomDropdownWidget(
        std::move(items), placeholder, [choose](int value, int) { choose(value); }, {}, {},
        std::nullopt, this);
    dropdown->setObjectName(name);
    dropdown->showPicked(picked);
    return dropdown;
}

void AddCouponScreen::buildForm(QVBoxLayout* column) {
    CouponController* controller = _deps.controller;
    for (const Language& language : _deps.languages) {
        CustomTextFormFieldWidget* title =
            field(QStringLiteral("title"),
                  QStringLiteral("couponTitle_") + language.key.value_or(QString()), false);
        title->setTitle(couponFormText("title") + QStringLiteral(" (") +
                        language.value.value_or(QString()) + QLatin1Char(')'));
        // Each title hands the focus to the one after it. The link is set from the previous title
        // because the next editor has to exist first.
        if (!_titles.isEmpty()) _titles.last()->setNextFocus(title->editor()->editWidget());
        _titles.append(title);
        column->addWidget(title);
    }
    _code = field(QStringLiteral("code"), QStringLiteral("couponCode"), false);
    // With no configured languages there are no titles, and the chain simply starts at the code
    // field.
    if (!_titles.isEmpty()) _titles.last()->setNextFocus(_code->editor()->editWidget());
    // The type picker exists only with the restaurant's own couriers; otherwise the code takes the
    // full width and refresh() holds the type at 0. Either way the code field is placed in exactly
    // one layout.
    if (_deps.selfDelivery) {
        auto* typeColumn = new QWidget(this);
        auto* typeLayout = new QVBoxLayout(typeColumn);
        typeLayout->setContentsMargins(0, 0, 0, 0);
        typeLayout->addWidget(new QLabel(couponFormText("coupon_type"), typeColumn));
        typeLayout->addWidget(typeDropdown(
            {QStringLiteral("default"), QStringLiteral("free_delivery")},
            controller->couponTypeIndex(),
            [controller](int index) { controller->setCouponTypeIndex(index, true); },
            QStringLiteral("couponTypeDropdown")));
        auto* row = new QWidget(this);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        layout->addWidget(typeColumn, 1);
        layout->addWidget(_code, 1);
        column->addWidget(row);
    } else {
        column->addWidget(_code);
    }
    _limit = field(QStringLiteral("limit_for_same_user"), QStringLiteral("couponLimit"), true);
    _minPurchase = field(QStringLiteral("min_purchase"), QStringLiteral("couponMinPurchase"), true);
    // The focus runs on from the code to the limit and the minimum purchase and ends there: the
    // date fields are read-only and filled from the calendar.
    _code->setNextFocus(_limit->editor()->editWidget());
    _limit->setNextFocus(_minPurchase->editor()->editWidget());
    column->addWidget(pair(_limit, _minPurchase, QStringLiteral("couponLimitRow")));
    // The address of _start is passed while the pointer is still null; the assignment fills it
    // long before a tap can read it.
    _start = dateField(QStringLiteral("start_date"), QStringLiteral("couponStartDate"), &_start);
    _expire =
        dateField(QStringLiteral("expire_date"), QStringLiteral("couponExpireDate"), &_expire);
    column->addWidget(pair(_start, _expire, QStringLiteral("couponDatesRow")));
    _discount = field(QStringLiteral("discount"), QStringLiteral("couponDiscount"), true);
    auto* discountTypeColumn = new QWidget(this);
    auto* discountTypeLayout = new QVBoxLayout(discountTypeColumn);
    discountTypeLayout->setContentsMargins(0, 0, 0, 0);
    discountTypeLayout->addWidget(new QLabel(couponFormText("discount_type"), discountTypeColumn));
    discountTypeLayout->addWidget(typeDropdown(
        {QStringLiteral("percent"), QStringLiteral("amount")}, controller->discountTypeIndex(),
        [controller](int index) { controller->setDiscountTypeIndex(index, true); },
        QStringLiteral("couponDiscountTypeDropdown")));
    // The row is kept as a member so that refresh() can hide the discount and its type picker
    // together.
    _discountRow = pair(_discount, discountTypeColumn, QStringLiteral("couponDiscountRow"));
    column->addWidget(_discountRow);
    _maxDiscount = field(QStringLiteral("max_discount"), QStringLiteral("couponMaxDiscount"), true);
    _discount->setNextFocus(_maxDiscount->editor()->editWidget());
    column->addWidget(_maxDiscount);
    // A click handler cannot await, so the save runs as a detached task.
    _submit = new CustomButtonWidget(
        couponFormText(isEdit() ? "update" : "add"),
        [this] { runDetached(save(), QStringLiteral("cupom")); }, this);
    _submit->setObjectName(QStringLiteral("couponSubmit"));
    column->addWidget(_submit);
    // Shares its place in the column with the submit button: refresh() shows one or the other,
    // which also keeps a second save from being clicked while the controller is loading.
    auto* spinner = new CircularProgressWidget(this);
    spinner->setObjectName(QStringLiteral("couponSaving"));
    spinner->setFixedSize(32, 32);
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    _saving = spinner;
}

void AddCouponScreen::fillFromCoupon() {
    if (!_coupon) return;
    const QStringList titles = couponTitlesForEdit(*_coupon, _deps.languages);
    // Both lists follow the order of _deps.languages, so the same position means the same
    // language. The double bound keeps the loop within the shorter list.
    for (qsizetype i = 0; i < _titles.size() && i < titles.size(); ++i)
        _titles[i]->setText(titles[i]);
    _code->setText(_coupon->code.value_or(QString()));
    _limit->setText(couponFigure(_coupon->limit));
    _start->setText(_coupon->startDate.value_or(QString()));
    _expire->setText(_coupon->expireDate.value_or(QString()));
    _discount->setText(couponFigure(_coupon->discount));
    _maxDiscount->setText(couponFigure(_coupon->maxDiscount));
    _minPurchase->setText(couponFigure(_coupon->minPurchase));
}

// Brings the visible parts in line with the controller. It runs once at construction and again
// from the follower, so it has to be repeatable without side effects on the typed texts.
void AddCouponScreen::refresh() {
    CouponController* controller = _deps.controller;
    // Passing false keeps the change quiet; announcing it here would lead back into refresh().
    if (!_deps.selfDelivery) controller->setCouponTypeIndex(0, false);
    const bool discountCoupon = controller->couponTypeIndex() == 0;
    _discountRow->setVisible(discountCoupon);
    // A percentage (0, 0) shows both the discount row and the maximum, an amount (0, 1) only the
    // row, and free delivery (1, either) neither. Hidden fields keep their text, and input() still
    // reads them.
    _maxDiscount->setVisible(discountCoupon && controller->discountTypeIndex() == 0);
    const bool busy = controller->isLoading();
    _submit->setVisible(!busy);
    _saving->setVisible(busy);
}

// Collects the texts untrimmed and unchecked; judging them is left to couponFormError().
CouponFormInput AddCouponScreen::input() const {
    CouponFormInput in;
    for (CustomTextFormFieldWidget* title : _titles) in.titles.append(title->text());
    in.code = _code->text();
    in.limit = _limit->text();
    in.minPurchase = _minPurchase->text();
    in.startDate = _start->text();
    in.expireDate = _expire->text();
    in.discount = _discount->text();
    in.maxDiscount = _maxDiscount->text();
    in.couponTypeIndex = _deps.controller->couponTypeIndex();
    in.discountTypeIndex = _deps.controller->discountTypeIndex();
    return in;
}

QCoro::Task<> AddCouponScreen::save() {
    // Taken once, so the values that pass the checks are the very ones that are sent, even if the
    // form changes during the request.
    const CouponFormInput in = input();
    // The error is a language-table key, translated here. Returning at this point means the
    // controller is not called and the form stays as typed.
    if (const std::optional<QString> error = couponFormError(in, _deps.languages)) {
        showCustomSnackBar(Messages::text(*error));
        co_return;
    }
    CouponSaveFields fields = couponSaveFields(in, _deps.languages);
    CouponController* controller = _deps.controller;
    if (_coupon && _coupon->id) {
        QCoro::Task<> updating =
            controller->updateCoupon(QString::number(*_coupon->id), std::move(fields));
        // The controller may close the page before this resumes, so nothing after the await
        // touches a member of the screen.
        co_await std::move(updating);
    } else {
        QCoro::Task<> adding = controller->addCoupon(std::move(fields));
        co_await std::move(adding);
    }
}

QCoro::Task<> AddCouponScreen::pickDate(CustomTextFormFieldWidget* field) {
    // The provider may be unset or may return null; in both cases a tap on a date field does
    // nothing.
    DatePicker* picker = _deps.datePicker ? _deps.datePicker() : nullptr;
    if (!picker) co_return;
    // The form can be closed while the calendar is open. The guarded pointer then turns null,
    // where the raw one would dangle.
    QPointer<CustomTextFormFieldWidget> target(field);
    const QDate today = Clock::now().date();
    const std::optional<QDate> chosen = co_await picker->pickDate(today, today, QDate(2100, 1, 1));
    // Leaving the calendar without a day keeps the date already in the field.
    if (!chosen || !target) co_return;
    // The picker gives only a day, so midnight is added to make the date and time the converter
    // takes.
    target->setText(DateConverter::dateTimeForCoupon(QDateTime(*chosen, QTime(0, 0))));
}
