/*
 * Runs a modal wizard of four pages that collects a language, a writer type and a book title, then
 * passes the book to a callback. The OnboardingFlow member holds the book's answers and the
 * current step; the widgets feed it, and showStep() redraws from it after each move. The pages are
 * all built up front, because retranslate() and updatePreview() touch widgets on several of them
 * at once. m_completed keeps completion from being recorded twice.
 */
#include "settings/ui/onboardingdialog.h"
#include "app/ui/theme.h"

#include "app/i18n.h"
#include "app/onboardinghandover.h"
#include "app/storeresultreport.h"
#include "settings/ui/bookpreview.h"
#include "settings/ui/choicecard.h"
#include "settings/ui/stepindicator.h"
#include "store/preferences.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tessaly {

namespace {

const std::array<const char *, OnboardingFlow::stepCount> kStepNames{"language", "genre", "book", "ready"};

QString key(const QString &name)
{
    return QStringLiteral("onboarding.") + name;
}

QLabel *errorLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xc0, 0x39, 0x2b));
    label->setPalette(palette);
    label->hide();
    return label;
}

} // namespace

OnboardingDialog::OnboardingDialog(Database &db, Preferences &preferences, BookHandOver handOver,
                                   QWidget *parent)
    : QDialog(parent)
    , m_db(db)
    , m_preferences(preferences)
    , m_handOver(std::move(handOver))
    , m_indicator(new StepIndicator(OnboardingFlow::stepCount, this))
    , m_stepLine(new QLabel(this))
    , m_pages(new QStackedWidget(this))
    , m_second(new QPushButton(this))
    , m_main(new QPushButton(this))
{
    setObjectName(QStringLiteral("onboardingDialog"));
    setModal(true);
    setFixedWidth(600);
    m_stepLine->setObjectName(QStringLiteral("stepLine"));
    m_stepLine->setForegroundRole(QPalette::PlaceholderText);
    m_second->setObjectName(QStringLiteral("onboardingSecond"));
    m_main->setObjectName(QStringLiteral("onboardingMain"));
    m_main->setDefault(true);
    // Push buttons in a dialog are autoDefault, so without this the second button would take over
    // the Enter key from the main button while it has the focus.
    m_second->setAutoDefault(false);

    // A page's position in the stack is its step number, since showStep() passes the step straight
    // to setCurrentIndex().
    m_pages->addWidget(buildLanguagePage());
    m_pages->addWidget(buildGenrePage());
    m_pages->addWidget(buildBookPage());
    m_pages->addWidget(buildReadyPage());

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_second);
    buttons->addStretch(1);
    buttons->addWidget(m_main);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 22);
    layout->setSpacing(14);
    layout->addWidget(m_indicator);
    layout->addWidget(m_stepLine);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    connect(m_main, &QPushButton::clicked, this, &OnboardingDialog::pressMain);
    connect(m_second, &QPushButton::clicked, this, &OnboardingDialog::pressSecond);
    connect(&I18n::instance(), &I18n::languageChanged, this, &OnboardingDialog::retranslate);
    retranslate();
    showStep();
}

// Puts a title and subtitle above content and records both labels under step, where retranslate()
// finds them. The step must equal the page's index in the stack, or the page would show another
// step's heading.
QWidget *OnboardingDialog::pageWithHeading(int step, QWidget *content)
{
    auto *page = new QWidget;
    auto *title = new QLabel(page);
    title->setObjectName(QStringLiteral("onboardingTitle"));
    title->setWordWrap(true);
    QFont titleFont = title->font();
    Theme::scale(titleFont, 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto *subtitle = new QLabel(page);
    subtitle->setObjectName(QStringLiteral("onboardingSubtitle"));
    subtitle->setWordWrap(true);
    subtitle->setForegroundRole(QPalette::PlaceholderText);
    m_titles[step] = title;
    m_subtitles[step] = subtitle;

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(6);
    layout->addWidget(title);
    layout->addWidget(subtitle);
    layout->addSpacing(12);
    layout->addWidget(content);
    layout->addStretch(1);
    return page;
}

QWidget *OnboardingDialog::buildLanguagePage()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_languages = new QButtonGroup(this);
    for (const QString &language : I18n::supportedLanguages()) {
        auto *card = new ChoiceCard(language, content);
        card->setChecked(language == I18n::instance().language());
        m_languages->addButton(card);
        layout->addWidget(card);
        connect(card, &ChoiceCard::clicked, this, [this, language] { chooseLanguage(language); });
    }
    return pageWithHeading(0, content);
}

