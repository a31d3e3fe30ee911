/*
 * Lets the author bring in a web address or a local file and shows how the reading goes. Typing
 * stores the address in the composer's form; Return, the import button and the file dialog hand
 * the work to the composer. The panel keeps no progress of its own: refresh derives the badge,
 * buttons, stage dots and error from the composer each time. It therefore has to be called when
 * the composer's state changes.
 */
#include "reference/ui/referenceimportpanel.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"
#include "reference/referencecomposer.h"
#include "reference/ui/referencelabel.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// How many dots are lit and what the stage line says.
std::pair<int, const char *> stageLine(ReferenceForm::Stage stage)
{
    // There is no default case, so a compiler that checks enum switches can point out a stage
    // added later. Idle leaves the switch and gets a null key, which hides the stage row.
    switch (stage) {
    case ReferenceForm::Stage::Fetching:
        return {1, "ref.stage.fetching"};
    case ReferenceForm::Stage::Analyzing:
        return {2, "ref.stage.analyzing"};
    case ReferenceForm::Stage::Done:
        return {3, "ref.stage.done"};
    case ReferenceForm::Stage::Idle:
        break;
    }
    return {0, nullptr};
}

} // namespace

// m_stageRow has to be declared before m_stageText in the class, since the label takes it as its
// parent during initialisation.
ReferenceImportPanel::ReferenceImportPanel(ReferenceComposer &composer, QWidget *parent)
    : QWidget(parent)
    , m_composer(composer)
    , m_title(referenceLabel("panelTitle", this))
    , m_hint(referenceLabel("hint", this))
    , m_address(new QLineEdit(this))
    , m_badge(referenceLabel("chip", this))
    , m_import(new QPushButton(this))
    , m_stageRow(new QWidget(this))
    , m_stageText(referenceLabel("hint", m_stageRow))
    , m_error(referenceLabel("referenceError", this))
    , m_upload(new QPushButton(this))
    , m_uploadHint(referenceLabel("hint", this))
{
    m_address->setObjectName(QStringLiteral("referenceAddress"));
    m_badge->setObjectName(QStringLiteral("referenceKind"));
    m_import->setObjectName(QStringLiteral("referenceImport"));
    StyleRole::set(m_import, "primary");
    m_stageText->setObjectName(QStringLiteral("referenceStage"));
    m_error->setObjectName(QStringLiteral("referenceStageError"));
    m_upload->setObjectName(QStringLiteral("referenceUpload"));

    auto *addressRow = new QHBoxLayout;
    addressRow->addWidget(m_address, 1);
    addressRow->addWidget(m_badge);
    addressRow->addWidget(m_import);
    auto *stageLayout = new QHBoxLayout(m_stageRow);
    stageLayout->setContentsMargins(0, 0, 0, 0);
    // The loop variable is a reference to the pointer, so the assignment fills m_dots itself. The
    // dots join the row before the stage text and so stand in front of it.
    for (QLabel *&dot : m_dots) {
        dot = referenceLabel("stageDot", m_stageRow);
        dot->setFixedSize(8, 8);
        stageLayout->addWidget(dot);
    }
    stageLayout->addWidget(m_stageText, 1);
    auto *uploadRow = new QHBoxLayout;
    uploadRow->addWidget(m_upload);
    uploadRow->addWidget(m_uploadHint, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_title);
    layout->addWidget(m_hint);
    layout->addLayout(addressRow);
    layout->addWidget(m_stageRow);
    layout->addWidget(m_error);
    layout->addLayout(uploadRow);

    // textChanged also fires when refresh sets the text. The nested refresh then finds field and
    // form equal and does not set it again, which ends the round.
    connect(m_address, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_composer.fields().address = text;
        refresh();
    });
    // Return does not go through the button, so the button being disabled does not hold it back;
    // importAddress can be called with a blank address or during a read.
    connect(m_address, &QLineEdit::returnPressed, &m_composer, &ReferenceComposer::importAddress);
    connect(m_import, &QPushButton::clicked, &m_composer, &ReferenceComposer::importAddress);
    connect(m_upload, &QPushButton::clicked, this, &ReferenceImportPanel::chooseFile);
    retranslate();
}

void ReferenceImportPanel::refresh()
{
    const ReferenceForm &form = m_composer.form();
    // Setting equal text again would move the cursor to the end while the author types in the
    // middle.
    if (m_address->text() != form.address)
        m_address->setText(form.address);
    // An address of spaces alone counts as not typed: the badge is hidden and import stays off.
    const bool typed = !form.address.trimmed().isEmpty();
    m_badge->setVisible(typed);
    m_badge->setText(translate(isYoutubeAddress(form.address) ? QStringLiteral("ref.web.youtube")
                                                              : QStringLiteral("ref.web.webpage")));
    const bool reading = m_composer.isReading();
    // Import and upload are both off during a read, so neither button can start a second one.
    m_import->setEnabled(typed && !reading);
    m_upload->setEnabled(!reading);
    // A button reads "&" as its shortcut's mark.
    m_import->setText(
        translate(reading ? QStringLiteral("ref.web.reading") : QStringLiteral("ref.web.import"))
            .replace(QLatin1Char('&'), QStringLiteral("&&")));
    const auto [lit, key] = stageLine(form.stage);
    m_stageRow->setVisible(key != nullptr);
    for (int index = 0; index < int(m_dots.size()); ++index) {
        // With two lit, the dots at index 0 and 1 are on and the one at index 2 is off.
        m_dots[size_t(index)]->setProperty("lit", index < lit);
        // Qt does not apply style sheet rules anew just because a property changed; the role is
        // set after "lit" has its new value, and that order matters.
        StyleRole::set(m_dots[size_t(index)], "stageDot");
    }
    m_stageText->setText(key ? translate(QString::fromLatin1(key)) : QString());
    m_error->setVisible(!form.stageError.isEmpty());
    // The empty code needs its own branch, because referenceFailureKey would turn it into the
    // general message for a failed read.
    m_error->setText(form.stageError.isEmpty() ? QString() : translate(referenceFailureKey(form.stageError)));
}

void ReferenceImportPanel::retranslate()
{
    m_title->setText(translate(QStringLiteral("ref.web.title")));
    m_hint->setText(translate(QStringLiteral("ref.web.hint")));
    m_upload->setText(translate(QStringLiteral("ref.file.upload")));
    m_uploadHint->setText(translate(QStringLiteral("ref.file.hint")));
    // The badge, import button, stage line and error get their texts in refresh, so a language
    // change has to end with it.
    refresh();
}

void ReferenceImportPanel::chooseFile()
{
    const QString path =
        QFileDialog::getOpenFileName(this, translate(QStringLiteral("ref.file.upload")), QString(),
                                     QStringLiteral("HTML / TXT / MD (*.html *.htm *.txt *.md)"));
    // Cancelling the dialog gives an empty path, and then nothing is read.
    if (!path.isEmpty())
        m_composer.readFile(path);
}

} // namespace tessaly
