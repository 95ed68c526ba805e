// In a browser page a record is not appended to a results file but offered to the student to
// save: the page hears it as the document event "trainer-record" ({text, trainer, student}),
// which the site's site.js turns into the link «Сохранить результат».
#pragma once

#include <string>

namespace records {

// `line` is the record's JSON line, without its newline.
void OfferRecord(const std::string& trainer, const std::string& line, const std::string& student);

} // namespace records
