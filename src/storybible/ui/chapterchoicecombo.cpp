/*
 * A combo box that holds one row until its popup is first opened, then the whole shared chapter
 * list. Before that setValue() swaps the single row, afterwards it only moves the current index.
 */
#include "storybible/ui/chapterchoicecombo.h"

#include <algorithm>

namespace tessaly {

ChapterChoiceCombo::ChapterChoiceCombo(const QString &noneText, Chapters chapters, QWidget *parent)
    : QComboBox(parent)
    , m_noneText(noneText)
    , m_chapters(std::move(chapters))
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    setValue({});
}

QString ChapterChoiceCombo::titleOf(const Chapter &chapter) const
{
    return chapter.title.isEmpty() ? m_noneText : chapter.title;
}

void ChapterChoiceCombo::setValue(const QString &chapterId)
{
    if (m_filled) {
        // findData() gives -1 for an unknown id, which max() turns into 0, the row for no chapter.
        setCurrentIndex(std::max(0, findData(chapterId)));
        return;
    }
    clear();
    const auto chapter = std::find_if(m_chapters->begin(), m_chapters->end(),
                                      [&](const Chapter &c) { return c.id == chapterId; });
    if (chapter == m_chapters->end() || chapterId.isEmpty())
        addItem(m_noneText, QString());
    else
        addItem(titleOf(*chapter), chapter->id);
}

void ChapterChoiceCombo::fill()
{
    // Read before clear(), which drops the current row and its id.
    const QString chosen = value();
    clear();
    addItem(m_noneText, QString());
    for (const Chapter &chapter : *m_chapters)
        addItem(titleOf(chapter), chapter.id);
    m_filled = true;
    setCurrentIndex(std::max(0, findData(chosen)));
}

void ChapterChoiceCombo::showPopup()
{
    if (!m_filled)
        fill();
    QComboBox::showPopup();
}

} // namespace tessaly
