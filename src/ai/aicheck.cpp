#include "ai/aicheck.h"

#include "ai/aicallresult.h"
#include "ai/aireports.h"
#include "store/database.h"
#include "store/tablenames.h"

namespace tessaly {

QString aiPromptJson(const Record &document)
{
    return QString::fromStdString(document.dump(2, ' ', false, Record::error_handler_t::replace));
}

AiCheckStored storeAiCheckAnswer(Database &db, const AiCheck &check, const AiCheckSubject &subject,
                                 const AiCallResult &answer)
{
    if (check.store)
        return check.store(db, subject, answer);
    AiCheckStored stored;
    stored.report = AiReports::make(subject.bookId, check.kind, subject.targetId, check.kind, answer);
    stored.result = db.put(Tables::aiReports, stored.report);
    return stored;
}

} // namespace tessaly
