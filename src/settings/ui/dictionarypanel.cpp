/*
 * Shows the custom words as a row of chips and stores each addition or removal at once. Both start
 * from the stored settings and touch the chips only after the save succeeded. The chips are then
 * rebuilt by one method, which does nothing when the words have not changed, so repeated reloads
 * are cheap. A language change rewrites the texts of the existing chips instead of building new
 * ones.
 */
#include "settings/ui/dictionarypanel.h"

#include "app/i18n.h"
#include "app/toastcenter.h"
#include "app/ui/flowlayout.h"
#include "app/workspace.h"
#include "settings/customwords.h"
#include "settings/savefeedback.h"
#include "settings/spellchecksettings.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

DictionaryPanel::DictionaryPanel(Workspace &workspace, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_input(new QLineEdit(this))
    , m_add(new QPushButton(this))
    , m_chips(new QWidget(this))
    , m_chipLayout(new FlowLayout(m_chips, 6))
{
    m_input->setObjectName(QStringLiteral("customWordInput"));
    m_add->setObjectName(QStringLiteral("addCustomWord"));
    m_chips->setObjectName(QStringLiteral("wordChips"));
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(m_input, 1);
    row->addWidget(m_add);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addLayout(row);
    layout->addWidget(m_chips);

    connect(m_add, &QPushButton::clicked, this, &DictionaryPanel::addWord);
    connect(m_input, &QLineEdit::returnPressed, this, &DictionaryPanel::addWord);
    connect(&I18n::instance(), &I18n::languageChanged, this, &DictionaryPanel::retranslate);
    // Texts are set before the first load; chips created by that load get theirs as they are
    // built.
    retranslate();
    reload();
}

void DictionaryPanel::reload()
{
    showWords(SpellcheckSettings::load(m_workspace.db).customWords);
}

void DictionaryPanel::retranslate()
{
    m_input->setPlaceholderText(translate(QStringLiteral("settings.dictionary.placeholder")));
    // The field has no visible label, so the placeholder also serves as its name for screen
    // readers.
    m_input->setAccessibleName(m_input->placeholderText());
    m_add->setText(translate(QStringLiteral("settings.dictionary.add")));
    for (QPushButton *chip : m_chips->findChildren<QPushButton *>())
        describeChip(chip);
}

void DictionaryPanel::addWord()
{
    // On failure the input keeps the word so that nothing typed is lost.
    if (!storeCustomWord(m_workspace.db, m_workspace.toasts, m_input->text()))
        return;
    m_input->clear();
    reload();
}

void DictionaryPanel::removeWord(const QString &word)
{
    // Loaded afresh so that saving the whole record keeps switches and words stored elsewhere
    // since the last reload.
    SpellcheckSettings settings = SpellcheckSettings::load(m_workspace.db);
    settings.removeCustomWord(word);
    if (!reportSaveResult(m_workspace.toasts, SpellcheckSettings::save(m_workspace.db, settings)))
        return;
    showWords(settings.customWords);
    m_workspace.toasts.show(
        translate(QStringLiteral("settings.dictionary.removed"), {{QStringLiteral("word"), word}}));
}

void DictionaryPanel::describeChip(QPushButton *chip)
{
    // The word is read from the chip's property, because the button text also carries the "×"
    // sign.
    chip->setToolTip(translate(QStringLiteral("settings.dictionary.remove"),
                               {{QStringLiteral("word"), chip->property("word").toString()}}));
    chip->setAccessibleName(chip->toolTip());
}

void DictionaryPanel::showWords(const QStringList &words)
{
    // Keeps the existing chips, and with them focus and hover, when a reload brings nothing new.
    if (words == m_shownWords)
        return;
    m_shownWords = words;
    // takeAt(0) hands over the layout item but not its widget, so the two are disposed of
    // separately. The loop ends when the layout returns null.
    while (QLayoutItem *item = m_chipLayout->takeAt(0)) {
        // The clicked chip may be the sender: delete it later, out of the view's children now.
        if (QWidget *chip = item->widget()) {
            chip->hide();
            chip->setParent(nullptr);
            chip->deleteLater();
        }
        delete item;
    }
    for (const QString &word : words) {
        auto *chip = new QPushButton(word + QStringLiteral("  ×"), m_chips);
        chip->setObjectName(QStringLiteral("wordChip"));
        chip->setProperty("word", word);
        describeChip(chip);
        chip->setCursor(Qt::PointingHandCursor);
        // The word is captured by value because the loop variable refers into a list that need not
        // outlive this call.
        connect(chip, &QPushButton::clicked, this, [this, word] { removeWord(word); });
        m_chipLayout->addWidget(chip);
    }
    m_chips->updateGeometry();
}

} // namespace tessaly
