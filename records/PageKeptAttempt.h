// In a browser page an attempt is kept by the page as it goes: the program tells it the record
// as it stands after every input, as abandoned, and the page keeps that where the next start
// in the same browser and page finds it (site.js: the browser's localStorage; in a lesson of a
// learning-management system, scorm.js: the system's cmi.suspend_data). That start asks for
// the record of an attempt cut off before its end, and tells the page whether the student went
// on with it.
#pragma once

#include <functional>
#include <string>

namespace records {

// Sends the page the event "trainer-progress" ({text, trainer}) with the record `line` makes
// (its JSON line, without the newline). The time from the making of the line to the page
// having kept it is the page's performance measure "attempt-kept".
void ShowProgress(const std::string& trainer, const std::function<std::string()>& line);

// The record the page kept of an attempt of `trainer` cut off before its end, "" when there is
// none; as the page hands it over, so hostile input.
std::string InterruptedAttempt(const std::string& trainer);

// Sends the page the event "attempt-resumed" ({trainer, resumed}) once the student has chosen.
void TellResumed(const std::string& trainer, bool resumed);

} // namespace records
