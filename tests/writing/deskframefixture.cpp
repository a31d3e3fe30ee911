/*
 * Opens the demo desk in the main window and waits until that window is active, since shortcuts
 * and focus depend on it.
 */
#include "deskframefixture.h"

#include "app/ui/mainwindow.h"
#include "writing/ui/chaptereditor.h"
#include "writing/ui/writingdeskview.h"

#include <QApplication>
#include <QTest>

namespace tessaly::test {

void DeskFrameTest::SetUp()
{
    DeskDemoTest::SetUp();
    m_window = openDeskInFrame();
    QApplication::setActiveWindow(m_window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
}

void DeskFrameTest::TearDown()
{
    // The window goes first, while the base fixture it was opened on is still in place.
    m_window.reset();
    DeskDemoTest::TearDown();
}

WritingDeskView *DeskFrameTest::desk() const
{
    return m_window->findChild<WritingDeskView *>();
}

RichTextEdit *DeskFrameTest::edit() const
{
    return desk()->editor()->textEdit();
}

} // namespace tessaly::test
