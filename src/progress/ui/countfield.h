#pragma once

#include <QLineEdit>

#include <optional>

namespace tessaly {

// A field for a whole number of 0 or more: digits only, shown with the interface language's
// separators once edited; a pasted "1,234" is taken. Anything else typed is not taken in. An
// emptied field has no value.
class CountField final : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CountField)

public:
    explicit CountField(QWidget *parent = nullptr);

    std::optional<qint64> value() const { return m_value; }
    // Shows a value without reporting it; none empties the field.
    void setValue(std::optional<qint64> value);

Q_SIGNALS:
    void valueEdited(std::optional<qint64> value);

private:
    void take(const QString &text);

    std::optional<qint64> m_value;
    QString m_taken;
};

} // namespace tessaly
