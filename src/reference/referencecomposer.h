#pragma once

#include "reference/referenceform.h"

#include <QObject>

#include <optional>

namespace tessaly {

class Database;
class ReferenceReader;
class ToastCenter;

// Writing one reference: reading it from the web or a file, summarising it, and saving it to
// the library (and, when asked, as an ordinary note too). Tells the author how it went through
// the toasts and the form's stage; the widgets only show the form.
class ReferenceComposer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReferenceComposer)

public:
    ReferenceComposer(Database &db, ToastCenter &toasts, ReferenceReader &reader, QObject *parent = nullptr);

    const ReferenceForm &form() const { return m_form; }
    // The author's edits of the fields; they do not report changed().
    ReferenceForm &fields() { return m_form; }
    void setBook(const std::optional<QString> &bookId) { m_bookId = bookId; }

    bool isReading() const;
    bool isExtracting() const { return m_extracting; }
    // The reference just saved, while the author is asked whether to add it to the notes too.
    const std::optional<Record> &offeredToIdeas() const { return m_saved; }

    // Reads the typed address and summarises the page.
    void importAddress();
    // Reads a local file and summarises it.
    void readFile(const QString &path);
    // Summarises the typed content and adds the suggested tags.
    void autoExtract();
    // Stores the reference; nothing happens while the content is empty.
    void save();
    void addToIdeas();
    void skipIdeas();

Q_SIGNALS:
    // The form, the stage or the offer changed.
    void changed();

private:
    void summarizeSource();
    void fail(const QString &code);

    Database &m_db;
    ToastCenter &m_toasts;
    ReferenceReader &m_reader;
    std::optional<QString> m_bookId;
    ReferenceForm m_form;
    std::optional<Record> m_saved;
    bool m_extracting = false;
};

} // namespace tessaly
