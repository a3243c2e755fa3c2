#include "platform/secure_random.h"

#include <QRandomGenerator>

QByteArray secureRandomBytes(int count) {
    QByteArray bytes(count, Qt::Uninitialized);
    // system() always asks the operating system; Qt documents it as safe for cryptography on
    // Linux and Windows.
    QRandomGenerator* source = QRandomGenerator::system();
    for (int i = 0; i < count; ++i) bytes[i] = static_cast<char>(source->bounded(256));
    return bytes;
}
