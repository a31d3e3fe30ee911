/*
 * Keeps the typed text and the number in step: take() accepts or undoes a user's edit, and
 * setValue() puts the formatted number back when editing ends. Only textEdited is connected, which
 * setText() does not emit, so neither calls take() again.
 */
#include "progress/ui/countfield.h"

#include "progress/platformfigures.h"

#include <QLocale>

#include <algorithm>

namespace tessaly {

CountField::CountField(QWidget *parent)
    : QLineEdit(parent)
{
    setInputMethodHints(Qt::ImhDigitsOnly);
    connect(this, &QLineEdit::textEdited, this, &CountField::take);
    connect(this, &QLineEdit::editingFinished, this, [this] { setValue(m_value); });
}

void CountField::setValue(std::optional<qint64> value)
{
    m_value = value;
    m_taken = value ? QLocale().toString(*value) : QString();
    if (text() != m_taken)
        setText(m_taken);
}

void CountField::take(const QString &text)
{
    const bool emptied = text.trimmed().isEmpty();
    const std::optional<qint64> parsed = emptied ? std::nullopt : PlatformFigures::parseCount(text);
    if (!emptied && !parsed) {
        // Steps back by the characters just added: an "x" typed after "12" in "123" leaves the
        // cursor at 3, and 3 - 1 returns it to 2.
        const int cursor = std::max(0, cursorPosition() - int(text.size() - m_taken.size()));
        setText(m_taken);
        setCursorPosition(std::min(cursor, int(m_taken.size())));
        return;
    }
    m_taken = text;
    m_value = parsed;
    Q_EMIT valueEdited(parsed);
}

} // namespace tessaly
