// Where the window meets the core's bytes: designators and settings values
// are Windows-1251, file paths are the local file system's bytes, and the
// core's messages are UTF-8.
#pragma once

#include <QString>
#include <QStringList>
#include <QValidator>
#include <initializer_list>
#include <optional>
#include <string>

#include "texts/Window.h"

namespace TextCodec {

QString FromCp1251(const std::string& bytes);
// Nothing when the text holds a character that Windows-1251 can't hold.
std::optional<std::string> ToCp1251(const QString& text);
// For text the window has already checked with Cp1251Validator, which
// always converts. Should text that can't slip through, it comes back empty
// rather than as wrong bytes: an empty side the check flags and the run
// refuses.
std::string ToCp1251OrEmpty(const QString& text);

QString FromUtf8(const std::string& text);
std::string ToPath(const QString& path);
QString FromPath(const std::string& path);

// The window's own words: one text, and buttons' names in order.
QString Word(korvane::texts::T id);
QStringList Words(std::initializer_list<korvane::texts::T> ids);

}  // namespace TextCodec

// Accepts only text that Windows-1251 can hold, typed or pasted.
class Cp1251Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};
