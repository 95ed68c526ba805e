/*
 * Passes a record to the page as a DOM event. UTF8ToString copies the texts, and the listeners
 * have run by the time the call returns, so the caller's strings may go then.
 */
#include "records/RecordOffer.h"

#include <emscripten/emscripten.h>

namespace {

EM_JS(void, page_offer_record, (const char* trainer, const char* line, const char* student), {
    document.dispatchEvent(new CustomEvent("trainer-record", {
        detail : {
            text : UTF8ToString(line) + "\n",
            trainer : UTF8ToString(trainer),
            student : UTF8ToString(student)
        }
    }));
});

} // namespace

namespace records {

void OfferRecord(const std::string& trainer, const std::string& line, const std::string& student) {
    page_offer_record(trainer.c_str(), line.c_str(), student.c_str());
}

} // namespace records
