/*
 * Lays out a titled panel and keeps its row widgets in step with a list of ids. The owner calls
 * showRows() with all ids and a function that makes a row; the panel cuts the list to its limit,
 * drops rows that left, makes missing ones and puts them in order. The limit only grows, through
 * the "more" button or a revealed id, and outlasts clearRows().
 */
#include "storybible/ui/structurelistpanel.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tessaly {

StructureListPanel::StructureListPanel(QWidget *parent)
    : QFrame(parent)
{
    StyleRole::set(this, "structurePanel");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    m_header = new QHBoxLayout;
    m_title = new QLabel(this);
    StyleRole::set(m_title, "sectionTitle");
    m_header->addWidget(m_title);
    m_header->addStretch(1);
    layout->addLayout(m_header);
    m_top = new QVBoxLayout;
    layout->addLayout(m_top);
    m_list = new QVBoxLayout;
    m_list->setSpacing(8);
    layout->addLayout(m_list);
    m_empty = new QLabel(this);
    m_empty->setWordWrap(true);
    StyleRole::set(m_empty, "emptyText");
    layout->addWidget(m_empty);
    m_more = new QPushButton(this);
    m_more->setObjectName(QStringLiteral("structureShowMore"));
    StyleRole::set(m_more, "ghost");
    m_more->hide();
    layout->addWidget(m_more, 0, Qt::AlignLeft);
    connect(m_more, &QPushButton::clicked, this, [this] {
        // Only the limit changes here: the panel keeps neither the full id list nor the function
        // that makes rows, so the owner must call showRows() again.
        m_limit += pageSize;
        Q_EMIT moreRequested();
    });
}

void StructureListPanel::setTitle(const QString &title)
{
    m_title->setText(title);
}

void StructureListPanel::setEmptyText(const QString &text)
{
    m_empty->setText(text);
}

void StructureListPanel::addHeaderWidget(QWidget *widget)
{
    widget->setParent(this);
    m_header->addWidget(widget);
}

void StructureListPanel::addTopWidget(QWidget *widget)
{
    widget->setParent(this);
    m_top->addWidget(widget);
}

void StructureListPanel::showRows(const QStringList &all, const MakeRow &make)
{
    // The limit grows just far enough to include the revealed row: at index 14 with a limit of 10
    // it becomes 15. An id not in the list gives -1 and changes nothing.
    if (const qsizetype wanted = all.indexOf(m_revealed); wanted >= m_limit)
        m_limit = int(wanted) + 1;
    const QStringList ids = all.mid(0, m_limit);
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (ids.contains(it.key())) {
            ++it;
            continue;
        }
        delete it.value();
        it = m_rows.erase(it);
    }
    for (int index = 0; index < ids.size(); ++index) {
        QWidget *shown = m_rows.value(ids[index]);
        if (!shown) {
            shown = make(ids[index]);
            shown->setParent(this);
            m_rows.insert(ids[index], shown);
        }
        // Rows before this index are already in place, so only a row found elsewhere is moved and
        // the others are left untouched.
        if (m_list->indexOf(shown) != index) {
            m_list->removeWidget(shown);
            m_list->insertWidget(index, shown);
        }
        shown->show();
    }
    m_ids = ids;
    m_empty->setVisible(ids.isEmpty());
    const qsizetype hidden = all.size() - ids.size();
    m_more->setVisible(hidden > 0);
    // The button names the size of the next step: of 23 ids with 10 shown it offers 10, then with
    // 20 shown it offers 3.
    m_more->setText(translate(QStringLiteral("storyStructure.showMore"),
                              {{QStringLiteral("count"), qMin<qsizetype>(hidden, pageSize)}}));
    // The exchange empties the request, so later refreshes do not scroll the view again.
    if (QWidget *revealed = m_rows.value(std::exchange(m_revealed, QString())))
        bringIntoView(revealed);
}

void StructureListPanel::bringIntoView(QWidget *row)
{
    for (QWidget *parent = parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(parent)) {
            // Laid out first, so the row has its place.
            area->widget()->adjustSize();
            area->ensureWidgetVisible(row);
            return;
        }
    }
}

void StructureListPanel::clearRows()
{
    qDeleteAll(m_rows);
    m_rows.clear();
    m_ids.clear();
}

void StructureListPanel::dropRow(const QString &id)
{
    delete m_rows.take(id);
    m_ids.removeAll(id);
}

} // namespace tessaly
