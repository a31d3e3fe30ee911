/*
 * Builds the form where the author enters a source and the defaults for preparing, and keeps it in
 * step with the session's draft. Edits go from the widgets straight into the ImportSession, and
 * showDraft carries the draft back into the widgets without reporting it as a new edit. The texts
 * are set in retranslate, which also refills the two combo boxes and then calls showDraft, so the
 * constructor ends with it. Upload, prepare and analyze leave as signals; their progress comes
 * back through setReading and setAnalyzing.
 */
#include "import/ui/importinputpanel.h"

#include "app/i18n.h"
#include "app/ui/chipgroup.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/committedtextedit.h"
#include "app/ui/stylerole.h"
#include "import/importsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// The key is given without its "import." prefix: "kind.custom" is looked up as
// "import.kind.custom".
QString text(const QString &key)
{
    return translate(QStringLiteral("import.") + key);
}

QString text(const char *key)
{
    // The conversion picks the QString overload above; passing the bare pointer on would call this
    // function again.
    return text(QString::fromLatin1(key));
}

// These values are stored as item data and handed to the session, and they also complete the
// "import.target." translation keys. The first one is the fallback when a value is not found.
const QStringList kTargets{QStringLiteral("world"), QStringLiteral("character"), QStringLiteral("note"),
                           QStringLiteral("chapter"), QStringLiteral("item")};
// "custom" is also compared by name in showCustomCategory, so the two spellings must stay equal.
const QStringList kWorldKinds{QStringLiteral("location"), QStringLiteral("timeline"),
                              QStringLiteral("faction"), QStringLiteral("custom")};

// Rebuilds the entries in the current language and keeps the chosen value, which is found again by
// its data because the labels may have changed.
void fill(QComboBox *box, const QStringList &values, const QString &prefix)
{
    // Read before clear(), which drops the current item. On the first fill the box is empty, so
    // this is an empty string, findData gives -1 and the max below turns that into entry 0.
    const QString current = box->currentData().toString();
    const QSignalBlocker blocker(box);
    box->clear();
    for (const QString &value : values)
        box->addItem(text(prefix + value), value);
    box->setCurrentIndex(std::max(0, box->findData(current)));
}

// Selects by stored value and shows the first entry when the value is unknown. The session is not
// told, so the draft keeps its own value.
void choose(QComboBox *box, const QString &value)
{
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(std::max(0, box->findData(value)));
}

} // namespace

