#pragma once

class CustomAppBarWidget;
class QString;
class QVBoxLayout;
class QWidget;

// The frame the three recovery screens share: the app bar with its back arrow over one centred,
// scrollable column at most 1170 wide with 10 of padding.
namespace RecoveryPage {

inline constexpr int maximumContentWidth = 1170;
inline constexpr int padding = 10;

// Sets `screen` up as such a page and answers the column its content goes into.
QVBoxLayout* setUp(QWidget* screen, const QString& title, CustomAppBarWidget** appBar = nullptr);

}  // namespace RecoveryPage
