// The roles of single screens' surfaces: the account screens, the shared dialogs and toggles, the
// cards and the catalogue, the password recovery and the devices, the order details.

#include "theme/app_style_sheet.h"

// Turns the theme's colours into style rules for single screens, in one method per group of
// screens. Each method passes rule() a selector from role() and a declaration string whose places
// are filled by css() for solid colours and translucent() for tints. A state variant adds a
// property or pseudo-state to the base selector and restates just what changes, so the rest of its
// look comes from the base rule. The methods share _theme, _edgeLine and a few fixed colours such
// as _red and _grey, and they read these without changing them.
void AppStyleSheet::accountScreens() {
    // The account screens' header and hub.
    rule(role("QWidget", "profilePanel"),
         QStringLiteral("background-color: %1; border-top-left-radius: 20px; "
                        "border-top-right-radius: 20px;")
             .arg(css(_theme.card)));
    // A radius of 52 gives a circle on a ring 104 pixels across. On a smaller one two radii no
    // longer fit along a side, and Qt then drops the rounding.
    rule(role("QWidget", "profileRing"),
         QStringLiteral("background-color: %1; border-radius: 52px;").arg(css(_theme.card)));
    rule(role("QLabel", "onHeaderText"),
         QStringLiteral("color: %1; background: transparent;").arg(css(_theme.onHeader)));
    // The same role name as the label's, kept apart by the widget type. A tool button also needs
    // its border removed, or it would show a frame.
    rule(role("QToolButton", "onHeaderText"),
         QStringLiteral("color: %1; background: transparent; border: none;")
             .arg(css(_theme.onHeader)));
    // Fixed colours in both modes: white on black at 70 of 255, about 27 % opacity. The radius of
    // 20 makes a circle at 40 by 40 pixels.
    rule(role("QToolButton", "headerBackButton"),
         QStringLiteral("color: #FFFFFF; background-color: rgba(0, 0, 0, 70); border: none; "
                        "border-radius: 20px;"));
    // A qproperty- entry sets a Qt property of the widget, so the widget must declare shadowColor.
    // Qt applies it when the widget is polished. Both modes use the same strength, since 51 of 255
    // is 0.2; the base is black on dark and grey on light.
    rule(role("QWidget", "hubItem"),
         QStringLiteral("background-color: %1; border-radius: 10px; qproperty-shadowColor: %2;")
             .arg(css(_theme.card),
                  _theme.dark ? QStringLiteral("rgba(0, 0, 0, 51)") : translucent(_grey, 0.2F)));
    rule(role("QLabel", "hubIconTile"),
         QStringLiteral("color: %1; background-color: %2; border-radius: 8px;")
             .arg(css(_theme.primary), translucent(_theme.primary, 0.1F)));
    rule(role("QLabel", "personTile"),
         QStringLiteral("color: %1; background-color: %2;")
             .arg(css(_theme.primary), translucent(_theme.primary, 0.15F)));
    rule(role("QLabel", "cameraVeil"),
         QStringLiteral("color: #FFFFFF; background-color: rgba(0, 0, 0, 90);"));
    // A settings row that is not a switch row but stands among them (the accent colour).
    rule(role("QWidget", "settingsTile"),
         QStringLiteral("background-color: %1; border-radius: 5px;").arg(css(_theme.card)));
    // The section receives its accent and shadow as properties, while the box itself is styled by
    // formSectionCard below. The shadow is black at 51 of 255 (20 %) on dark and 15 of 255 (about
    // 6 %) on light.
    rule(role("QWidget", "formSection"),
         QStringLiteral("qproperty-primaryColor: %1; qproperty-shadowColor: %2;")
             .arg(css(_theme.primary), _theme.dark ? QStringLiteral("rgba(0, 0, 0, 51)")
                                                   : QStringLiteral("rgba(0, 0, 0, 15)")));
    // The second value stands for the whole border, so either branch must give width, style and
    // colour together.
    rule(role("QWidget", "formSectionCard"),
         QStringLiteral("background-color: %1; border-radius: 10px; border: %2;")
             .arg(css(_theme.card), _theme.dark ? _edgeLine : QStringLiteral("1px solid #D8DBDF")));
    // Matches widgets at any depth inside the card and outranks a rule that names just the inner
    // widget's own role. A widget that should keep its border in here needs a longer selector,
    // like the next rule's.
    rule(role("QWidget", "formSectionCard") + QStringLiteral(" QWidget"),
         QStringLiteral("border: none;"));
    // The section's rule above would take the box from its text fields as well.
    rule(role("QWidget", "formSectionCard") + QStringLiteral(" ") + role("QWidget", "formFieldBox"),
         QStringLiteral("border: 1px solid %1;").arg(translucent(_theme.disabled, 0.5F)));
}

