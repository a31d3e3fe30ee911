/*
 * Shows one chapter's number, title, status and mood above the editor, and passes the user's
 * choices on as signals without changing any chapter itself. setChapters() fills the picker and
 * showChapter() then selects a row in it and sets the other texts, so they belong in that order. A
 * title edit runs from startRename() to finishRename(), with m_renaming guarding against a second
 * finish and m_renamingId holding the chapter it began with. The language decides both the texts
 * and whether the script conversion controls are visible.
 */
#include "writing/ui/deskheaderbar.h"
#include "app/ui/choicecombo.h"
#include "app/ui/flowlayout.h"

#include "app/i18n.h"
#include "app/languagerules.h"
#include "writing/chapterchoices.h"
#include "writing/chapteroperations.h"
#include "writing/ui/deskwidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tessaly {

namespace {

// Looked up at each call and not stored, so that it follows a change of language.
QString untitled()
{
    return translate(QStringLiteral("writingDesk.untitledChapter"));
}

} // namespace

DeskHeaderBar::DeskHeaderBar(QWidget *parent)
    : QWidget(parent)
{
    m_number = new QLabel(this);
    m_picker = new QComboBox(this);
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Together with the policy above this gives the picker a width independent of its entries; a
    // long chapter title cannot push the row apart.
    m_picker->setMinimumContentsLength(16);
    m_titleStack = new QStackedWidget(this);
    m_titleButton = new QPushButton(this);
    m_titleButton->setFlat(true);
    m_titleButton->setCursor(Qt::IBeamCursor);
    m_titleButton->setObjectName(QStringLiteral("chapterTitle"));
    const QFont titleFont = manuscriptTitleFont(m_titleButton->font());
    m_titleButton->setFont(titleFont);
    // The frame's style sheet sizes every button's text: the title keeps the size it has while
    // being renamed.
    m_titleButton->setStyleSheet(
        QStringLiteral("QPushButton { text-align: left; border: none; padding: 2px 0; font-size: %1; }")
            .arg(styleSheetSize(titleFont)));
    m_titleField = new QLineEdit(this);
    m_titleField->setObjectName(QStringLiteral("chapterTitleField"));
    m_titleField->setFont(titleFont);
    // Lets eventFilter() catch Escape before the field does.
    m_titleField->installEventFilter(this);
    m_titleStack->addWidget(m_titleButton);
    m_titleStack->addWidget(m_titleField);
    m_titleStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_status = new ChoiceCombo(chapterStatuses(), this);
    m_status->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_mood = new ChoiceCombo(chapterMoods(), this);
    // "— Mood" and "Clear" both mean no mood.
    m_mood->setNoValueRows(QStringLiteral("mood.label"), QStringLiteral("mood.clear"));
    m_mood->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_toTraditional = new QPushButton(this);
    m_toSimplified = new QPushButton(this);
    m_convertQuotes = new QCheckBox(this);

    // Wraps rather than squeezing the lists when the column is narrow.
    auto *topRow = new FlowLayout;
    topRow->addWidget(m_number);
    topRow->addWidget(m_picker);
    topRow->addWidget(m_status);
    topRow->addWidget(m_mood);
    topRow->addWidget(m_toTraditional);
    topRow->addWidget(m_toSimplified);
    topRow->addWidget(m_convertQuotes);
    m_caption = deskLabel({}, this, true);
    m_caption->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addLayout(topRow);
    layout->addWidget(m_titleStack);
    layout->addWidget(m_caption);

    // activated comes from the user's choice alone, so showChapter() setting the current row does
    // not report a chapter as picked.
    connect(m_picker, &QComboBox::activated, this, &DeskHeaderBar::chapterPicked);
    connect(m_titleButton, &QPushButton::clicked, this, &DeskHeaderBar::titleClicked);
    // Enter fires this signal and editingFinished as well; the first call ends the edit and the
    // second finds nothing to do.
    connect(m_titleField, &QLineEdit::returnPressed, this, [this] { finishRename(true); });
    connect(m_titleField, &QLineEdit::editingFinished, this, [this] { finishRename(true); });
    connect(m_status, &ChoiceCombo::valueChosen, this, &DeskHeaderBar::statusChosen);
    connect(m_mood, &ChoiceCombo::valueChosen, this, &DeskHeaderBar::moodChosen);
    connect(m_toTraditional, &QPushButton::clicked, this, [this] { Q_EMIT convertRequested(true); });
    connect(m_toSimplified, &QPushButton::clicked, this, [this] { Q_EMIT convertRequested(false); });
    connect(m_convertQuotes, &QCheckBox::toggled, this, &DeskHeaderBar::quotationMarksToggled);
}

void DeskHeaderBar::setConvertsQuotationMarks(bool on)
{
    // toggled also fires when the box is set from code. Without the blocker, showing the stored
    // setting would be reported as a choice by the user.
    const QSignalBlocker quiet(m_convertQuotes);
    m_convertQuotes->setChecked(on);
}

