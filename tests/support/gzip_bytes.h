#pragma once

#include <QByteArray>

// piece written repeats times, as one gzip stream (what a server sends under Content-Encoding:
// gzip). Repeated zeros give a small body that grows a thousandfold when read.
QByteArray gzipped(const QByteArray& piece, qint64 repeats = 1);
