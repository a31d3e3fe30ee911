/*
 * Shows a floating list of references and hands the picked id to the listener. showMentions fills
 * the list widget and m_mentions in the same order, so a row number indexes both, and
 * chooseCurrent relies on that. Nothing here hides the popup after a choice; that is left to its
 * user.
 */
#include "writing/ui/mentionpopup.h"

#include "app/i18n.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace tessaly {

MentionPopup::MentionPopup(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_list = new QListWidget(this);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_list->setCurrentItem(item);
        chooseCurrent();
    });
    hide();
}

void MentionPopup::showMentions(const std::vector<ReferenceMention> &mentions)
{
    m_mentions = mentions;
    m_list->clear();
    for (const ReferenceMention &mention : mentions) {
        auto *item = new QListWidgetItem(referenceMentionTitle(mention) + QStringLiteral("   \u00B7   ") +
                                         referenceCategoryLabel(mention.category));
        m_list->addItem(item);
    }
    // The placeholder row has no counterpart in m_mentions, so moveSelection and chooseCurrent do
    // nothing while it is shown. It also keeps row 0 present for the height measurement below.
    if (mentions.empty()) {
        auto *item = new QListWidgetItem(
            translate(QStringLiteral("ref.noMatches"), {}, QStringLiteral("No matches found")));
        item->setFlags(Qt::NoItemFlags);
        m_list->addItem(item);
    } else {
        m_list->setCurrentRow(0);
    }
    const int rows = m_list->count();
    const int rowHeight = m_list->sizeHintForRow(0);
    // Scroll bars are off, so the height covers all rows: 5 rows of 20 pixels give a list of 104
    // and a frame of 114.
    m_list->setFixedHeight(rows * rowHeight + 4);
    resize(qMax(260, m_list->sizeHintForColumn(0) + 24), rows * rowHeight + 14);
    show();
    raise();
}

QString MentionPopup::entryText(int row) const
{
    const QListWidgetItem *item = m_list->item(row);
    return item != nullptr ? item->text() : QString();
}

void MentionPopup::moveSelection(int step)
{
    if (m_mentions.empty())
        return;
    const int count = int(m_mentions.size());
    // Adding count keeps the remainder from going negative: with 5 entries, going up from row 0
    // gives (-1 % 5 + 5) % 5 = 4, and down from 4 gives 0.
    m_list->setCurrentRow(((m_list->currentRow() + step) % count + count) % count);
}

bool MentionPopup::chooseCurrent()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= int(m_mentions.size()))
        return false;
    Q_EMIT chosen(m_mentions[size_t(row)].id);
    return true;
}

} // namespace tessaly
