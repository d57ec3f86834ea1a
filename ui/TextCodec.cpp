#include "TextCodec.h"

#include <QDir>
#include <QFile>

#include "platform/Platform.h"
#include "text/Cp1251.h"

namespace TextCodec {

QString Word(korvane::texts::T id) {
  return QString::fromUtf8(korvane::texts::WindowWord(id));
}

QStringList Words(std::initializer_list<korvane::texts::T> ids) {
  QStringList out;
  for (korvane::texts::T id : ids) out << Word(id);
  return out;
}

QString FromCp1251(const std::string& bytes) {
  return QString::fromStdString(korvane::Cp1251ToUtf8(bytes));
}

std::optional<std::string> ToCp1251(const QString& text) {
  return korvane::Utf8ToCp1251(text.toStdString());
}

std::string ToCp1251OrEmpty(const QString& text) {
  auto bytes = ToCp1251(text);
  return bytes ? *bytes : std::string();
}

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

// The core's paths are UTF-8 with the system's separators on Windows (where
// Qt's 8-bit names would be the ANSI code page), and the file system's own
// bytes elsewhere.
namespace {
bool WindowsPaths() { return korvane::sys::Separator() == '\\'; }
}  // namespace

std::string ToPath(const QString& path) {
  if (WindowsPaths()) return QDir::toNativeSeparators(path).toStdString();
  return QFile::encodeName(path).toStdString();
}

QString FromPath(const std::string& path) {
  if (WindowsPaths()) return QString::fromStdString(path);
  return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace TextCodec

QValidator::State Cp1251Validator::validate(QString& input, int&) const {
  return TextCodec::ToCp1251(input) ? Acceptable : Invalid;
}
