/*
 * Shows one day's words, its scheduled updates and its published updates, one under another, with
 * two buttons below. Everything is built in the constructor from the given day, in the language of
 * that moment; the dialog keeps no copy of the day and has no way to be refreshed, so another day
 * or language needs a new dialog. The helpers above the constructor make the headings and the text
 * blocks.
 */
#include "progress/ui/homedaydialog.h"

#include "app/dateformat.h"
#include "app/i18n.h"
#include "app/ui/stylerole.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QString text(const char *key)
{
    return translate(QString::fromLatin1(key));
}

QLabel *heading(const char *key, QWidget *parent)
{
    auto *label = new QLabel(text(key), parent);
    StyleRole::set(label, "sectionTitle");
    return label;
}

// Puts a whole list into one label, one entry per line, or the "no updates" text for an empty
// list, so a section is not left blank under its heading. The text can be selected with the mouse
// for copying.
QLabel *lines(const char *objectName, const QStringList &texts, QWidget *parent)
{
    auto *label =
        new QLabel(texts.isEmpty() ? text("home.noUpdates") : texts.join(QLatin1Char('\n')), parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// An entry may lack its platform or its chapter; each gap is filled by itself. With an empty
// platform and the chapter "Dawn", the line is made from the "completed" text and "Dawn".
QStringList publishedLines(const PlatformDay &day)
{
    QStringList texts;
    for (const PlatformDay::Completed &entry : day.completed)
        texts << translate(
            QStringLiteral("home.publishedLine"),
            {{QStringLiteral("platform"), entry.platform.isEmpty() ? text("home.completed") : entry.platform},
             {QStringLiteral("chapter"),
              entry.chapter.isEmpty() ? text("home.untitledChapter") : entry.chapter}});
    return texts;
}

} // namespace

HomeDayDialog::HomeDayDialog(const PlatformDay &day, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("homeDayDialog"));
    setWindowTitle(
        translate(QStringLiteral("home.dayTitle"),
                  {{QStringLiteral("date"), formatDate(day.dayKey, I18n::instance().language())}}));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading("home.wordsWritten", this));
    auto *words = new QLabel(QLocale().toString(day.words), this);
    words->setObjectName(QStringLiteral("dayWords"));
    layout->addWidget(words);
    layout->addWidget(heading("home.scheduledUpdates", this));
    layout->addWidget(lines("dayScheduled", day.scheduled, this));
    layout->addWidget(heading("home.publishedUpdates", this));
    layout->addWidget(lines("dayPublished", publishedLines(day), this));

    auto *buttons = new QDialogButtonBox(this);
    // Each pair holds a translation key and an object name. Both buttons have the accept role, so
    // either one makes the box emit accepted and closes the dialog; the result does not tell which
    // was pressed.
    for (const auto &[key, name] : {std::pair{"home.openPlatformStats", "openPlatformStats"},
                                    std::pair{"home.addUpdateEntry", "addUpdateEntry"}}) {
        QPushButton *button = buttons->addButton(text(key), QDialogButtonBox::AcceptRole);
        button->setObjectName(QString::fromLatin1(name));
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace tessaly