// The session is held by reference and used by the connections below, so it must outlive the
// panel. Labels and buttons are created without text here.
ImportInputPanel::ImportInputPanel(ImportSession &session, QWidget *parent)
    : QFrame(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("importInput"));
    StyleRole::set(this, "structurePanel");
    auto *layout = new QVBoxLayout(this);
    m_mode = new ChipGroup(this);
    layout->addWidget(m_mode);

    m_sourceTitleLabel = new QLabel(this);
    m_sourceTitle = new CommittedLineEdit(this);
    m_sourceTitle->setObjectName(QStringLiteral("sourceTitle"));
    m_addSource = new QPushButton(this);
    m_addSource->setObjectName(QStringLiteral("addSource"));
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(m_sourceTitle, 1);
    titleRow->addWidget(m_addSource);
    layout->addWidget(m_sourceTitleLabel);
    layout->addLayout(titleRow);
    m_sourceTextLabel = new QLabel(this);
    m_sourceText = new CommittedTextEdit(this);
    m_sourceText->setObjectName(QStringLiteral("sourceText"));
    m_sourceText->setMinimumHeight(120);
    layout->addWidget(m_sourceTextLabel);
    layout->addWidget(m_sourceText);

    m_upload = new QPushButton(this);
    m_upload->setObjectName(QStringLiteral("uploadFiles"));
    m_clear = new QPushButton(this);
    m_clear->setObjectName(QStringLiteral("clearSources"));
    StyleRole::set(m_clear, "ghost");
    m_queueSize = new QLabel(this);
    StyleRole::set(m_queueSize, "hint");
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_upload);
    fileRow->addWidget(m_clear);
    fileRow->addStretch(1);
    fileRow->addWidget(m_queueSize);
    layout->addLayout(fileRow);
    m_hints = new QLabel(this);
    m_hints->setWordWrap(true);
    StyleRole::set(m_hints, "hint");
    layout->addWidget(m_hints);

    auto *defaults = new QGridLayout;
    m_targetLabel = new QLabel(this);
    m_target = new QComboBox(this);
    m_target->setObjectName(QStringLiteral("defaultTarget"));
    m_worldKindLabel = new QLabel(this);
    m_worldKind = new QComboBox(this);
    m_worldKind->setObjectName(QStringLiteral("worldKind"));
    m_customCategory = new QLineEdit(this);
    m_customCategory->setObjectName(QStringLiteral("customCategory"));
    defaults->addWidget(m_targetLabel, 0, 0);
    defaults->addWidget(m_target, 1, 0);
    defaults->addWidget(m_worldKindLabel, 0, 1);
    defaults->addWidget(m_worldKind, 1, 1);
    defaults->addWidget(m_customCategory, 1, 2);
    layout->addLayout(defaults);

    m_splitChapters = new QCheckBox(this);
    m_splitChapters->setObjectName(QStringLiteral("splitChapters"));
    layout->addWidget(m_splitChapters);

    m_prepare = new QPushButton(this);
    m_prepare->setObjectName(QStringLiteral("prepareSuggestions"));
    StyleRole::set(m_prepare, "primary");
    m_analyze = new QPushButton(this);
    m_analyze->setObjectName(QStringLiteral("analyzeWithAi"));
    // Stays hidden until setAiOffered(true), so the button is absent by default.
    m_analyze->hide();
    auto *actions = new QHBoxLayout;
    actions->addWidget(m_prepare);
    actions->addWidget(m_analyze);
    actions->addStretch(1);
    layout->addLayout(actions);

    connect(m_mode, &ChipGroup::currentChanged, &m_session, &ImportSession::setMode);
    connect(m_sourceTitle, &CommittedLineEdit::committedTextChanged, &m_session,
            &ImportSession::setSourceTitle);
    connect(m_sourceText, &CommittedTextEdit::committedTextChanged, &m_session,
            &ImportSession::setSourceText);
    // The form is reloaded only when addSource reports success, and then takes whatever the draft
    // holds. On failure the typed title and text stay in the fields.
    connect(m_addSource, &QPushButton::clicked, this, [this] {
        if (m_session.addSource(text("currentDraft")))
            showDraft();
    });
    connect(m_upload, &QPushButton::clicked, this, &ImportInputPanel::uploadRequested);
    connect(m_clear, &QPushButton::clicked, &m_session, &ImportSession::clearSources);
    // activated fires for the user's choice and not for setCurrentIndex, so showing a draft does
    // not write back into the session.
    connect(m_target, &QComboBox::activated, this,
            [this] { m_session.setTarget(m_target->currentData().toString()); });
    // The kind also decides whether the custom name field is visible, so that is updated at once
    // instead of waiting for the next showDraft.
    connect(m_worldKind, &QComboBox::activated, this, [this] {
        m_session.setWorldKind(m_worldKind->currentData().toString());
        showCustomCategory();
    });
    // textEdited is not emitted by setText, so showDraft can fill the field without an echo into
    // the session.
    connect(m_customCategory, &QLineEdit::textEdited, &m_session, &ImportSession::setCustomCategory);
    // toggled fires for setChecked as well, which is why showDraft blocks the signals of this box.
    connect(m_splitChapters, &QCheckBox::toggled, &m_session, &ImportSession::setSplitChapters);
    connect(m_prepare, &QPushButton::clicked, this, &ImportInputPanel::prepareRequested);
    connect(m_analyze, &QPushButton::clicked, this, &ImportInputPanel::analyzeRequested);
    // Comes last because it touches nearly all the widgets made above.
    retranslate();
}

