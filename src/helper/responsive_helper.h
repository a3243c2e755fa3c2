#pragma once

// Window-size tests on the width in logical pixels of a window or screen.
namespace ResponsiveHelper {

inline constexpr double tabWidth = 650;
inline constexpr double desktopWidth = 1300;

constexpr bool isMobile(double /*width*/) {
    return true;
}
constexpr bool isDesktop(double width) {
    return width >= desktopWidth;
}
constexpr bool isTab(double width) {
    return width >= tabWidth && width < desktopWidth;
}

}  // namespace ResponsiveHelper
