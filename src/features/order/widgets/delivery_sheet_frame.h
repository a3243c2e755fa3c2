#pragma once

class QFrame;
class QVBoxLayout;

// What the hand-over sheets share: the sheet's ground with rounded top corners and the grab
// handle at its top.
namespace DeliverySheetFrame {

// Sets up `sheet` and answers the column its content goes into, below the handle.
QVBoxLayout* setUp(QFrame* sheet, const char* objectName);

}  // namespace DeliverySheetFrame
