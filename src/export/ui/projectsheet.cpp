/*
 * Edits a project's deadline, word target, description and synopsis through a FieldBinding on a
 * WorkingCopy, and shows the title and genre of its book. Those two bypass the binding: showBook()
 * fills them, the title is read-only, and a changed genre leaves as genreEdited. The order of
 * connections in the constructor matters, because planEdited must be heard after the binding has
 * written the change. setProject() switches the binding and the kept-aside bar to the same copy.
 */
#include "export/ui/projectsheet.h"

#include "app/i18n.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/fieldbinding.h"
#include "app/ui/keptasidebar.h"
#include "app/ui/stylerole.h"
#include "app/workingcopy.h"
#include "export/ui/optionaldatefield.h"
#include "writing/ui/compactrichtextfield.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace tessaly {

namespace {

// The stored target as typed; a stored 0 is a target of 0, only null is empty.
QString targetText(const Record &project)
{
    const auto stored = project.find("targetWordCount");
    // A missing key and a value that is not a number, null included, both give an empty field.
    if (stored == project.end() || !stored->is_number())
        return {};
    // Reads the number as a double whatever its stored form and rounds it, so 1499.6 is shown as
    // "1500".
    return QString::number(std::llround(stored->get<double>()));
}

void writeTarget(Record &project, const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    // Mirrors targetText(): "0" stores 0 and " 1200 " stores 1200, while an empty, unreadable or
    // negative text stores null, meaning no target.
    project["targetWordCount"] = ok && value >= 0 ? Record(value) : Record(nullptr);
}

} // namespace

ProjectSheet::ProjectSheet(QWidget *parent)
    : QWidget(parent)
    , m_binding(new FieldBinding(this))
    , m_keptAside(new KeptAsideBar(this))
    , m_title(new QLineEdit(this))
    , m_genre(new CommittedLineEdit(this))
    , m_deadline(new OptionalDateField(this))
    , m_target(new CommittedLineEdit(this))
    , m_description(new CompactRichTextField(this))
    , m_synopsis(new CompactRichTextField(this))
{
    setObjectName(QStringLiteral("projectSheet"));
    m_title->setReadOnly(true);
    m_genre->setObjectName(QStringLiteral("projectGenre"));
    // QIntValidator works with int, so typing is limited to 0 through 2147483647 although
    // writeTarget() parses 64 bits.
    m_target->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), m_target));
    m_synopsis->setMinimumHeight(160);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    // Creates a caption without text and notes its key; retranslate() fills it at the end of the
    // constructor.
    const auto label = [this](const char *key) {
        auto *text = new QLabel(this);
        StyleRole::set(text, "sectionTitle");
        m_labels.append({text, key});
        return text;
    };
    grid->addWidget(label("library.bookTitle"), 0, 0);
    grid->addWidget(label("library.bookGenre"), 0, 1);
    grid->addWidget(m_title, 1, 0);
    grid->addWidget(m_genre, 1, 1);
    grid->addWidget(label("project.deadline"), 2, 0);
    grid->addWidget(label("project.targetWords"), 2, 1);
    grid->addWidget(m_deadline, 3, 0);
    grid->addWidget(m_target, 3, 1);
    grid->setRowMinimumHeight(2, 28);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_keptAside);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(label("project.description"));
    layout->addWidget(m_description, 1);
    layout->addWidget(label("project.synopsis"));
    layout->addWidget(m_synopsis, 2);

    connect(m_genre, &CommittedLineEdit::committedTextChanged, this, &ProjectSheet::genreEdited);
    // Lets the binding read and fill the date field. setValue() emits no valueChanged, so a date
    // the binding puts in does not come back as an edit by the user.
    const FieldBinding::Access dateAccess{[this] { return m_deadline->value(); },
                                          [this](const QString &day) { m_deadline->setValue(day); },
                                          [] { return false; }};
    // What bind() returns is connected as the handler of valueChanged, so a date picked or cleared
    // by the user reaches the copy through it.
    connect(m_deadline, &OptionalDateField::valueChanged, m_binding,
            m_binding->bind(m_deadline, dateAccess, FieldBinding::textOf("deadline"),
                            [](Record &project, const QString &day) {
                                // A cleared deadline is stored as null, not as an empty string.
                                project["deadline"] = day.isEmpty() ? Record(nullptr) : Record(toUtf8(day));
                            }));
    m_binding->bind(m_target, targetText, writeTarget);
    m_description->bindTo(*m_binding, "description");
    m_synopsis->bindTo(*m_binding, "synopsis");
    // After the binding's own connections, so the copy holds the change when this is heard.
    connect(m_deadline, &OptionalDateField::valueChanged, this, &ProjectSheet::planEdited);
    // Qt runs the handlers of one signal in the order they were connected, so both planEdited
    // connections must stay below the bind() calls.
    connect(m_target, &CommittedLineEdit::committedTextChanged, this, &ProjectSheet::planEdited);
    // The sheet starts with no project; setProject() supplies one.
    m_binding->setCopy(nullptr);
    retranslate();
}

void ProjectSheet::setProject(WorkingCopy *project)
{
    m_binding->setCopy(project);
    m_keptAside->setCopy(project);
}

void ProjectSheet::showBook(const QString &title, const QString &genre)
{
    m_title->setText(title);
    // setText() leaves the cursor at the end, which would scroll a long title to its tail.
    m_title->setCursorPosition(0);
    // setText() would discard a composition in progress, and even with equal text it moves the
    // cursor and clears the undo history, so the genre is replaced only when it differs and
    // nothing is being composed.
    if (!m_genre->isComposing() && m_genre->text() != genre)
        m_genre->setText(genre);
}

void ProjectSheet::retranslate()
{
    for (const auto &[label, key] : std::as_const(m_labels))
        label->setText(translate(QString::fromLatin1(key)));
    // These texts belong to fields rather than captions, so they are not in m_labels and have to
    // be set one by one.
    m_deadline->setTexts(translate(QStringLiteral("project.noDeadline")),
                         translate(QStringLiteral("project.clearDeadline")));
    m_target->setPlaceholderText(translate(QStringLiteral("project.noTarget")));
    m_keptAside->retranslate();
}

} // namespace tessaly
