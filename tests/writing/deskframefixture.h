#pragma once

#include "deskdemofixture.h"

#include <memory>

namespace tessaly {
class MainWindow;
class RichTextEdit;
class WritingDeskView;
} // namespace tessaly

namespace tessaly::test {

// The demo desk inside the real frame, the window active, as the author reaches its commands.
class DeskFrameTest : public DeskDemoTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    WritingDeskView *desk() const;
    RichTextEdit *edit() const;

    std::unique_ptr<MainWindow> m_window;
};

} // namespace tessaly::test
