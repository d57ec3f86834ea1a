#include <QTest>

#include "Harness.h"

class GridTest : public QObject {
  Q_OBJECT
 private slots:
  void placeholder() {}
};

int RunGridTests(int argc, char** argv) {
  GridTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "GridTest.moc"