void AppStyleSheet::dialogsAndToggles() {
    // Scroll areas inside this dialog are made transparent by pagesAndCards(), so this surface
    // colour shows through them.
    rule(role("QWidget", "sharedDialog"),
         QStringLiteral("background-color: %1; border-radius: 5px; border: %2;")
             .arg(css(_theme.surface), _edgeLine));
    // The disabled colour serves here as a pale fill at 30 %, not as a sign of state; the caption
    // keeps the full text colour.
    rule(role("QPushButton", "greyButton"),
         QStringLiteral("background-color: %1; color: %2; border: none; border-radius: 5px;")
             .arg(translucent(_theme.disabled, 0.3F), css(_theme.onSurface)));
    rule(role("QPushButton", "destructiveTextButton"),
         QStringLiteral("color: %1; background: transparent; border: none; padding: 4px 8px;")
             .arg(css(_red)));
    rule(role("QLabel", "destructiveText"), QStringLiteral("color: %1;").arg(css(_red)));
    rule(role("QToolButton", "destructiveIconButton"),
         QStringLiteral("color: %1; background: transparent; border: none;").arg(css(_red)));
    rule(role("QPushButton", "viewMoreButton"),
         QStringLiteral("background-color: %1; color: %2; border: none; border-radius: 5px; "
                        "padding: 10px 20px;")
             .arg(css(_theme.primary), css(_theme.onPrimary)));
    // The pill's radius is 16 and its buttons' is 14, so the two curves run parallel when the
    // buttons sit 2 pixels inside the pill's edge.
    rule(role("QWidget", "togglePill"),
         QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: 16px;")
             .arg(css(_theme.scaffoldBackground), css(_theme.divider)));
    rule(role("QToolButton", "toggleButton"),
         QStringLiteral("background: transparent; border: none; border-radius: 14px; color: %1;")
             .arg(css(_theme.disabled)));
    // Matches while the button's selected property reads as true. Qt does not restyle a widget
    // when such a property changes, so the code that sets it must have the widget polished again.
    // The radius and the missing border come from the rule above.
    rule(role("QToolButton", "toggleButton") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("background-color: %1; color: %2;")
             .arg(css(_theme.primary), css(_theme.onPrimary)));
}

