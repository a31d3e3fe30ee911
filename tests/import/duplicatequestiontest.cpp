/*
 * Runs the question about a duplicate as a real modal dialog and answers it by pressing a button.
 * The question blocks until it is answered, so each case queues its click beforehand and compares
 * the returned answer afterwards.
 */
#include "import/ui/duplicatequestion.h"

#include "app/i18n.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace tessaly::test {
namespace {

struct AnswerCase
{
    const char *name;
    QString button;
    // Empty when the question is closed without a choice.
    std::optional<ImportApplier::How> how;
};

class DuplicateQuestionTest : public testing::TestWithParam<AnswerCase>
{
};

// Each button of the question is the answer it says; closing answers nothing.
TEST_P(DuplicateQuestionTest, EachButtonGivesItsAnswer)
{
    I18n::instance().setLanguage(QStringLiteral("en"));
    ImportSuggestion suggestion;
    suggestion.title = QStringLiteral("林默");
    suggestion.duplicate =
        SuggestionDuplicate{QStringLiteral("characters"), QStringLiteral("c1"), QStringLiteral("林默")};
    bool clicked = false;
    // Must be queued before the question opens: it fires from the event loop that runs while the
    // call below waits.
    QTimer::singleShot(0, [&clicked] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            if (!clicked && button->text() == GetParam().button) {
                clicked = true;
                button->click();
            }
        // Without a matching button the dialog is closed, so the call returns and the test fails
        // on clicked instead of hanging.
        if (!clicked)
            dialog->close();
    });
    const std::optional<ImportApplier::How> answer = askAboutDuplicate(nullptr, suggestion);
    EXPECT_TRUE(clicked) << GetParam().button.toStdString();
    EXPECT_EQ(answer, GetParam().how);
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Answers, DuplicateQuestionTest,
    testing::Values(
        AnswerCase{"skip", translate(QStringLiteral("common.skip")), ImportApplier::How::Skip},
        AnswerCase{"separate", translate(QStringLiteral("import.addSeparate")), ImportApplier::How::New},
        AnswerCase{"update", translate(QStringLiteral("import.updateExisting")), ImportApplier::How::Update},
        AnswerCase{"close", translate(QStringLiteral("common.close")), std::nullopt}),
    [](const testing::TestParamInfo<AnswerCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tessaly::test
