#include "writing/chinesegrammarhints.h"

#include <QRegularExpression>

namespace tessaly {
namespace {

// Where a clause ends: the character after a flagged word must be one of these or the block end.
#define CLAUSE_END "(?=[。！？，、；：…」』”\"!?,;:\\s]|$)"

// Capture group 1 is the character to flag. Each pattern excludes the readings that are correct.
const QList<QRegularExpression> &rules()
{
    static const QList<QRegularExpression> patterns = [] {
        const char *sources[] = {
            // 已經 written 以經; 以經濟 / 以經驗 and the like are fine.
            "(以)[經经](?![濟济驗验典營营費费文書书脈脉絡络歷历])",
            // 以免 / 以便 written with 已; 已便宜 is fine.
            "(已)(?:免|便(?!宜))",
            // 以至於 written 已至於.
            "(已)至[於于]",
            // 可以 / 所以 written with 已; 可已經 / 所已經 are fine.
            "[可所](已)(?![經经])",
            // 再見 at a clause end; 在見到 / 在見面 read correctly.
            "(在)見" CLAUSE_END,
            "(在)见" CLAUSE_END,
            // 再次, but not 在次日 / 在次要 and the like.
            "(在)次(?![日年月晨早要級级序第])",
            // 再也不 / 再也沒.
            "(在)也(?=[不沒没])",
            // 再接再厲.
            "(在)接再[厲厉]",
            // A degree complement takes 得: 好得很。 / 高興得不得了 / 累得要命.
            "(的)很" CLAUSE_END,
            "(的)不得了",
            "(的)要命" CLAUSE_END,
            // A pronoun right after a kinship or sect title of the other sex.
            "(?:父親|父亲|爸爸|哥哥|弟弟|兒子|儿子|丈夫|師兄|师兄|師弟|师弟)(她)",
            "(?:母親|母亲|媽媽|妈妈|姐姐|妹妹|女兒|女儿|妻子|師姐|师姐|師妹|师妹)(他)(?![們们])",
        };
        QList<QRegularExpression> compiled;
        for (const char *source : sources)
            compiled.append(QRegularExpression(QString::fromUtf8(source)));
        return compiled;
    }();
    return patterns;
}

#undef CLAUSE_END

} // namespace

QList<TextIssue> ChineseGrammarHints::check(const QString &text)
{
    QList<TextIssue> issues;
    for (const QRegularExpression &rule : rules()) {
        for (auto it = rule.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            issues.append(
                {int(match.capturedStart(1)), int(match.capturedLength(1)), TextIssue::Kind::Grammar});
        }
    }
    std::sort(issues.begin(), issues.end(),
              [](const TextIssue &a, const TextIssue &b) { return a.start < b.start; });
    return issues;
}

} // namespace tessaly
