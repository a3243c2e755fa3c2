/*
 * Builds a form with a name field and a description field for each configured language, and a
 * button that carries the typed texts on to the next page. The constructor fills _languages,
 * _names and _descriptions in step, so one index means the same language in all three, and
 * translations() and next() rely on that. When a product is given, its stored translations are
 * written into the fields after they exist. next() checks the English pair, then navigates with
 * the product in the route and the result of translations() as the argument.
 */
#include "features/restaurant/screens/add_name_screen.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/custom_text_field_widget.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "interface/server_config.h"
#include "theme/app_theme.h"
#include "util/messages.h"

// The parameter is moved into _product, so the body has to read _product; the parameter no longer
// holds a usable value.
AddNameScreen::AddNameScreen(std::optional<Product> product, QWidget* parent)
    : QWidget(parent), _product(std::move(product)) {
    setObjectName(QStringLiteral("addNameScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A plain QWidget subclass does not paint a style sheet background unless this attribute is
    // set.
    setAttribute(Qt::WA_StyledBackground);
    // Without a configuration there is no language to ask for: the page shows only its button.
    if (const ConfigModel* config = ServerConfig::current())
        _languages = config->language.value_or(QList<Language>());

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new CustomAppBarWidget(
        Messages::text(_product ? QStringLiteral("update_food") : QStringLiteral("add_food")), true,
        {}, nullptr, this));

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the body follow the width of the viewport; otherwise it would keep its own size and the
    // fields would not stretch with the page.
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(15, 15, 15, 15);
    column->setSpacing(10);
    for (qsizetype i = 0; i < _languages.size(); ++i) {
        const Language& language = _languages[i];
        auto* heading = new QLabel(language.value.value_or(QString()), body);
        heading->setObjectName(QStringLiteral("languageHeading"));
        heading->setProperty("themeRole", QStringLiteral("bodyText"));
        heading->setFont(robotoBold(14));
        column->addWidget(heading);

        CustomTextFieldWidget::Options name;
        name.titleText = Messages::text(QStringLiteral("food_name"));
        name.showTitle = true;
        name.hintText = Messages::text(QStringLiteral("food_name"));
        name.capitalization = TextCapitalization::words;
        name.inputAction = TextInputAction::next;
        auto* nameField = new CustomTextFieldWidget(name, body);
        // The language key makes the object names distinct: key "en" gives nameField_en and
        // descriptionField_en. A language without a key leaves the bare prefix.
        nameField->setObjectName(QStringLiteral("nameField_") + language.key.value_or(QString()));
        column->addWidget(nameField);

        CustomTextFieldWidget::Options description;
        description.titleText = Messages::text(QStringLiteral("description"));
        description.showTitle = true;
        description.hintText = Messages::text(QStringLiteral("description"));
        description.capitalization = TextCapitalization::sentences;
        description.maxLines = 5;
        // Only the last description ends the input chain. With two languages, i = 1 gives 1 + 1 ==
        // 2 and so "done"; i = 0 gives "next".
        description.inputAction =
            i + 1 == _languages.size() ? TextInputAction::done : TextInputAction::next;
        auto* descriptionField = new CustomTextFieldWidget(description, body);
        descriptionField->setObjectName(QStringLiteral("descriptionField_") +
                                        language.key.value_or(QString()));
        column->addWidget(descriptionField);

        // Focus runs from a name to its own description and from there to the next language's
        // name. The link back must be made before the appends below, because last() has to be the
        // previous language's description; for the first language the list is still empty and
        // there is nothing to link.
        nameField->setNextFocus(descriptionField);
        if (!_descriptions.isEmpty()) _descriptions.last()->setNextFocus(nameField);
        _names.append(nameField);
        _descriptions.append(descriptionField);
    }
    column->addStretch(1);
    scroll->setWidget(body);
    page->addWidget(scroll, 1);

    // A later matching entry replaces an earlier one.
    if (_product) {
        for (qsizetype i = 0; i < _languages.size(); ++i) {
            for (const Translation& t : _product->translations.value_or(QList<Translation>())) {
                // An entry without a locale is dropped first, since two empty optionals compare
                // equal and it would otherwise match a language that has no key.
                if (!t.locale || t.locale != _languages[i].key) continue;
                if (t.key == QLatin1String("name"))
                    _names[i]->setText(t.value.value_or(QString()));
                else if (t.key == QLatin1String("description"))
                    _descriptions[i]->setText(t.value.value_or(QString()));
            }
        }
    }

    // The footer sits outside the scroll area, so the button stays in view however many languages
    // there are.
    auto* footer = new QWidget(this);
    auto* footerLayout = new QVBoxLayout(footer);
    footerLayout->setContentsMargins(15, 10, 15, 15);
    auto* nextButton = new CustomButtonWidget(
        Messages::text(QStringLiteral("next")), [this] { next(); }, footer);
    nextButton->setObjectName(QStringLiteral("nextButton"));
    footerLayout->addWidget(nextButton);
    page->addWidget(footer);
}

AddNameScreen::~AddNameScreen() = default;

QList<Translation> AddNameScreen::translations() const {
    QList<Translation> out;
    // first() must not be called on an empty list, so no languages means an empty result.
    if (_languages.isEmpty()) return out;
    const QString firstName = _names.first()->text().trimmed();
    const QString firstDescription = _descriptions.first()->text().trimmed();
    // Adds two entries per language, name before description. With languages en and pt and the
    // names "Rice" and "", both name entries carry "Rice". If the first language's field is empty
    // too, the entry is still added, with an empty value.
    for (qsizetype i = 0; i < _languages.size(); ++i) {
        const QString name = _names[i]->text().trimmed();
        const QString description = _descriptions[i]->text().trimmed();
        Translation n;
        n.locale = _languages[i].key;
        n.key = QStringLiteral("name");
        n.value = name.isEmpty() ? firstName : name;
        Translation d;
        d.locale = _languages[i].key;
        d.key = QStringLiteral("description");
        d.value = description.isEmpty() ? firstDescription : description;
        out.append(n);
        out.append(d);
    }
    return out;
}

// Only the language whose key is exactly "en" must have both texts, and blanks alone count as
// empty. If no such language is configured, nothing is checked and the navigation goes ahead. The
// product in the route is passed on as it was received, without the typed texts.
void AddNameScreen::next() {
    for (qsizetype i = 0; i < _languages.size(); ++i) {
        if (_languages[i].key != QLatin1String("en")) continue;
        if (_names[i]->text().trimmed().isEmpty() || _descriptions[i]->text().trimmed().isEmpty()) {
            showCustomSnackBar(Messages::text(QStringLiteral("enter_data_for_english")));
            return;
        }
        break;
    }
    // The names typed here travel with the navigation, for a form that reads them.
    Navigation::toNamed(RouteHelper::getAddProductRoute(_product),
                        QVariant::fromValue(translations()));
}
