/*
 * Keeps the word count, selection count and save state as plain values and derives both labels
 * from them. Each setter returns early when its value is unchanged, otherwise stores it and
 * rebuilds the one label it affects. wordsText() and saveText() compose the texts, so
 * retranslate() can repeat them in another language.
 */
#include "writing/ui/deskstatusline.h"

#include "app/i18n.h"
#include "writing/ui/deskwidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

namespace tessaly {

namespace {

// Formats by the interface language rather than the default locale, so the digits suit the words
// around them.
QString number(int value)
{
    return QLocale(I18n::instance().language()).toString(value);
}

} // namespace

DeskStatusLine::DeskStatusLine(QWidget *parent)
    : QWidget(parent)
    , m_counts(deskLabel({}, this, true))
    , m_save(deskLabel({}, this, true))
{
    m_counts->setObjectName(QStringLiteral("deskWordCount"));
    m_save->setObjectName(QStringLiteral("deskSaveState"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addStretch(1);
    layout->addWidget(m_counts);
    layout->addSpacing(12);
    layout->addWidget(m_save);
    // Needed for the starting values: setWords(0) on a new line returns early and would leave the
    // count blank.
    retranslate();
}

void DeskStatusLine::setWords(int words)
{
    if (words == m_words)
        return;
    m_words = words;
    m_counts->setText(wordsText());
}

void DeskStatusLine::setSelectedWords(int words)
{
    if (words == m_selected)
        return;
    m_selected = words;
    m_counts->setText(wordsText());
}

void DeskStatusLine::setSaveState(SaveState state)
{
    if (state == m_state)
        return;
    m_state = state;
    m_save->setText(saveText());
}

void DeskStatusLine::retranslate()
{
    m_counts->setText(wordsText());
    m_save->setText(saveText());
}

QString DeskStatusLine::wordsText() const
{
    QString text =
        translate(QStringLiteral("writingDesk.words"), {{QStringLiteral("count"), number(m_words)}});
    // With 1200 words and 35 selected, both counts appear, separated by a dot; with none selected,
    // the first stands alone.
    if (m_selected > 0)
        text += QStringLiteral(" · ") + translate(QStringLiteral("writingDesk.selectedWords"),
                                                  {{QStringLiteral("count"), number(m_selected)}});
    return text;
}

QString DeskStatusLine::saveText() const
{
    switch (m_state) {
    case SaveState::None:
        return {};
    case SaveState::Saving:
        return translate(QStringLiteral("writingDesk.saving"));
    case SaveState::Saved:
        return translate(QStringLiteral("writingDesk.saved"));
    case SaveState::Failed:
        return translate(QStringLiteral("writingDesk.notSaved"));
    }
    // Reached only by a value outside the enumeration.
    return {};
}

} // namespace tessaly
