#pragma once

#include <QWidget>

class QLabel;
class QListView;

namespace tessaly {

class ChapterLinksModel;
class CharactersSession;

// The Basics tab's chapter appearances: the chapters that name the character, as ranges of
// chapter numbers, and the manual links (a tick per chapter of the book, in chapter order).
class AppearancesPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppearancesPanel)

public:
    explicit AppearancesPanel(CharactersSession &session, QWidget *parent = nullptr);
    ~AppearancesPanel() override;

    void load();
    void retranslate();
    QListView *manualLinks() const { return m_manual; }
    ChapterLinksModel *links() const { return m_links; }
    QLabel *detected() const { return m_detected; }

private:
    CharactersSession &m_session;
    QLabel *m_autoTitle = nullptr;
    QLabel *m_autoHint = nullptr;
    QLabel *m_detected = nullptr;
    QLabel *m_manualTitle = nullptr;
    ChapterLinksModel *m_links = nullptr;
    QListView *m_manual = nullptr;
};

} // namespace tessaly
