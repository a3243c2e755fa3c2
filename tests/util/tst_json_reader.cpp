#include <QtTest>

#include "util/json_reader.h"

class TestJsonReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeholder() { QCOMPARE(JsonReader(Json::parse(R"({"a":1})")).integer("a"), 1); }
};

QTEST_GUILESS_MAIN(TestJsonReader)
#include "tst_json_reader.moc"
