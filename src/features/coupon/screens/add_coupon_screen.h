#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/models/language.h"
#include "features/coupon/domain/models/coupon_body_model.h"
#include "features/coupon/helpers/coupon_form_rules.h"

class CouponController;
class CustomButtonWidget;
class CustomDropdownWidget;
class CustomTextFormFieldWidget;
class DatePicker;
class QVBoxLayout;

struct AddCouponScreenDeps final {
    CouponController* controller = nullptr;
    // The configured languages, one title field each.
    QList<Language> languages;
    // Whether the restaurant delivers with its own couriers: only then free delivery is offered.
    bool selfDelivery = false;
    std::function<DatePicker*()> datePicker;
};

// Creates a coupon or changes one: a title per language, the code, the type, the per-customer
// limit and minimum purchase, the validity and, for a discount coupon, the discount, its type and
// the maximum of a percentage. The checks stop a save before anything is sent; the controller
// closes the page once the back end took it.
class AddCouponScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddCouponScreen)

public:
    AddCouponScreen(AddCouponScreenDeps deps, std::optional<CouponBodyModel> coupon,
                    QWidget* parent = nullptr);
    ~AddCouponScreen() override;

    bool isEdit() const { return _coupon.has_value(); }
    CouponFormInput input() const;
    QCoro::Task<> save();
    QCoro::Task<> pickDate(CustomTextFormFieldWidget* field);

private:
    void buildForm(QVBoxLayout* column);
    QWidget* pair(CustomTextFormFieldWidget* left, QWidget* right, const QString& name);
    CustomTextFormFieldWidget* field(const QString& key, const QString& name, bool amount);
    CustomTextFormFieldWidget* dateField(const QString& key, const QString& name,
                                         CustomTextFormFieldWidget** slot);
    CustomDropdownWidget* typeDropdown(const QStringList& keys, int picked,
                                       std::function<void(int)> choose, const QString& name);
    void fillFromCoupon();
    void refresh();

    AddCouponScreenDeps _deps;
    std::optional<CouponBodyModel> _coupon;
    QList<CustomTextFormFieldWidget*> _titles;
    CustomTextFormFieldWidget* _code = nullptr;
    CustomTextFormFieldWidget* _limit = nullptr;
    CustomTextFormFieldWidget* _minPurchase = nullptr;
    CustomTextFormFieldWidget* _start = nullptr;
    CustomTextFormFieldWidget* _expire = nullptr;
    CustomTextFormFieldWidget* _discount = nullptr;
    CustomTextFormFieldWidget* _maxDiscount = nullptr;
    QWidget* _discountRow = nullptr;
    CustomButtonWidget* _submit = nullptr;
    QWidget* _saving = nullptr;
};
