/*
 * Shows a list of tags as chips and lets the author change it. The list in m_tags is the only
 * state; the chips are derived from it and made anew by rebuild(). Clicks and typed text edit a
 * copy of the list and pass it to change(), which stores it, queues the rebuild and emits the
 * signal. A list set from outside is rebuilt at once and emits nothing.
 */
#include "reference/ui/referencetagpicker.h"

#include "app/i18n.h"
#include "app/ui/flowlayout.h"
#include "app/ui/stylerole.h"
#include "reference/referenceform.h"
#include "reference/referencelibrary.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QPushButton *chip(const QString &text, QWidget *parent)
{
    // A button reads "&" as its shortcut's mark; tags are shown as typed.
    auto *button = new QPushButton(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    StyleRole::set(button, "filterChip");
    return button;
}

// Taking an item from a layout hands over the item alone, so its widget is deleted separately. The
// buttons go at once, not through the event loop.
void empty(FlowLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

ReferenceTagPicker::ReferenceTagPicker(QWidget *parent)
    : QWidget(parent)
    , m_presets(new QWidget(this))
    , m_own(new QWidget(this))
    , m_presetLayout(new FlowLayout(m_presets))
    , m_ownLayout(new FlowLayout(m_own))
    , m_field(new QLineEdit(this))
{
    m_presetLayout->setContentsMargins(0, 0, 0, 0);
    m_ownLayout->setContentsMargins(0, 0, 0, 0);
    m_field->setObjectName(QStringLiteral("referenceTagField"));
    auto *add = new QPushButton(this);
    m_add = add;
    add->setObjectName(QStringLiteral("referenceAddTag"));
    connect(add, &QPushButton::clicked, this, &ReferenceTagPicker::addTyped);
    connect(m_field, &QLineEdit::returnPressed, this, &ReferenceTagPicker::addTyped);

    auto *row = new QHBoxLayout;
    row->addWidget(m_field, 1);
    row->addWidget(add);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_presets);
    layout->addWidget(m_own);
    layout->addLayout(row);
    // Has to follow the assignment of m_add, whose text it sets; its rebuild also makes the first
    // chips.
    retranslate();
}

void ReferenceTagPicker::retranslate()
{
    m_field->setPlaceholderText(translate(QStringLiteral("ref.manual.sourcePlaceholder")));
    m_add->setText(translate(QStringLiteral("ref.manual.addTag")));
    rebuild();
}

void ReferenceTagPicker::setTags(const QStringList &tags)
{
    // A listener that hands back the list it got from tagsChanged ends here, since change() stores
    // the list before emitting.
    if (tags == m_tags)
        return;
    m_tags = tags;
    rebuild();
}

void ReferenceTagPicker::rebuild()
{
    empty(m_presetLayout);
    empty(m_ownLayout);
    for (const QString &tag : presetReferenceTags()) {
        QPushButton *toggle = chip(referenceTagLabel(tag), m_presets);
        toggle->setObjectName(QStringLiteral("presetTag.") + tag);
        toggle->setCheckable(true);
        toggle->setChecked(m_tags.contains(tag));
        connect(toggle, &QPushButton::clicked, this, [this, tag] {
            // Starts from the list as it is at the click, not as it was when the chip was built.
            QStringList tags = m_tags;
            ReferenceForm::toggle(tags, tag);
            change(tags);
        });
        m_presetLayout->addWidget(toggle);
    }
    for (const QString &tag : m_tags) {
        // Presets already have their toggle above: with "a" a preset and the tags "a" and "b",
        // only "b" gets a chip here.
        if (presetReferenceTags().contains(tag))
            continue;
        QPushButton *own = chip(tag + QStringLiteral("  ×"), m_own);
        own->setObjectName(QStringLiteral("ownTag"));
        own->setCheckable(true);
        own->setChecked(true);
        connect(own, &QPushButton::clicked, this, [this, tag] {
            QStringList tags = m_tags;
            tags.removeAll(tag);
            change(tags);
        });
        m_ownLayout->addWidget(own);
    }
    m_own->setVisible(m_ownLayout->count() > 0);
}

void ReferenceTagPicker::change(const QStringList &tags)
{
    // Rebuilt after the click that asked for it has finished with its button.
    m_tags = tags;
    QMetaObject::invokeMethod(this, &ReferenceTagPicker::rebuild, Qt::QueuedConnection);
    // Listeners connected directly run before the queued rebuild: tags() already gives them the
    // new list while the chips still show the old one.
    Q_EMIT tagsChanged(m_tags);
}

void ReferenceTagPicker::addTyped()
{
    QStringList tags = m_tags;
    ReferenceForm::addTag(tags, m_field->text());
    m_field->clear();
    // Text that leaves the list as it was is cleared from the field without a signal or a rebuild.
    if (tags != m_tags)
        change(tags);
}

} // namespace tessaly
