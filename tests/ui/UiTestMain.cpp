#include <QApplication>
#include <QTest>

int RunWindowTests(int argc, char** argv);
int RunGridTests(int argc, char** argv);

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Korvane"));
  int failed = RunWindowTests(argc, argv);
  failed += RunGridTests(argc, argv);
  return failed ? 1 : 0;
}
