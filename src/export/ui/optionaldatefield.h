#pragma once

#include <QWidget>

class QDateEdit;
class QToolButton;

namespace tessaly {

// A date that may be left empty: a date field with its calendar and a button that empties it.
// Its value is a day key (YYYY-MM-DD) or empty.
class OptionalDateField final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionalDateField)

public:
    explicit OptionalDateField(QWidget *parent = nullptr);

    // An outside value; not reported back through valueChanged. A text that is no day is empty.
    void setValue(const QString &dayKey);
    QString value() const;
    void setTexts(const QString &empty, const QString &clear);

    QDateEdit *dateEdit() const { return m_edit; }
    QToolButton *clearButton() const { return m_clear; }

Q_SIGNALS:
    // Every change by the user.
    void valueChanged(const QString &dayKey);

private:
    QDateEdit *m_edit = nullptr;
    QToolButton *m_clear = nullptr;
    bool m_filling = false;
};

} // namespace tessaly