QWidget *OnboardingDialog::buildGenrePage()
{
    auto *content = new QWidget;
    auto *layout = new QGridLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_writerTypes = new QButtonGroup(this);
    int index = 0;
    for (const QString &type : OnboardingFlow::writerTypes()) {
        auto *card = new ChoiceCard(type, content);
        card->setChecked(type == m_flow.writerType());
        m_writerTypes->addButton(card);
        // Fills two columns row by row: index 2 goes to row 1, column 0, and index 3 to row 1,
        // column 1.
        layout->addWidget(card, index / 2, index % 2);
        ++index;
        connect(card, &ChoiceCard::clicked, this, [this, type] { chooseWriterType(type); });
    }
    return pageWithHeading(1, content);
}

// Title and chapter edits go straight into m_flow, and finish() reads them from there, not from
// the fields. The genre box is a second way to choose the writer type and shares
// chooseWriterType() with the cards.
QWidget *OnboardingDialog::buildBookPage()
{
    auto *content = new QWidget;
    m_titleLabel = new QLabel(content);
    m_bookTitle = new QLineEdit(content);
    m_bookTitle->setObjectName(QStringLiteral("bookTitle"));
    m_titleError = errorLabel(content, QStringLiteral("titleError"));
    m_chapterLabel = new QLabel(content);
    m_chapterTitle = new QLineEdit(content);
    m_chapterTitle->setObjectName(QStringLiteral("firstChapterTitle"));
    m_genreLabel = new QLabel(content);
    m_genre = new QComboBox(content);
    m_genre->setObjectName(QStringLiteral("genre"));
    // The item text stays empty until retranslate() fills it; the type kept as item data is what
    // findData() and the activated handler work with.
    for (const QString &type : OnboardingFlow::writerTypes())
        m_genre->addItem(QString(), type);
    m_bookPreview = new BookPreview(content);
    m_titleLabel->setBuddy(m_bookTitle);
    m_chapterLabel->setBuddy(m_chapterTitle);
    m_genreLabel->setBuddy(m_genre);

    auto *form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setVerticalSpacing(8);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto *titleField = new QVBoxLayout;
    titleField->setSpacing(4);
    titleField->addWidget(m_bookTitle);
    titleField->addWidget(m_titleError);
    form->addRow(m_titleLabel, titleField);
    form->addRow(m_chapterLabel, m_chapterTitle);
    form->addRow(m_genreLabel, m_genre);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addLayout(form);
    layout->addWidget(m_bookPreview);

    connect(m_bookTitle, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_flow.setBookTitle(text);
        // The missing-title message is outdated once the text changes; pressMain() shows it again
        // if advancing still fails for that reason.
        m_titleError->hide();
        updatePreview();
    });
    connect(m_chapterTitle, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_flow.setFirstChapterTitle(text); });
    // activated fires only on a user's choice, so the setCurrentIndex() calls in
    // chooseWriterType() and retranslate() do not come back here.
    connect(m_genre, &QComboBox::activated, this,
            [this](int index) { chooseWriterType(m_genre->itemData(index).toString()); });
    return pageWithHeading(OnboardingFlow::bookStep, content);
}