// Renews only the texts that do not depend on a chapter. Number, title, caption and picker entries
// need setChapters() and showChapter() to be called again after a change of language.
void DeskHeaderBar::retranslate()
{
    m_titleButton->setToolTip(translate(QStringLiteral("writingDesk.renameHint")));
    m_status->retranslate();
    m_mood->retranslate();
    m_toTraditional->setText(translate(QStringLiteral("lang.toTraditional")));
    m_toSimplified->setText(translate(QStringLiteral("lang.toSimplified")));
    m_convertQuotes->setText(translate(QStringLiteral("lang.convertQuotes")));
    // Conversion between the two scripts is offered only while the interface language is Chinese.
    const bool chinese = isChineseLanguage(I18n::instance().language());
    m_toTraditional->setVisible(chinese);
    m_toSimplified->setVisible(chinese);
    m_convertQuotes->setVisible(chinese);
}

// Compares just what an entry is made of, so a change of status or word count leaves the picker
// alone. Order and number of chapters count too, since std::equal is given both ends of both
// lists.
void DeskHeaderBar::setChapters(const std::vector<ChapterSummary> &chapters)
{
    auto sameEntry = [](const ChapterSummary &a, const ChapterSummary &b) {
        return a.id == b.id && a.title == b.title && a.volume == b.volume;
    };
    // The language is part of the test because the chapter number and the untitled text in each
    // entry are translated.
    if (m_pickerLanguage == I18n::instance().language() &&
        std::equal(chapters.begin(), chapters.end(), m_pickerChapters.begin(), m_pickerChapters.end(),
                   sameEntry))
        return;
    m_pickerLanguage = I18n::instance().language();
    m_pickerChapters = chapters;
    // One insertion for the whole book: item by item, a long book's picker costs milliseconds.
    QStringList entries;
    entries.reserve(qsizetype(chapters.size()));
    const QString noTitle = untitled();
    for (size_t i = 0; i < chapters.size(); ++i) {
        const QString n = translate(QStringLiteral("writingDesk.chapterNumber"),
                                    {{QStringLiteral("n"), qulonglong(i + 1)}});
        // A chapter "Dawn" at index 0 in the volume "Part One" becomes its translated number for
        // 1, then " · Dawn — Part One"; without a volume the entry ends after the title.
        QString entry =
            n + QStringLiteral(" · ") + ChapterOperations::displayTitle(chapters[i].title, noTitle);
        if (!chapters[i].volume.isEmpty())
            entry += QStringLiteral(" — ") + chapters[i].volume;
        entries.append(entry);
    }
    // Refilling loses the row that was selected, which is why showChapter() has to follow.
    m_picker->clear();
    m_picker->addItems(entries);
}

void DeskHeaderBar::showChapter(int number, const QString &title, const QString &status, const QString &mood,
                                const QString &bookTitle)
{
    // Chapters count from 1 and rows from 0: chapter 3 is row 2.
    m_picker->setCurrentIndex(number - 1);
    m_number->setText(
        translate(QStringLiteral("writingDesk.chapterNumber"), {{QStringLiteral("n"), number}}));
    // During a rename the field is in front, and the button behind it is left as it was.
    if (!m_renaming)
        m_titleButton->setText(ChapterOperations::displayTitle(title, untitled()));
    m_status->setValue(ChapterOperations::normalStatus(status));
    m_mood->setValue(mood);
    m_caption->setText(bookTitle + QStringLiteral(" · ") + translate(QStringLiteral("writingDesk.chapter")) +
                       QLatin1Char(' ') + QString::number(number));
}

// The id is kept with the edit, so the new title goes to the chapter the edit began with, even if
// another has been selected by the time it ends.
void DeskHeaderBar::startRename(const QString &chapterId, const QString &storedTitle)
{
    m_renaming = true;
    m_renamingId = chapterId;
    m_titleField->setText(storedTitle.isEmpty() ? untitled() : storedTitle);
    m_titleStack->setCurrentWidget(m_titleField);
    m_titleField->setFocus();
    m_titleField->selectAll();
}

// Callable at any time: without an open edit it does nothing, so callers need not check first.
void DeskHeaderBar::finishRename(bool keep)
{
    if (!m_renaming)
        return;
    // Must come before the page is switched. Hiding the field takes its focus, and the
    // editingFinished that may follow calls this again with keep set; a discarded title would then
    // be emitted after all.
    m_renaming = false;
    m_titleStack->setCurrentWidget(m_titleButton);
    if (keep)
        Q_EMIT renamed(m_renamingId, m_titleField->text());
}

bool DeskHeaderBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_titleField && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Ends the edit without renamed(), and consumes the key so that Escape does nothing
        // further.
        finishRename(false);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tessaly
