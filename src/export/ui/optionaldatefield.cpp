/*
 * Gives a QDateEdit, which cannot be empty by itself, a "no date" state by reserving its minimum,
 * 1900-01-01. Reading and writing translate between that date and an empty string, and m_filling
 * keeps dates set by code out of valueChanged.
 */
#include "export/ui/optionaldatefield.h"

#include "app/ui/stylerole.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QToolButton>

namespace tessaly {

namespace {

// The field's minimum stands for "no date" and shows the empty text.
const QDate kEmpty(1900, 1, 1);

} // namespace

OptionalDateField::OptionalDateField(QWidget *parent)
    : QWidget(parent)
    , m_edit(new QDateEdit(this))
    , m_clear(new QToolButton(this))
{
    m_edit->setCalendarPopup(true);
    m_edit->setMinimumDate(kEmpty);
    m_edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_edit->setDate(kEmpty);
    StyleRole::set(m_clear, "icon");
    m_clear->setText(QStringLiteral("✕"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_clear);
    connect(m_edit, &QDateEdit::dateChanged, this, [this] {
        if (!m_filling)
            Q_EMIT valueChanged(value());
    });
    connect(m_clear, &QToolButton::clicked, this, [this] {
        // setValue() is silent, so the click reports the empty value itself; a field that is
        // already empty reports nothing.
        if (value().isEmpty())
            return;
        setValue({});
        Q_EMIT valueChanged({});
    });
}

void OptionalDateField::setValue(const QString &dayKey)
{
    // Only the first ten characters count, so "2024-05-01T09:30" gives 2024-05-01.
    const QDate date = QDate::fromString(dayKey.left(10), Qt::ISODate);
    m_filling = true;
    // A date on or before 1900-01-01 becomes empty, just like a text that is no date.
    m_edit->setDate(date.isValid() && date > kEmpty ? date : kEmpty);
    m_filling = false;
}

QString OptionalDateField::value() const
{
    const QDate date = m_edit->date();
    return date == kEmpty ? QString() : date.toString(Qt::ISODate);
}

void OptionalDateField::setTexts(const QString &empty, const QString &clear)
{
    // QDateEdit shows this text whenever its date equals the minimum, which makes it the display
    // of an empty field.
    m_edit->setSpecialValueText(empty);
    m_clear->setToolTip(clear);
    m_clear->setAccessibleName(clear);
}

} // namespace tessaly
