/*
 * Keeps a list of chapter ids and shows it as chip buttons, with the remaining chapters in a
 * searchable drop-down. rebuild() draws both from m_chosen and the session's chapter scan. A
 * choice by the user changes m_chosen, rebuilds and then emits chosenChanged; setChosen() rebuilds
 * without the signal.
 */
#include "storybible/ui/chapterpicker.h"

#include "app/i18n.h"
#include "app/ui/flowlayout.h"
#include "app/ui/searchablecombo.h"
#include "app/ui/stylerole.h"
#include "storybible/chapterappearances.h"
#include "storybible/characterssession.h"

#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

ChapterPicker::ChapterPicker(const CharactersSession &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_chips(new QWidget(this))
    , m_add(new QComboBox(this))
{
    // rebuild() works on the layout of m_chips, so it has to exist before the first call.
    new FlowLayout(m_chips);
    makeSearchable(m_add);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chips);
    layout->addWidget(m_add);
    connect(m_add, &QComboBox::activated, this, [this](int index) {
        const QString id = m_add->itemData(index).toString();
        if (id.isEmpty() || m_chosen.contains(id))
            return;
        m_chosen.append(id);
        rebuild();
        Q_EMIT chosenChanged(m_chosen);
    });
    rebuild();
}

ChapterPicker::~ChapterPicker() = default;

void ChapterPicker::setChosen(const QStringList &chapterIds)
{
    m_chosen = chapterIds;
    rebuild();
}

void ChapterPicker::rebuild()
{
    QLayout *chips = m_chips->layout();
    while (QLayoutItem *item = chips->takeAt(0)) {
        // Deleted later, as the rebuild can run inside the clicked signal of this very chip.
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    m_add->clear();
    m_add->addItem(translate(QStringLiteral("characters.addChapter")));
    int position = 0;
    // A chosen id that the scan does not hold gets no chip but stays in m_chosen.
    for (const ChapterScan::Chapter &chapter : m_session.chapters().result().chapters) {
        // Counts chosen chapters too: with the first one chosen, the second still gets 2.
        const QString name = chapterDisplayName(chapter.title, ++position);
        if (!m_chosen.contains(chapter.id)) {
            m_add->addItem(name, chapter.id);
            continue;
        }
        auto *chip = new QPushButton(name + QStringLiteral("  ×"), m_chips);
        StyleRole::set(chip, "chip");
        const QString id = chapter.id;
        connect(chip, &QPushButton::clicked, this, [this, id] {
            m_chosen.removeAll(id);
            rebuild();
            Q_EMIT chosenChanged(m_chosen);
        });
        chips->addWidget(chip);
    }
}

} // namespace tessaly
