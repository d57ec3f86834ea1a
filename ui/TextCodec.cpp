#include "TextCodec.h"

#include <QFile>

#include "Cp1251.h"

namespace TextCodec {

QString FromCp1251(const std::string& bytes) {
  return QString::fromStdString(korvane::Cp1251ToUtf8(bytes));
}

std::optional<std::string> ToCp1251(const QString& text) {
  return korvane::Utf8ToCp1251(text.toStdString());
}

std::string ToCp1251Checked(const QString& text) {
  auto bytes = ToCp1251(text);
  return bytes ? *bytes : std::string();
}

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

std::string ToPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

QString FromPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace TextCodec

QValidator::State Cp1251Validator::validate(QString& input, int&) const {
  return TextCodec::ToCp1251(input) ? Acceptable : Invalid;
}
