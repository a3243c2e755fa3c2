#pragma once

#include <QColor>
#include <QString>

#include "theme/app_theme.h"

// Writes the application style sheet of a theme (AppTheme::styleSheet), one part per kind of
// surface. The parts keep one order: of two rules of the same weight the later wins, so the
// order is part of the look, and the text is the same whatever file a part is written in.
class AppStyleSheet final {
public:
    static QString build(const AppTheme& theme);

private:
    explicit AppStyleSheet(const AppTheme& theme);

    // style_sheet_surfaces.cpp
    void pagesAndCards();
    void barsAndSheets();
    void checkBoxesAndPanels();
    void text();
    void icons();
    // style_sheet_buttons.cpp
    void buttons();
    void bottomBar();
    void snackbars();
    // style_sheet_fields.cpp
    void paintedControls();
    void fields();
    void chipsAndRows();
    // style_sheet_screens.cpp
    void accountScreens();
    void dialogsAndToggles();
    void cardsAndCatalogue();
    void passwordAndDevices();
    void orderDetails();
    // style_sheet_fiscal.cpp
    void fiscalForms();
    // style_sheet_caixa.cpp
    void caixaScreens();
    // style_sheet_stock.cpp
    void stockScreens();
    // style_sheet_reports.cpp
    void reportScreens();
    // style_sheet_messages.cpp
    void messagesScreens();
    // style_sheet_wallet.cpp
    void walletScreens();
    void payoutScreens();

    void rule(const QString& selector, const QString& declarations);
    // `type[themeRole="name"]`.
    static QString role(const char* type, const char* name);
    // #rrggbb for an opaque colour, else rgba().
    static QString css(const QColor& c);
    // The colour at `opacity` of its own opacity.
    static QString translucent(QColor c, float opacity);

    const AppTheme& _theme;
    QString _sheet;
    // Cards and dialogs on a background as dark as themselves need a line to be seen at all.
    const QString _edgeLine;
    // The colours of the shared controls that are the same in both modes.
    const QColor _red{0xF4, 0x43, 0x36};
    const QColor _grey{0x9E, 0x9E, 0x9E};
    const QColor _lightGrey{0xE0, 0xE0, 0xE0};
    const QColor _orange{0xFF, 0x98, 0x00};
};
