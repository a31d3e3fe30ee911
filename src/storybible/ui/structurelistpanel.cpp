#include "storybible/ui/structurelistpanel.h"

#include "app/ui/stylerole.h"

#include <QHBoxLayout>
#include <QLabel>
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

void StructureListPanel::showRows(const QStringList &ids, const MakeRow &make)
{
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
        if (m_list->indexOf(shown) != index) {
            m_list->removeWidget(shown);
            m_list->insertWidget(index, shown);
        }
        shown->show();
    }
    m_ids = ids;
    m_empty->setVisible(ids.isEmpty());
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
