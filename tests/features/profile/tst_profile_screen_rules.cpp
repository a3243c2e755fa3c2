/*
 * Checks the rules behind the settings list, the company data list and the profile edit form by
 * calling their helpers directly, without a screen or a backend. Facts go in as a plain struct and
 * sections of rows come out, which spelt() flattens into one line so that a data row can hold a
 * whole screen. The edit form is checked through the first problem it reports, measured against
 * the profile from heldProfile(). The texts are installed once before the first test, as the
 * expected rows are written in their Portuguese wording.
 */
#include <QtTest>

#include "features/profile/domain/models/profile_model.h"
#include "features/profile/helpers/company_data_rows.h"
#include "features/profile/helpers/profile_edit_form.h"
#include "features/profile/helpers/settings_rows.h"
#include "support/program_assets.h"
#include "util/messages.h"

namespace ProfileScreenRulesTest {

namespace {

// Gives "Title: row, row [on] | Title: row". Only a row with a switch gets a state, so a switch
// that is lost or gained changes the text as well.
QString spelt(const QList<SettingsSection>& sections) {
    QStringList out;
    for (const SettingsSection& section : sections) {
        QStringList rows;
        for (const SettingsRow& row : section.rows)
            rows.append(row.hasSwitch ? row.text + (row.switchOn ? " [on]" : " [off]") : row.text);
        out.append(section.title + ": " + rows.join(", "));
    }
    return out.join(" | ");
}

QString spelt(const QList<CompanyDataSection>& sections) {
    QStringList out;
    for (const CompanyDataSection& section : sections) {
        QStringList rows;
        for (const CompanyDataRow& row : section.rows) {
            // An indented row gets two blanks in front. After the ", " of the join that makes
            // three, which is why the expected text reads "[on],   Configurar".
            QString text = row.indented ? "  " + row.title : row.title;
            if (row.hasSwitch) text += row.switchOn ? " [on]" : " [off]";
            rows.append(text);
        }
        out.append(section.title + ": " + rows.join(", "));
    }
    return out.join(" | ");
}

// The saved state that an edit is compared with. The list named same in
// editProfileValidationOrder_data() repeats these four texts, so change both together.
ProfileModel heldProfile() {
    ProfileModel p;
    p.fName = QStringLiteral("Maria");
    p.lName = QStringLiteral("Souza");
    p.email = QStringLiteral("maria@example.com");
    p.phone = QStringLiteral("+5511988887777");
    return p;
}

}  // namespace

class TestProfileScreenRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ProgramAssets::installTexts(); }

    void settingsRowsByUserType_data() {
        QTest::addColumn<bool>("employee");
        QTest::addColumn<QString>("rows");
        // The four sections that both user types share. The test sets nothing but the user type,
        // so the states in this text also pin the defaults: notifications on, the other switches
        // off.
        const QString common =
            "Aparência: Modo escuro [off], Cor do tema | Avisos: Notificações [on] | Navegação: "
            "Personalizar Navegação, Visualização: Padrão | Impressão: Ativar configurações "
            "avançadas de impressões [off]";
        QTest::newRow("owner") << false
                               << common +
                                      " | Aparelhos: Dispositivos Conectados | Diagnóstico: "
                                      "Logs do Sistema";
        // An employee gets no Aparelhos section, so there are five sections here against six for
        // an owner.
        QTest::newRow("employee") << true << common + " | Diagnóstico: Logs do Sistema";
    }
    void settingsRowsByUserType() {
        QFETCH(bool, employee);
        QFETCH(QString, rows);
        SettingsFacts facts;
        facts.isEmployee = employee;
        QCOMPARE(spelt(SettingsRows::sections(facts)), rows);
    }

    void settingsRowsFollowTheirOwners() {
        SettingsFacts facts;
        // All four facts are set against their defaults, so one that is ignored or wired to the
        // wrong row shows up. The kanban fact has no switch and changes the wording of its row
        // from Padrão to Kanban.
        facts.darkMode = true;
        facts.notificationOn = false;
        facts.kanban = true;
        facts.advancedPrint = true;
        const QList<SettingsSection> sections = SettingsRows::sections(facts);
        QCOMPARE(spelt(sections),
                 QStringLiteral("Aparência: Modo escuro [on], Cor do tema | Avisos: Notificações "
                                "[off] | Navegação: Personalizar Navegação, Visualização: Kanban | "
                                "Impressão: Ativar configurações avançadas de impressões [on] | "
                                "Aparelhos: Dispositivos Conectados | Diagnóstico: Logs do "
                                "Sistema"));
        // Positions 4 and 5 hold for an owner, which is the default user type here. For an
        // employee, Diagnóstico would move up to 4.
        QCOMPARE(sections[4].rows[0].route, QStringLiteral("/device-sessions"));
        QCOMPARE(sections[4].rows[0].action, SettingsAction::deviceSessions);
        QCOMPARE(sections[5].rows[0].action, SettingsAction::logViewer);
    }

    void companyDataRowsByUserType_data() {
        QTest::addColumn<bool>("employee");
        QTest::addColumn<bool>("hasRestaurant");
        QTest::addColumn<int>("active");  // -1 absent, 0 false, 1 true
        QTest::addColumn<bool>("payments");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("rows");
        const QString account = " | Conta: Alterar senha, Editar perfil";
        // The restaurant, its state and the payments module are all set, yet none of them shows:
        // an employee gets no Loja section and no row to delete the account.
        QTest::newRow("employee")
            << true << true << 1 << true << ""
            << "Empresa: Endereço e documento | Este aparelho: Nome do dispositivo" + account;
        // The switch says closed while the fact says active, so active 1 gives [off]. A device
        // name that is set replaces the general row text.
        QTest::newRow("owner, open store, payments off")
            << false << true << 1 << false << "Caixa 1"
            << "Empresa: Endereço e documento | Loja: Loja temporariamente fechada [off], Formas "
               "de pagamento [off] | Este aparelho: Caixa 1" +
                   account + ", Excluir conta";
        // The reverse case: active 0 turns the closed switch on. With payments on, the indented
        // row for configuring them appears below its switch.
        QTest::newRow("owner, closed store, payments on")
            << false << true << 0 << true << ""
            << "Empresa: Endereço e documento | Loja: Loja temporariamente fechada [on], Formas de "
               "pagamento [on],   Configurar formas de pagamento | Este aparelho: Nome do "
               "dispositivo" +
                   account + ", Excluir conta";
        // An unknown state counts as open, so the closed switch stays off.
        QTest::newRow("owner, store that does not say")
            << false << true << -1 << false << ""
            << "Empresa: Endereço e documento | Loja: Loja temporariamente fechada [off], Formas "
               "de pagamento [off] | Este aparelho: Nome do dispositivo" +
                   account + ", Excluir conta";
        // Without a restaurant the closed switch disappears, but the Loja section stays because of
        // its payments row.
        QTest::newRow("owner without a profile")
            << false << false << -1 << false << ""
            << "Empresa: Endereço e documento | Loja: Formas de pagamento [off] | Este aparelho: "
               "Nome do dispositivo" +
                   account + ", Excluir conta";
    }
    void companyDataRowsByUserType() {
        QFETCH(bool, employee);
        QFETCH(bool, hasRestaurant);
        QFETCH(int, active);
        QFETCH(bool, payments);
        QFETCH(QString, device);
        QFETCH(QString, rows);
        CompanyDataFacts facts;
        facts.isEmployee = employee;
        facts.hasRestaurant = hasRestaurant;
        // For -1 the field is left untouched, which is how the test expresses a store that does
        // not say whether it is active.
        if (active >= 0) facts.restaurantActive = active == 1;
        facts.paymentMethodsModule = payments;
        facts.deviceName = device;
        QCOMPARE(spelt(CompanyData::sections(facts)), rows);
    }

    void companyDataTitlesAndTargets() {
        QCOMPARE(CompanyData::titleFor(true), QStringLiteral("Meus dados"));
        QCOMPARE(CompanyData::titleFor(false), QStringLiteral("Dados da empresa"));
        // True asks about opening and false about closing; swapped, the user would confirm the
        // opposite of what happens.
        QCOMPARE(CompanyData::closedStoreQuestionKey(true),
                 QStringLiteral("are_you_sure_to_open_restaurant"));
        QCOMPARE(CompanyData::closedStoreQuestionKey(false),
                 QStringLiteral("are_you_sure_to_close_restaurant"));
        // Default facts are enough, as the account section comes last and begins with the same two
        // rows for both user types.
        const QList<CompanyDataSection> sections = CompanyData::sections({});
        const CompanyDataSection& account = sections.last();
        // The route is compared whole, so the phone and token parameters have to stay in it even
        // without a value.
        QCOMPARE(account.rows[0].route,
                 QStringLiteral("/reset-password?phone=&token=&page=password-change"));
        QCOMPARE(account.rows[1].route, QStringLiteral("/update-profile"));
    }

    // The update button's checks, in their order: the first failure is the one shown.
    void editProfileValidationOrder_data() {
        QTest::addColumn<QStringList>("fields");  // first, last, e-mail, phone
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<QString>("problem");
        const QStringList same{"Maria", "Souza", "maria@example.com", "+5511988887777"};
        QTest::newRow("nothing changed") << same << true << false << "change_something_to_update";
        // Blanks at the ends are cut before comparing, so " Maria " equals the saved "Maria" and
        // does not count as a change.
        QTest::newRow("blanks around the same texts")
            << QStringList({" Maria ", "Souza  ", "maria@example.com", " +5511988887777"}) << true
            << false << "change_something_to_update";
        QTest::newRow("a photo alone is a change") << same << true << true << "";
        // The same four texts as in the first row, but there is nothing to compare them with, so
        // they pass.
        QTest::newRow("no profile held: no change test") << same << false << false << "";
        // Empty fields differ from the saved ones, so the change test lets them through and the
        // first empty field is reported.
        QTest::newRow("everything empty: the first name first")
            << QStringList({"", "", "", ""}) << true << false << "enter_your_first_name";
        QTest::newRow("blank first name")
            << QStringList({"   ", "", "", ""}) << false << false << "enter_your_first_name";
        QTest::newRow("then the last name")
            << QStringList({"Ana", "", "", ""}) << true << false << "enter_your_last_name";
        QTest::newRow("then the e-mail")
            << QStringList({"Ana", "Lima", "", ""}) << true << false << "enter_email_address";
        // The form of the address is checked before the phone is looked at: with both wrong, the
        // e-mail is the one reported.
        QTest::newRow("an e-mail that is no address before an empty phone")
            << QStringList({"Ana", "Lima", "ana@exemplo", ""}) << true << false
            << "enter_a_valid_email_address";
        QTest::newRow("then the phone") << QStringList({"Ana", "Lima", "ana@exemplo.com", ""})
                                        << true << false << "enter_phone_number";
        // This row and the next mark the limit: five characters are refused and six are accepted.
        QTest::newRow("five characters") << QStringList({"Ana", "Lima", "ana@exemplo.com", "12345"})
                                         << true << false << "enter_a_valid_phone_number";
        QTest::newRow("six characters pass")
            << QStringList({"Ana", "Lima", "ana@exemplo.com", "123456"}) << true << false << "";
    }
    void editProfileValidationOrder() {
        QFETCH(QStringList, fields);
        QFETCH(bool, held);
        QFETCH(bool, photo);
        QFETCH(QString, problem);
        // The order of the braces is first name, last name, e-mail, phone. Each data row needs all
        // four entries, since they are read by index.
        const ProfileEditFields typed{fields[0], fields[1], fields[2], fields[3]};
        const std::optional<ProfileModel> profile =
            held ? std::optional<ProfileModel>(heldProfile()) : std::nullopt;
        // An empty expected text means that no problem was found.
        QCOMPARE(ProfileEditForm::firstProblem(typed, profile, photo).value_or(QString()), problem);
    }

    // An owner whose profile has no e-mail cannot pass: the field is not editable.
    void anOwnerWithoutAnEmailIsAlwaysStopped() {
        ProfileModel profile = heldProfile();
        profile.email.reset();
        const ProfileEditFields typed = ProfileEditForm::fromProfile(profile);
        QCOMPARE(typed.email, QString());
        // "Ana" differs from the saved "Maria", so the change test cannot answer first and the
        // check gets as far as the empty e-mail.
        QCOMPARE(ProfileEditForm::firstProblem({"Ana", "Souza", typed.email, typed.phone}, profile,
                                               false),
                 std::optional<QString>("enter_email_address"));
    }

    void emailAddresses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "maria@example.com" << true;
        QTest::newRow("dotted local part") << "maria.souza@mail.example.com.br" << true;
        QTest::newRow("plus and hyphen") << "maria+caixa@my-shop.io" << true;
        // A blank is allowed inside a quoted local part; the row "blank inside" refuses the same
        // name without quotes.
        QTest::newRow("quoted local part") << "\"maria souza\"@example.com" << true;
        // Digits in brackets may replace the domain name, and then no final label of letters is
        // needed.
        QTest::newRow("digits in brackets") << "maria@[192.168.0.1]" << true;
        // The final label needs at least two letters: "c" is too short here, and "123" in the next
        // row has no letters.
        QTest::newRow("no final label of two letters") << "maria@example.c" << false;
        QTest::newRow("digits as the final label") << "maria@example.123" << false;
        QTest::newRow("no domain dot") << "maria@localhost" << false;
        QTest::newRow("two dots in a row") << "maria..souza@example.com" << false;
        QTest::newRow("leading dot") << ".maria@example.com" << false;
        QTest::newRow("blank inside") << "maria souza@example.com" << false;
        QTest::newRow("two at signs") << "maria@@example.com" << false;
        // The first group has four digits, one more than a group may have. The next row fails for
        // having three groups instead of four.
        QTest::newRow("too many digits in brackets") << "maria@[1922.168.0.1]" << false;
        QTest::newRow("three groups in brackets") << "maria@[192.168.0]" << false;
        // The form reports an empty field under a key of its own, but the address check by itself
        // still refuses it.
        QTest::newRow("empty") << "" << false;
    }
    void emailAddresses() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(ProfileEditForm::isEmailAddress(text), valid);
    }
};

}  // namespace ProfileScreenRulesTest

// The rules need no GUI, so a core application is enough to run them.
QTEST_GUILESS_MAIN(ProfileScreenRulesTest::TestProfileScreenRules)
#include "tst_profile_screen_rules.moc"