QWidget *OnboardingDialog::buildReadyPage()
{
    auto *content = new QWidget;
    m_readyPreview = new BookPreview(content);
    m_createError = errorLabel(content, QStringLiteral("createError"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_readyPreview);
    layout->addWidget(m_createError);
    return pageWithHeading(OnboardingFlow::readyStep, content);
}

// Lets the flow judge the current step and acts on the outcome. A missing title keeps the page and
// puts the cursor in the field; Finish tries to create the book.
void OnboardingDialog::pressMain()
{
    switch (m_flow.advance()) {
    case OnboardingFlow::Outcome::TitleMissing:
        m_titleError->show();
        m_bookTitle->setFocus();
        return;
    case OnboardingFlow::Outcome::Finish:
        finish();
        return;
    case OnboardingFlow::Outcome::Moved:
        showStep();
        return;
    }
}

// On the first step this is Skip, which closes the dialog through reject() and so completes the
// tour. Later it is Back, and nothing is redrawn if back() returns false.
void OnboardingDialog::pressSecond()
{
    if (m_flow.isFirstStep())
        reject();
    else if (m_flow.back())
        showStep();
}

void OnboardingDialog::finish()
{
    // Without a callback the result is a ready-made failure, so the dialog shows the create error
    // and stays open instead of closing with no book.
    const StoreResult created =
        m_handOver ? m_handOver(m_flow.bookTitle(), m_flow.firstChapterTitle(), m_flow.writerType())
                   : StoreResult{StoreError::Failed, QString()};
    if (!created) {
        // The tour stays open with everything entered, so the author can try again.
        m_createError->setText(*storeFailureText(created, key(QStringLiteral("createFailed"))));
        m_createError->show();
        return;
    }
    // The hand-over stored the tour's completion with the book.
    m_completed = true;
    // accept() does not pass through reject(), so completeTour() is not run on this path.
    accept();
}

// Completion is recorded before the base class closes the dialog and ends a running exec(), so
// completionFailed is emitted before that.
void OnboardingDialog::reject()
{
    completeTour();
    QDialog::reject();
}

void OnboardingDialog::completeTour()
{
    if (m_completed)
        return;
    // Set before the write and kept even if that fails, so a second close neither repeats the
    // write nor emits completionFailed again.
    m_completed = true;
    const StoreResult marked = OnboardingHandOver::markCompleted(m_db);
    if (const std::optional<QString> failure =
            storeFailureText(marked, key(QStringLiteral("completeFailed"))))
        Q_EMIT completionFailed(*failure);
}

// Stores the choice under both keys before switching. The languageChanged connection leads to
// retranslate(), which refreshes the texts and the checked card.
void OnboardingDialog::chooseLanguage(const QString &language)
{
    m_preferences.write(PreferenceKeys::language, language);
    m_preferences.write(PreferenceKeys::cachedLanguage, language);
    I18n::instance().setLanguage(language);
}

// Serves the cards and the genre box alike, then brings both in line with the flow. Comparing with
// m_flow.writerType() instead of type keeps the widgets right even if the flow does not take the
// value as given.
void OnboardingDialog::chooseWriterType(const QString &type)
{
    m_flow.setWriterType(type);
    for (QAbstractButton *button : m_writerTypes->buttons())
        button->setChecked(static_cast<ChoiceCard *>(button)->value() == m_flow.writerType());
    m_genre->setCurrentIndex(m_genre->findData(m_flow.writerType()));
    updatePreview();
}

void OnboardingDialog::showStep()
{
    const int step = m_flow.step();
    m_pages->setCurrentIndex(step);
    m_indicator->setCurrentStep(step);
    m_createError->hide();
    if (step == OnboardingFlow::bookStep)
        m_bookTitle->setFocus();
    // The step line and both button texts depend on the step, so they are set again after each
    // move.
    retranslate();
}

// Draws the same preview on the book and ready pages, so that an edit shows on both. It also fills
// the book title into the ready page's heading.
void OnboardingDialog::updatePreview()
{
    const QString placeholder = translate(key(QStringLiteral("book.previewPlaceholder")));
    const QString genre = writerTypeText(m_flow.writerType());
    m_bookPreview->setContent(m_flow.previewInitial(placeholder), m_flow.previewTitle(placeholder), genre);
    m_readyPreview->setContent(m_flow.previewInitial(placeholder), m_flow.previewTitle(placeholder), genre);
    m_titles[OnboardingFlow::readyStep]->setText(
        translate(key(QStringLiteral("ready.title")), {{QStringLiteral("title"), m_flow.bookTitle()}}));
}

QString OnboardingDialog::writerTypeText(const QString &type) const
{
    return OnboardingHandOver::genreText(type);
}

// Runs on a language change and from showStep(), so it must be repeatable: it resets texts and
// selections but leaves the entered book and chapter titles alone.
void OnboardingDialog::retranslate()
{
    setWindowTitle(translate(QStringLiteral("appName")));
    const int step = m_flow.step();
    // Steps count from 0 and are shown from 1, so step 2 gives current 3 and the label from
    // onboarding.steps.book.
    m_stepLine->setText(
        translate(key(QStringLiteral("stepLine")),
                  {{QStringLiteral("current"), step + 1},
                   {QStringLiteral("total"), OnboardingFlow::stepCount},
                   {QStringLiteral("label"),
                    translate(key(QStringLiteral("steps.") + QLatin1String(kStepNames[step])))}}));
    for (int i = 0; i < OnboardingFlow::stepCount; ++i) {
        const QString page = QLatin1String(kStepNames[i]);
        m_titles[i]->setText(translate(key(page + QStringLiteral(".title"))));
        m_subtitles[i]->setText(translate(key(page + QStringLiteral(".subtitle"))));
    }
    for (QAbstractButton *button : m_languages->buttons()) {
        auto *card = static_cast<ChoiceCard *>(button);
        const QString prefix = key(QStringLiteral("languages.") + card->value());
        card->setTexts(translate(prefix + QStringLiteral(".badge")),
                       translate(prefix + QStringLiteral(".title")),
                       translate(prefix + QStringLiteral(".native")));
        card->setChecked(card->value() == I18n::instance().language());
    }
    for (QAbstractButton *button : m_writerTypes->buttons()) {
        auto *card = static_cast<ChoiceCard *>(button);
        card->setTexts(QString(), writerTypeText(card->value()), QString());
    }
    for (int i = 0; i < m_genre->count(); ++i)
        m_genre->setItemText(i, writerTypeText(m_genre->itemData(i).toString()));
    m_genre->setCurrentIndex(m_genre->findData(m_flow.writerType()));

    m_titleLabel->setText(translate(key(QStringLiteral("book.titleLabel"))));
    m_bookTitle->setPlaceholderText(translate(key(QStringLiteral("book.titleHint"))));
    m_titleError->setText(translate(key(QStringLiteral("book.titleMissing"))));
    m_chapterLabel->setText(translate(key(QStringLiteral("book.chapterLabel"))));
    m_chapterTitle->setPlaceholderText(translate(key(QStringLiteral("book.chapterHint"))));
    m_genreLabel->setText(translate(key(QStringLiteral("book.genreLabel"))));

    // One key part per step: step 2 shows onboarding.buttons.create and step 3
    // onboarding.buttons.start.
    static const std::array<const char *, OnboardingFlow::stepCount> mainButtons{"continue", "continue",
                                                                                 "create", "start"};
    m_main->setText(translate(key(QStringLiteral("buttons.") + QLatin1String(mainButtons[step]))));
    m_second->setText(translate(
        key(m_flow.isFirstStep() ? QStringLiteral("buttons.skip") : QStringLiteral("buttons.back"))));
    // Has to come after the heading loop, which sets the ready page's title without the book
    // title; this call replaces it with the filled-in text.
    updatePreview();
}

} // namespace tessaly