// Loads the whole draft into the form. It can run at any time after the combo boxes are filled,
// since choose finds values among their entries.
void ImportInputPanel::showDraft()
{
    const ImportDraft &draft = m_session.draft();
    m_mode->setCurrent(draft.mode);
    // Texts are replaced only when they differ, because setting the same text again would still
    // move the cursor and drop the undo history.
    if (m_sourceTitle->text() != draft.sourceTitle)
        m_sourceTitle->setText(draft.sourceTitle);
    if (m_sourceText->toPlainText() != draft.sourceText)
        m_sourceText->setPlainText(draft.sourceText);
    choose(m_target, draft.target);
    choose(m_worldKind, draft.worldKind);
    if (m_customCategory->text() != draft.customCategory)
        m_customCategory->setText(draft.customCategory);
    {
        // The inner scope ends the blocking right after the check mark is set.
        const QSignalBlocker blocker(m_splitChapters);
        m_splitChapters->setChecked(draft.splitChapters);
    }
    showCustomCategory();
}

// Reads the combo box and not the draft, so showDraft calls it after choosing the kind. Hiding the
// field does not clear the name typed in it.
void ImportInputPanel::showCustomCategory()
{
    m_customCategory->setVisible(m_worldKind->currentData().toString() == QLatin1String("custom"));
}

void ImportInputPanel::setQueueSize(const QString &size)
{
    m_queueSize->setText(size);
}

// Remembers the state so that retranslate can set the fitting label again in the new language. The
// button is disabled meanwhile, so it cannot request a second upload during a read.
void ImportInputPanel::setReading(bool reading)
{
    m_reading = reading;
    m_upload->setEnabled(!reading);
    m_upload->setText(reading ? text("readingFiles") : text("uploadFiles"));
}

// Changes visibility alone; whether the button can be pressed is decided by setAnalyzing.
void ImportInputPanel::setAiOffered(bool offered)
{
    m_analyze->setVisible(offered);
}

// The flag is kept for retranslate, as in setReading.
void ImportInputPanel::setAnalyzing(bool analyzing)
{
    m_analyzing = analyzing;
    m_analyze->setEnabled(!analyzing);
    m_analyze->setText(analyzing ? text("analyzing") : text("analyzeAi"));
}

// Safe to repeat on a language change: the choices survive because fill keeps them and showDraft
// then applies the draft's values.
void ImportInputPanel::retranslate()
{
    m_mode->setChips(
        {{QStringLiteral("manual"), text("mode.manual")}, {QStringLiteral("ai"), text("mode.ai")}});
    m_mode->setCurrent(m_session.draft().mode);
    m_sourceTitleLabel->setText(text("sourceTitle"));
    m_addSource->setText(text("addSource"));
    m_sourceTextLabel->setText(text("sourceContent"));
    m_sourceText->setPlaceholderText(text("pastePlaceholder"));
    // Called with the stored flag, this renews the label without changing the state.
    setReading(m_reading);
    m_clear->setText(text("clearSources"));
    m_hints->setText(text("hintTypes") + QLatin1Char('\n') + text("hintDraft"));
    m_targetLabel->setText(text("defaultTarget"));
    m_worldKindLabel->setText(text("worldCategory"));
    m_customCategory->setPlaceholderText(text("customCategory"));
    fill(m_target, kTargets, QStringLiteral("target."));
    fill(m_worldKind, kWorldKinds, QStringLiteral("kind."));
    // Must follow both fills: at the first call the boxes were empty before them, and the draft's
    // target and kind could not have been found.
    showDraft();
    m_splitChapters->setText(text("splitChapters"));
    m_prepare->setText(text("prepare"));
    setAnalyzing(m_analyzing);
}

} // namespace tessaly
