#pragma once

#include "deskviewfixture.h"

#include <QStringList>

#include <memory>

namespace tessaly {
class MainWindow;
}

namespace tessaly::test {

// The desk over a book that looks real: six chapters in Chinese with moods and statuses,
// characters, foreshadowing, notes and a reference, and all five side panels open.
class DeskDemoTest : public DeskViewTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The folder named by TESSALY_SCREENSHOT_DIR, created; empty when unset.
    static QString screenshotFolder();
    // The desk inside the real frame (sidebar, header, menu bar), shown, as authors see it.
    std::unique_ptr<MainWindow> openDeskInFrame();

    QStringList m_ids;

private:
    void fillBook();
    static QString chapterText(int index);
};

} // namespace tessaly::test
