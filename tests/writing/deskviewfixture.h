#pragma once

#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/toastcenter.h"
#include "app/workspace.h"
#include "deskfixture.h"
#include "store/sessionstore.h"
#include "writing/ui/writingdeskview.h"

#include <memory>

namespace tessaly::test {

// A writing desk over the fixture's workspace with book-1 current.
class DeskViewTest : public DeskTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    void putBook(const QString &id, const QString &title, const QString &genre = {});
    // Shown, as the frame shows it.
    WritingDeskView &openDesk();
    // Leaves the chapter's columns and breaks its document, as damage on disk would.
    void damageChapter(const QString &chapterId);
    // Every later change of a stored chapter fails, as on a full disk.
    void refuseChapterWrites();

    SessionStore m_session;
    AppEvents m_events;
    CurrentBook m_currentBook;
    ToastCenter m_toasts;
    std::unique_ptr<Workspace> m_workspace;
    std::unique_ptr<WritingDeskView> m_desk;
    QStringList m_toastTexts;
};

} // namespace tessaly::test