void AppStyleSheet::cardsAndCatalogue() {
    // The shadow is a colour property on a role of its own, apart from the card's fill and edge
    // below. It is black at 51 of 255 (20 %) on dark and 10 of 255 (about 4 %) on light.
    rule(role("QWidget", "entityCardShadow"),
         QStringLiteral("qproperty-shadowColor: %1;")
             .arg(_theme.dark ? QStringLiteral("rgba(0, 0, 0, 51)")
                              : QStringLiteral("rgba(0, 0, 0, 10)")));
    rule(role("QWidget", "entityCard"),
         QStringLiteral("background-color: %1; border-radius: 15px; border: %2;")
             .arg(css(_theme.card), _edgeLine));
    // The catalogue's product tiles, chip rows and type filter.
    rule(role("QWidget", "productNoImage"),
         QStringLiteral("background-color: %1;").arg(translucent(_theme.primary, 0.06F)));
    // A campaign's standing on its card, in the text colour that reads on the standing's own
    // (the card's colour does not on every accent), and the details' join or leave button.
    rule(role("QPushButton", "campaignChip"),
         QStringLiteral("background-color: %1; color: %2; border: none; border-radius: 5px; "
                        "padding: 4px 10px; font-weight: bold;")
             .arg(css(_theme.primary), css(_theme.onPrimary)));
    // Two standings share one look, and the full selector is repeated for each. A chip with no
    // standing, or one not named here or in the next rule, keeps the accent colours above.
    rule(role("QPushButton", "campaignChip") + QStringLiteral("[standing=\"leave\"], ") +
             role("QPushButton", "campaignChip") + QStringLiteral("[standing=\"other\"]"),
         QStringLiteral("background-color: %1; color: #FFFFFF;").arg(css(_theme.secondaryHeader)));
    rule(role("QPushButton", "campaignChip") + QStringLiteral("[standing=\"rejected\"]"),
         QStringLiteral("background-color: %1; color: %2;")
             .arg(css(_theme.error), css(_theme.onError)));
    rule(role("QPushButton", "campaignAction"),
         QStringLiteral("background-color: %1; color: %2; border: none; border-radius: 5px; "
                        "font-weight: bold;")
             .arg(css(_theme.primary), css(_theme.onPrimary)));
    // The action button has its own leave property; the chip's standing value of the same word has
    // no effect on it.
    rule(role("QPushButton", "campaignAction") + QStringLiteral("[leave=\"true\"]"),
         QStringLiteral("background-color: %1; color: #FFFFFF;").arg(css(_theme.secondaryHeader)));
    rule(role("QToolButton", "productEditIcon"),
         QStringLiteral("color: #2196F3; background: transparent; border: none;"));
    rule(role("QToolButton", "productDeleteIcon"),
         QStringLiteral("color: %1; background: transparent; border: none;").arg(css(_red)));
    rule(role("QPushButton", "productChip"),
         QStringLiteral("background-color: %1; border: 1px solid %2; color: %3; "
                        "border-radius: 12px; padding: 5px 14px;")
             .arg(css(_theme.card), css(_theme.divider), css(_theme.hint)));
    // Both places marked %1 take the first argument, so the border has the colour of the fill and
    // seems to vanish. It is kept at 1 pixel so that a chip does not change size when picked.
    rule(role("QPushButton", "productChip") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("background-color: %1; border: 1px solid %1; color: %2;")
             .arg(css(_theme.primary), css(_theme.onPrimary)));
    rule(role("QToolButton", "productFilterButton"),
         QStringLiteral("background-color: %1; border: 1px solid %2; color: %3; "
                        "border-radius: 8px; padding: 4px 8px;")
             .arg(css(_theme.card), css(_theme.divider), css(_theme.onSurface)));
    // Hides the arrow that Qt draws on a tool button with a menu; the zero width keeps it from
    // taking up room.
    rule(role("QToolButton", "productFilterButton") + QStringLiteral("::menu-indicator"),
         QStringLiteral("image: none; width: 0px;"));
    rule(role("QToolButton", "productFilterButton") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("background-color: %1; border: 1px solid %1; color: %2;")
             .arg(css(_theme.primary), css(_theme.onPrimary)));
    // The strip draws the outline for the whole filter, so the segments below have no border of
    // their own. A picked segment changes just its fill and text.
    rule(role("QWidget", "vegFilterStrip"),
         QStringLiteral("border: 1px solid %1; border-radius: 5px; background-color: %2;")
             .arg(css(_theme.primary), css(_theme.card)));
    rule(role("QPushButton", "vegSegment"),
         QStringLiteral("background-color: %1; color: %2; border: none; padding: 0 12px;")
             .arg(css(_theme.card), css(_theme.onSurface)));
    rule(role("QPushButton", "vegSegment") + QStringLiteral("[selected=\"true\"]"),
         QStringLiteral("background-color: %1; color: %2;")
             .arg(css(_theme.primary), css(_theme.onPrimary)));
    rule(role("QToolButton", "menuDots"),
         QStringLiteral("color: %1; background: transparent; border: none;")
             .arg(css(_theme.disabled)));
    rule(role("QLabel", "leadingTile"),
         QStringLiteral("color: %1; background-color: %2; border-radius: 10px;")
             .arg(css(_theme.primary), translucent(_theme.primary, 0.12F)));
    // The large tile has a slightly paler tint than leadingTile, 10 % against 12 %, and no
    // rounding is set here.
    rule(role("QLabel", "leadingTileLarge"),
         QStringLiteral("color: %1; background-color: %2;")
             .arg(css(_theme.primary), translucent(_theme.primary, 0.1F)));
    rule(role("QWidget", "viewOnlyBadge"),
         QStringLiteral("background-color: %1; border-radius: 10px;")
             .arg(translucent(_theme.hint, 0.12F)));
    // Reaches the labels inside the badge without a role of their own. Their background is
    // transparent so that the badge's tint shows evenly behind the text.
    rule(role("QWidget", "viewOnlyBadge") + QStringLiteral(" QLabel"),
         QStringLiteral("color: %1; background: transparent;").arg(css(_theme.hint)));
    rule(role("QToolButton", "primaryIconButton"),
         QStringLiteral("color: %1; background: transparent; border: none;")
             .arg(css(_theme.primary)));
    // This is a role, not the :disabled state: the grey shows even while the button is enabled,
    // and disabling a primaryIconButton does not bring it.
    rule(role("QToolButton", "disabledIconButton"),
         QStringLiteral("color: %1; background: transparent; border: none;")
             .arg(css(_theme.disabled)));
    // The loading shapes take their shade from _lightGrey, not from a colour of _theme. Bars and
    // pictures differ just in the rounding.
    rule(role("QWidget", "shimmerBar"),
         QStringLiteral("background-color: %1;").arg(css(_lightGrey)));
    rule(role("QWidget", "shimmerPicture"),
         QStringLiteral("background-color: %1; border-radius: 5px;").arg(css(_lightGrey)));
}

