#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class AdditionalDataSectionWidget;
class AuthController;
class CircularProgressWidget;
class CustomButtonWidget;
class CustomTextFieldWidget;
class LocationController;
class MapTileController;
class PassViewWidget;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class SearchChipPicker;
class SelectLocationViewWidget;
class CuisineSelection;
struct Language;

// What the registration screen works with, built in the routes file.
struct RestaurantRegistrationDeps final {
    AuthController* auth = nullptr;
    LocationController* location = nullptr;
    CuisineSelection* store = nullptr;
    MapTileController* tiles = nullptr;
};

// "/restaurant-registration": a restaurant not yet on the platform signs itself up in two steps
// on one page, the store and then its owner.
class RestaurantRegistrationScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RestaurantRegistrationScreen)

public:
    // From this width on the store step's button already reads "submit".
    static constexpr int desktopWidth = 1300;

    explicit RestaurantRegistrationScreen(RestaurantRegistrationDeps deps,
                                          QWidget* parent = nullptr);
    ~RestaurantRegistrationScreen() override;

    // The action button: the checks of the step shown, then the next step or the registration.
    void pressAction();
    void openDeliveryTime();
    void openLeaveDialog();
    // The cuisines offered for the search text, as positions in the cuisine list.
    QList<int> offeredCuisines() const;
    const QString& countryDialCode() const { return _countryDialCode; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildStoreStep();
    void buildOwnerStep();
    void buildImages(QVBoxLayout* column);
    void buildCuisines(QVBoxLayout* column);
    void buildDeliveryTime(QVBoxLayout* column);
    void refresh();
    void refreshImages();
    void refreshLocation();
    void refreshAction();
    void pressStoreStep();
    void pressOwnerStep();
    void passwordChanged(const QString& text);
    int englishIndex() const;

    RestaurantRegistrationDeps _d;
    QList<Language> _languages;
    QString _countryDialCode;

    QLabel* _stepHint = nullptr;
    QProgressBar* _progress = nullptr;
    QWidget* _storeStep = nullptr;
    QWidget* _ownerStep = nullptr;
    CustomButtonWidget* _action = nullptr;
    CircularProgressWidget* _spinner = nullptr;

    QPushButton* _logoBox = nullptr;
    QPushButton* _coverBox = nullptr;
    QList<CustomTextFieldWidget*> _names;
    QList<CustomTextFieldWidget*> _addresses;
    QVBoxLayout* _locationSlot = nullptr;
    CircularProgressWidget* _locationSpinner = nullptr;
    SelectLocationViewWidget* _locationView = nullptr;
    CustomTextFieldWidget* _vat = nullptr;
    SearchChipPicker* _cuisinePicker = nullptr;
    QLabel* _deliveryTime = nullptr;

    CustomTextFieldWidget* _firstName = nullptr;
    CustomTextFieldWidget* _lastName = nullptr;
    CustomTextFieldWidget* _phone = nullptr;
    CustomTextFieldWidget* _email = nullptr;
    CustomTextFieldWidget* _password = nullptr;
    CustomTextFieldWidget* _confirmPassword = nullptr;
    PassViewWidget* _passView = nullptr;
    AdditionalDataSectionWidget* _additional = nullptr;
    QString _lastPickedAddress;
};