void AppStyleSheet::passwordAndDevices() {
    // The password recovery: the code's digit boxes and the card of the two new-password fields.
    rule(role("QLineEdit", "codeBox"),
         QStringLiteral("background-color: %1; color: %2; border: 1px solid %3; "
                        "border-radius: 5px;")
             .arg(css(_theme.card), css(_theme.onSurface), translucent(_theme.disabled, 0.5F)));
    // Replaces the half-opaque outline with the full accent. The width stays at 1 pixel, so the
    // digit does not shift when focus moves from box to box.
    rule(role("QLineEdit", "codeBox") + QStringLiteral(":focus"),
         QStringLiteral("border: 1px solid %1;").arg(css(_theme.primary)));
    rule(role("QWidget", "passwordCard"),
         QStringLiteral("background-color: %1; border-radius: 5px; border: %2;")
             .arg(css(_theme.card), _theme.dark ? _edgeLine : QStringLiteral("1px solid #E6E8EB")));
    // Takes the border from widgets at any depth in the card, so the card's own edge is the one
    // line left. No exception for field boxes follows here, unlike in formSectionCard.
    rule(role("QWidget", "passwordCard") + QStringLiteral(" QWidget"),
         QStringLiteral("border: none;"));
    // The device list: the user-type badges.
    rule(role("QLabel", "ownerBadge"),
         QStringLiteral("color: %1; background-color: %2; border-radius: 6px; padding: 1px 6px;")
             .arg(css(_theme.primary), translucent(_theme.primary, 0.12F)));
    // Has the same shape and padding as the owner's badge, so the two line up in a list and differ
    // by colour alone.
    rule(role("QLabel", "employeeBadge"),
         QStringLiteral("color: %1; background-color: %2; border-radius: 6px; padding: 1px 6px;")
             .arg(css(_orange), translucent(_orange, 0.12F)));
}

void AppStyleSheet::orderDetails() {
    // The order details screen: its section cards (a border in the light theme only, a soft
    // shadow), the tinted box of the delivery man, and the dashed box of a partial payment.
    rule(role("QWidget", "sectionCard"),
         QStringLiteral("background-color: %1; border-radius: 10px; border: %2; "
                        "qproperty-shadowColor: %3;")
             .arg(css(_theme.card),
                  _theme.dark ? QStringLiteral("none") : QStringLiteral("1px solid #E6E8EB"),
                  _theme.dark ? QStringLiteral("rgba(0, 0, 0, 51)")
                              : QStringLiteral("rgba(0, 0, 0, 20)")));
    rule(role("QWidget", "tintedBox"), QStringLiteral("background-color: %1; border-radius: 10px;")
                                           .arg(translucent(_theme.primary, 0.08F)));
    // The dot beside an order's status: red for a failed or cancelled order, yellow for a refund
    // asked for, green otherwise.
    rule(role("QLabel", "statusDot"), QStringLiteral("border-radius: 5px; background-color: %1;")
                                          .arg(css(_theme.successSnackbar)));
    // Overrides just the colour, so the 5 pixel radius stays, a circle on a dot of 10 pixels. With
    // the dot property unset or holding another value, the green of the base rule remains.
    rule(role("QLabel", "statusDot") + QStringLiteral("[dot=\"red\"]"),
         QStringLiteral("background-color: %1;").arg(css(_red)));
    rule(role("QLabel", "statusDot") + QStringLiteral("[dot=\"yellow\"]"),
         QStringLiteral("background-color: #FFC107;"));
    // Sets an outline and no background, so the frame adds no fill of its own to what lies behind
    // it.
    rule(role("QFrame", "dashedFrame"),
         QStringLiteral("border: 1px dashed %1; border-radius: 5px;").arg(css(_theme.primary)));
}
